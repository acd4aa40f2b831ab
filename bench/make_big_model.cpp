// Writes the generated models of the end-to-end benchmark, so that anyone can
// repeat it with velk-cli:
//   velk-make-big-model flow|heat NODES OUT.velk   a project ready to solve
//   velk-make-big-model mesh NODES OUT.vor         the bare mesh
//   velk-make-big-model text NODES OUT.txt         the bare mesh as model text
// The project is the model of velk-bench-flow or velk-bench-heat (see
// bench/README.md): a unit square of about NODES nodes.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "AllModes.h"
#include "AnalysisFlow.h"
#include "AnalysisHeat.h"
#include "AppState.h"
#include "BenchSupport.h"
#include "Document.h"
#include "MeshGenerator.h"

namespace {

int Usage() {
  std::fputs("usage: velk-make-big-model flow|heat NODES OUT.velk\n"
             "       velk-make-big-model mesh NODES OUT.vor\n"
             "       velk-make-big-model text NODES OUT.txt\n",
             stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C");
  if (argc != 4) return Usage();
  const std::string kind = argv[1];
  const int nodes = std::atoi(argv[2]);
  const std::string out = argv[3];
  if (nodes < 4) return Usage();
  const int side = GridSide(nodes);

  if (kind == "mesh" || kind == "text") {
    const CImportedMesh mesh = RectangleMesh(side, side, 1.0, 1.0);
    if (!(kind == "mesh" ? WriteMeshFile(mesh, out) : WriteModelTextFile(mesh, out))) {
      std::fprintf(stderr, "velk-make-big-model: %s: cannot write the file\n", out.c_str());
      return 1;
    }
    return 0;
  }
  if (kind != "flow" && kind != "heat") return Usage();

  RegisterAllModes();
  g_analysisMode = kind == "flow" ? 3 : 2;
  CVELKDoc doc;
  if (kind == "flow")
    BuildFlowBenchModel(dynamic_cast<CAnalysisFlow&>(*doc.Analysis()), side);
  else
    BuildHeatBenchModel(dynamic_cast<CAnalysisHeat&>(*doc.Analysis()), side);
  if (!doc.SaveProject(out)) {
    std::fprintf(stderr, "velk-make-big-model: %s: cannot write the file\n", out.c_str());
    return 1;
  }
  std::printf("%s: %d nodes, %d elements, %d outline lines\n", out.c_str(), doc.Analysis()->NodeCount(),
              doc.Analysis()->ElementCount(), doc.Analysis()->LineCount());
  return 0;
}
