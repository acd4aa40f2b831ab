// Import and export times of Gmsh and VTK files against the .vor import of
// the same mesh (see bench/README.md):
//   velk-bench-gmsh [TRIANGLES] [FOLDER]
// Makes a rectangle mesh of about TRIANGLES triangles (default 1000000),
// writes it as FOLDER/bench.vor and, through Gmsh's library, as
// FOLDER/bench.msh (MSH 4.1 binary), FOLDER/bench41.msh (MSH 4.1 ASCII,
// what Gmsh writes by default) and FOLDER/bench22.msh (MSH 2.2 ASCII), then
// times each import and the .vtu export of a flow result on it,
// the median of three runs each.
#include <gmsh.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "AllModes.h"
#include "AppState.h"
#include "BenchSupport.h"
#include "Document.h"
#include "GmshImportCommand.h"
#include "MeshGenerator.h"
#include "VtkExport.h"

namespace {

double Median(const std::function<void()>& run) {
  std::vector<double> seconds;
  for (int i = 0; i < 3; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(seconds.begin(), seconds.end());
  return seconds[1];
}

void WriteMsh(const CImportedMesh& mesh, const std::string& path, double version, bool binary) {
  gmsh::initialize(0, nullptr, false);
  gmsh::option::setNumber("General.Terminal", 0);
  gmsh::model::add("bench");
  gmsh::model::addDiscreteEntity(2, 1);
  std::vector<std::size_t> nodeTags(mesh.nodes.size()), triangles;
  std::vector<double> coordinates;
  for (std::size_t i = 0; i < mesh.nodes.size(); ++i) {
    nodeTags[i] = i + 1;
    coordinates.insert(coordinates.end(), {mesh.nodes[i][0], mesh.nodes[i][1], 0.0});
  }
  for (const auto& e : mesh.elements)
    for (int v : e) triangles.push_back(static_cast<std::size_t>(v));
  gmsh::model::mesh::addNodes(2, 1, nodeTags, coordinates);
  gmsh::model::mesh::addElementsByType(1, 2, {}, triangles);
  gmsh::option::setNumber("Mesh.MshFileVersion", version);
  gmsh::option::setNumber("Mesh.Binary", binary ? 1 : 0);
  gmsh::option::setNumber("Mesh.SaveAll", 1);
  gmsh::write(path);
  gmsh::finalize();
}

}  // namespace

int main(int argc, char** argv) {
  const int triangles = argc > 1 ? std::atoi(argv[1]) : 1000000;
  const std::string folder = argc > 2 ? argv[2] : ".";
  RegisterAllModes();
  const int side = std::max(1, static_cast<int>(std::lround(std::sqrt(triangles / 2.0))));
  const CImportedMesh mesh = RectangleMesh(side, side, 1.0, 1.0);
  const std::string vor = folder + "/bench.vor", msh = folder + "/bench.msh";
  const std::string ascii41 = folder + "/bench41.msh", ascii22 = folder + "/bench22.msh";
  if (!WriteMeshFile(mesh, vor)) return 1;
  WriteMsh(mesh, msh, 4.1, true);
  WriteMsh(mesh, ascii41, 4.1, false);
  WriteMsh(mesh, ascii22, 2.2, false);
  std::printf("triangles %zu\nnodes %zu\n", mesh.elements.size(), mesh.nodes.size());

  g_analysisMode = 3;
  CVELKDoc doc;
  const double vorSeconds = Median([&] { doc.ImportMesh(vor); });
  const double mshSeconds = Median([&] { ImportGmsh(doc, msh); });
  const double ascii41Seconds = Median([&] { ImportGmsh(doc, ascii41); });
  const double ascii22Seconds = Median([&] { ImportGmsh(doc, ascii22); });
  if (doc.Analysis()->ElementCount() != static_cast<int>(mesh.elements.size())) return 1;
  // A flow result to export: the potential x, so every element has its
  // velocity, speed and pressure.
  CAnalysis& a = *doc.Analysis();
  for (int i = 0; i < a.NodeCount(); ++i) a.Node(i).m_values.At(0) = a.Node(i).X();
  a.m_calculated = 1;
  const std::string vtu = folder + "/bench.vtu";
  const double vtuSeconds = Median([&] { ExportVtk(a, vtu); });
  std::printf("vor_import_s %.3f\nmsh41_binary_import_s %.3f\nmsh41_ascii_import_s %.3f\nmsh22_ascii_import_s %.3f\n",
              vorSeconds, mshSeconds, ascii41Seconds, ascii22Seconds);
  std::printf("vtu_export_s %.3f\n", vtuSeconds);
  std::printf("ratio_msh41_binary %.2f\nratio_msh41_ascii %.2f\nratio_msh22_ascii %.2f\nratio_vtu %.2f\npeak_mb %.0f\n",
              mshSeconds / vorSeconds, ascii41Seconds / vorSeconds, ascii22Seconds / vorSeconds, vtuSeconds / vorSeconds,
              PeakMemoryMB());
  return 0;
}
