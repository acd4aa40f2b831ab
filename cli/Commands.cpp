#include "Commands.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "AnalysisAcoustic.h"
#include "AppState.h"
#include "Document.h"
#include "ModelSummary.h"
#include "SystemMatrix.h"
#include "TerminalInterface.h"
#include "TextFileReader.h"

namespace {

bool EndsWith(const std::string& s, const char* suffix) {
  const size_t n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Takes "--name VALUE" or "-n VALUE" out of args; false when it is not there.
bool TakeOption(std::vector<std::string>& args, const char* name, std::string& value, bool& bad) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != name) continue;
    if (i + 1 >= args.size()) {
      std::fprintf(stderr, "velk-cli: %s needs a value\n", name);
      bad = true;
      return false;
    }
    value = args[i + 1];
    args.erase(args.begin() + i, args.begin() + i + 2);
    return true;
  }
  return false;
}

bool OneFile(const std::vector<std::string>& args, std::string& file) {
  if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
    std::fprintf(stderr, "velk-cli: expected exactly one file, got %zu arguments\n", args.size());
    return false;
  }
  file = args[0];
  return true;
}

}  // namespace

int SolveCommand(const std::vector<std::string>& input, CTerminalInterface& terminal) {
  std::vector<std::string> args = input;
  std::string output, exportPath, sweepTable, solver = "sparse";
  bool bad = false;
  TakeOption(args, "-o", output, bad);
  TakeOption(args, "--export", exportPath, bad);
  TakeOption(args, "--sweep-table", sweepTable, bad);
  TakeOption(args, "--solver", solver, bad);
  std::string project;
  if (bad || !OneFile(args, project)) return 2;
  if (solver == "sparse") {
    SetSolverKind(SolverKind::Sparse);
  } else if (solver == "dense") {
    SetSolverKind(SolverKind::Dense);
  } else {
    std::fprintf(stderr, "velk-cli: unknown solver '%s' (sparse or dense)\n", solver.c_str());
    return 2;
  }

  CVELKDoc doc;
  if (!doc.OpenProject(project)) return 1;
  CAnalysis* analysis = doc.Analysis();
  auto* acoustic = dynamic_cast<CAnalysisAcoustic*>(analysis);
  if (!sweepTable.empty() && (!acoustic || acoustic->m_analysisType != 2)) {
    std::fprintf(stderr, "velk-cli: --sweep-table needs an acoustic project set for a frequency sweep; %s is %s\n",
                 project.c_str(), acoustic ? "set for a single frequency" : "not an acoustic project");
    return 2;
  }
  analysis->Calculate();
  if (analysis->m_calculated != 1) return 1;
  std::printf("%s", ModelSummary(*analysis).c_str());
  if (acoustic && acoustic->m_analysisType == 2)
    std::printf("sweep: %d frequencies on %d threads, %d table rows\n", acoustic->m_sweepFigures.frequencies,
                acoustic->m_sweepFigures.threads, acoustic->m_freqResults.Rows());
  if (!output.empty() && !doc.SaveProject(output)) return 1;
  if (!exportPath.empty() && !doc.ExportResults(exportPath)) return 1;
  if (!sweepTable.empty() && !WriteTextFile(sweepTable, acoustic->FrequencyTableText())) {
    std::fprintf(stderr, "velk-cli: cannot write %s\n", sweepTable.c_str());
    return 1;
  }
  return 0;
}

int InfoCommand(const std::vector<std::string>& args) {
  std::string file;
  if (!OneFile(args, file)) return 2;
  CVELKDoc doc;
  bool ok = EndsWith(file, ".vor") ? doc.ImportMesh(file)
            : EndsWith(file, ".txt") ? doc.ImportModelText(file)
                                     : doc.OpenProject(file);
  if (!ok) return 1;
  std::printf("%s", ModelFacts(*doc.Analysis()).c_str());
  return 0;
}

int ImportCommand(const std::vector<std::string>& input) {
  std::vector<std::string> args = input;
  std::string modeText, output;
  bool bad = false;
  const bool hasMode = TakeOption(args, "--mode", modeText, bad);
  TakeOption(args, "-o", output, bad);
  std::string mesh;
  if (bad || !OneFile(args, mesh)) return 2;
  if (output.empty()) {
    std::fprintf(stderr, "velk-cli: import needs -o OUT.velk\n");
    return 2;
  }
  char* end = nullptr;
  const long mode = hasMode ? std::strtol(modeText.c_str(), &end, 10) : 3;
  if (hasMode && (end == modeText.c_str() || *end != '\0' || mode < 0 || mode > 3)) {
    std::fprintf(stderr, "velk-cli: --mode takes 0 (structure), 1 (acoustics), 2 (heat) or 3 (flow)\n");
    return 2;
  }
  g_analysisMode = static_cast<int>(mode);
  CVELKDoc doc;
  const bool ok = EndsWith(mesh, ".vor") ? doc.ImportMesh(mesh) : doc.ImportModelText(mesh);
  if (!ok || doc.Analysis()->NodeCount() == 0) {
    if (ok) std::fprintf(stderr, "velk-cli: %s holds no model\n", mesh.c_str());
    return 1;
  }
  if (!doc.SaveProject(output)) return 1;
  std::printf("%s", ModelFacts(*doc.Analysis()).c_str());
  return 0;
}
