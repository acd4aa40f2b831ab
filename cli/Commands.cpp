#include "Commands.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "AnalysisAcoustic.h"
#include "AppState.h"
#include "Document.h"
#include "FileBoundary.h"
#include "GmshImportCommand.h"
#include "GmshReader.h"
#include "ModelSummary.h"
#include "Profile.h"
#include "SolverSettingsPage.h"
#include "SystemMatrix.h"
#include "TerminalInterface.h"
#include "TextFileReader.h"
#include "UserInterface.h"
#include "VtkExport.h"

namespace {

constexpr const char* kNoModel = "holds no model";

bool EndsWith(const std::string& s, const char* suffix) {
  const size_t n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec);
}

// Reads a project, or imports a mesh (.vor, .msh, .geo) or a model text (.txt), into
// the document; false after saying why.
bool ReadModel(CVELKDoc& doc, const std::string& file, CTerminalInterface& terminal) {
  return terminal.Step(
      file,
      [&] {
        return EndsWith(file, ".vor")   ? doc.ImportMesh(file)
               : EndsWith(file, ".txt") ? doc.ImportModelText(file)
               : IsGmshFile(file)       ? ImportGmsh(doc, file)
                                        : doc.OpenProject(file);
      },
      kNoModel);
}

bool HoldsModel(CVELKDoc& doc, const std::string& file, CTerminalInterface& terminal) {
  if (doc.Analysis()->NodeCount() > 0) return true;
  terminal.Error(file, kNoModel);
  return false;
}

// The solver settings of the settings file, with the command line's choice
// and tolerance over them; false after saying what is wrong.
bool ChooseSolver(const CParsedCommand& line, CTerminalInterface& terminal) {
  CSolverSettings settings = ReadSolverSettings(AppProfile());
  if (line.Has("--solver")) {
    // The option's choices have been checked: every name is a kind.
    SolverKindFromName(line.Value("--solver"), settings.kind);
  }
  if (line.Has("--tolerance")) {
    const std::string text = line.Value("--tolerance");
    char* end = nullptr;
    const double tolerance = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !UsableTolerance(tolerance)) {
      terminal.Error("", "--tolerance takes a relative residual above 0 and below 1, not '" + text + "'");
      return false;
    }
    settings.tolerance = tolerance;
  }
  SetSolverSettings(settings);
  return true;
}

int Solve(const CParsedCommand& line, CTerminalInterface& terminal) {
  const std::string& project = line.File();
  const bool json = line.Has("--json");
  terminal.SetQuiet(line.Has("--quiet") || json);
  if (!ChooseSolver(line, terminal)) return kExitWrongLine;

  CVELKDoc doc;
  if (!terminal.Step(project, [&] { return doc.OpenProject(project); })) return kExitFailed;
  if (!HoldsModel(doc, project, terminal)) return kExitFailed;
  CAnalysis* analysis = doc.Analysis();
  auto* acoustic = dynamic_cast<CAnalysisAcoustic*>(analysis);
  const bool sweep = acoustic && acoustic->m_analysisType == 2;
  if (line.Has("--sweep-table") && !sweep) {
    terminal.Error(project, std::string("--sweep-table needs an acoustic project set for a frequency sweep; this is ") +
                                (acoustic ? "set for a single frequency" : "not an acoustic project"));
    return kExitWrongLine;
  }
  if (!terminal.Step(project, [&] {
        analysis->Calculate();
        return analysis->m_calculated == 1;
      }, "could not be calculated"))
    return kExitFailed;
  if (json)
    std::fputs(ModelSummaryJson(*analysis).c_str(), stdout);
  else
    terminal.Print(ModelSummary(*analysis));

  if (line.Has("-o")) {
    const std::string out = line.Value("-o");
    if (!terminal.Step(out, [&] { return doc.SaveProject(out); })) return kExitFailed;
  }
  if (line.Has("--export")) {
    const std::string out = line.Value("--export");
    if (!terminal.Step(out, [&] { return doc.ExportResults(out); })) return kExitFailed;
  }
  if (line.Has("--vtu")) {
    const std::string out = line.Value("--vtu");
    if (!terminal.Step(out, [&] { return ExportVtk(*analysis, out); })) return kExitFailed;
  }
  if (line.Has("--sweep-table")) {
    const std::string out = line.Value("--sweep-table");
    if (!terminal.Step(out, [&] {
          if (WriteTextFile(out, acoustic->FrequencyTableText())) return true;
          ShowMessage(FileWriteMessage(FileOutcome::WriteFailed, out));
          return false;
        }))
      return kExitFailed;
  }
  return kExitSuccess;
}

