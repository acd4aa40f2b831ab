// Writes the example models into a folder (default: the current one):
//   velk-make-examples [FOLDER]
// Each file is made the same way every time, so the committed copies can be
// checked against a fresh run.
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "AppState.h"
#include "Document.h"
#include "ExampleModels.h"
#include "GmshExample.h"
#include "MeshGenerator.h"
#include "AllModes.h"
#include "TextFileReader.h"
#include "UserInterface.h"

namespace {

// OpenBLAS picks its kernels by the processor, and the kernels round the
// last bits of the calculated examples differently. This program runs with
// the kernels every x86-64 processor can run, so that it makes the same
// bytes on every machine. OpenBLAS reads the choice when it is loaded, so
// the program starts itself again with the choice set.
constexpr const char* kPortableKernels = "Prescott";

void RunWithPortableKernels(char** argv) {
  const char* kernels = std::getenv("OPENBLAS_CORETYPE");
  if (kernels && std::strcmp(kernels, kPortableKernels) == 0) return;
  setenv("OPENBLAS_CORETYPE", kPortableKernels, 1);
  execv("/proc/self/exe", argv);  // only returns when it failed: go on as we are
}

}  // namespace

int main(int argc, char** argv) {
  RunWithPortableKernels(argv);
  std::setlocale(LC_ALL, "C");
  RegisterAllModes();
  const std::string folder = argc > 1 ? std::string(argv[1]) + "/" : std::string();
  bool ok = true;
  ok &= WriteMeshFile(ChannelExampleMesh(), folder + "flow-channel.vor");
  ok &= WriteModelTextFile(ChannelExampleMesh(), folder + "flow-channel.txt");
  ok &= WriteMeshFile(RectangleMesh(8, 4, 2.0, 1.0), folder + "plate.vor");
  ok &= WriteModelTextFile(RectangleMesh(8, 4, 2.0, 1.0), folder + "plate.txt");
  ok &= WriteBinaryFile(folder + "plate-holes.geo", PlateHolesGeometry());
  std::vector<CExampleProject> projects = ExampleProjects();
  projects.push_back({"plate-holes.velk", 0, BuildPlateHoles});
  for (const CExampleProject& example : projects) {
    g_analysisMode = example.mode;
    CVELKDoc doc;
    example.build(*doc.Analysis());
    if (example.calculated) doc.Analysis()->Calculate();
    ok &= doc.SaveProject(folder + example.file);
  }
  if (!ok) std::fprintf(stderr, "velk-make-examples: could not write every file\n");
  return ok ? 0 : 1;
}