int Info(const CParsedCommand& line, CTerminalInterface& terminal) {
  CVELKDoc doc;
  if (!ReadModel(doc, line.File(), terminal)) return kExitFailed;
  terminal.Print(ModelFacts(*doc.Analysis()));
  return kExitSuccess;
}

int Import(const CParsedCommand& line, CTerminalInterface& terminal) {
  const std::string& mesh = line.File();
  const std::string out = line.Value("-o");
  if (SameFile(mesh, out)) {
    terminal.Error(out, "is the file being imported; name another with -o");
    return kExitWrongLine;
  }
  double meshSize = 1.0;
  if (line.Has("--mesh-size")) {
    const std::string text = line.Value("--mesh-size");
    char* end = nullptr;
    meshSize = std::strtod(text.c_str(), &end);
    if (!IsGmshGeometry(mesh) || end == text.c_str() || *end != '\0' || !(meshSize > 0) || !std::isfinite(meshSize)) {
      terminal.Error("", IsGmshGeometry(mesh) ? "--mesh-size takes a positive number, not '" + text + "'"
                                              : "--mesh-size is for .geo geometries, which Gmsh meshes on import");
      return kExitWrongLine;
    }
  }
  g_analysisMode = std::stoi(line.Value("--mode"));
  CVELKDoc doc;
  if (!terminal.Step(mesh,
                     [&] {
                       return EndsWith(mesh, ".vor") ? doc.ImportMesh(mesh)
                              : IsGmshFile(mesh)     ? ImportGmsh(doc, mesh, meshSize)
                                                     : doc.ImportModelText(mesh);
                     },
                     kNoModel))
    return kExitFailed;
  if (!HoldsModel(doc, mesh, terminal)) return kExitFailed;
  if (!terminal.Step(out, [&] { return doc.SaveProject(out); })) return kExitFailed;
  if (!line.Has("--mode"))
    terminal.Error(mesh, "imported in mode 3 (flow), as no --mode was given");
  terminal.Print(ModelFacts(*doc.Analysis()));
  return kExitSuccess;
}

int Export(const CParsedCommand& line, CTerminalInterface& terminal) {
  const std::string& project = line.File();
  const std::string out = line.Value("-o");
  CVELKDoc doc;
  if (!terminal.Step(project, [&] { return doc.OpenProject(project); })) return kExitFailed;
  if (!HoldsModel(doc, project, terminal)) return kExitFailed;
  // The engine's "not calculated" is a fact about the project, not the output.
  if (doc.Analysis()->m_calculated != 1) {
    std::string text;
    terminal.Step(project, [&] { return doc.ResultExportText(text); });
    return kExitFailed;
  }
  return terminal.Step(out, [&] { return doc.ExportResults(out); }) ? kExitSuccess : kExitFailed;
}

}  // namespace

const std::vector<CCommandSpec>& Commands() {
  using O = COptionSpec;
  static const std::vector<CCommandSpec> commands = {
      {"solve",
       "PROJECT.velk",
       "calculate a project and print a summary",
       {
           O::Value("-o", "OUT.velk", "write the calculated project"),
           O::Value("--export", "RESULT.txt", "write the result tables (Shift-JIS, CR LF)"),
           O::Value("--vtu", "OUT.vtu|OUT.pvd", "write the results for ParaView (.pvd: an acoustic sweep's series)"),
           O::Value("--sweep-table", "TABLE.txt", "write an acoustic sweep's node id, frequency, pressure rows"),
           O::Value("--solver", "auto|sparse|amg|dense",
                    "automatic, sparse direct, AMG or the dense reference (default: the settings file's, auto)")
               .Choices({"auto", "sparse", "amg", "dense"}, ""),
           O::Value("--tolerance", "REL", "AMG's relative residual (default: the settings file's, 1e-10)"),
           O::Switch("--quiet", "print nothing but errors"),
           O::Switch("--json", "print the summary as one JSON object, and nothing else"),
       },
       Solve},
      {"info", "FILE", "print mode, counts and results of a .velk, .vor, .txt, .msh or .geo", {}, Info},
      {"import",
       "MESH.vor|MODEL.txt|MESH.msh|GEOMETRY.geo",
       "make a project of a mesh, a model text or a Gmsh mesh or geometry and print its facts",
       {
           O::Value("--mode", "N", "0 structure, 1 acoustics, 2 heat, 3 flow").Choices({"0", "1", "2", "3"}, "3"),
           O::Value("--mesh-size", "F", "multiply the mesh sizes of a .geo by F when Gmsh meshes it"),
           O::Value("-o", "OUT.velk", "the project to write").Required(),
       },
       Import},
      {"export",
       "PROJECT.velk",
       "write the result tables of a calculated project",
       {O::Value("-o", "RESULT.txt", "the text to write (Shift-JIS, CR LF)").Required()},
       Export},
  };
  return commands;
}
