/*
 * Turns small meshes into models, reads and writes whole files as raw bytes, and collects results
 * from saved projects. ShuffledNodes works on its own copy of a mesh, which FlowModel can then
 * build from. CalculatedNodeResults starts no calculation itself, so the project must already hold
 * results.
 */
#include "TestModels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <sstream>

#include "Document.h"
#include "MeshGenerator.h"
#include "ScriptedInterface.h"

std::unique_ptr<CAnalysisFlow> FlowModel(const CImportedMesh& mesh) {
  auto flow = std::make_unique<CAnalysisFlow>();
  BuildModel(*flow, mesh);
  return flow;
}

CImportedMesh ShuffledNodes(CImportedMesh mesh, unsigned seed) {
  std::vector<int> number(mesh.nodes.size());  // old node i becomes node number[i]
  std::iota(number.begin(), number.end(), 0);
  // The same seed repeats the same order with a given standard library.
  std::shuffle(number.begin(), number.end(), std::mt19937(seed));
  std::vector<std::array<double, 2>> nodes(mesh.nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) nodes[number[i]] = mesh.nodes[i];
  mesh.nodes = std::move(nodes);
  // Elements count nodes from 1, the table from 0: with number[2] = 4, node 3 becomes 5, its
  // coordinates now in nodes[4].
  for (auto& e : mesh.elements)
    for (int& n : e) n = number[n - 1] + 1;
  return mesh;
}

CTempFolder::CTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velk-test-XXXXXX").string();
  m_path = mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
}

CTempFolder::~CTempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(m_path, ec);
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::vector<double> CalculatedNodeResults(const std::string& project) {
  // Declared before the document so that it outlives it.
  CScriptedInterface ui;
  CVELKDoc doc;
  EXPECT_TRUE(doc.OpenProject(project)) << project;
  const CAnalysis& a = *doc.Analysis();
  EXPECT_EQ(a.m_calculated, 1) << project;
  std::vector<double> r;
  // Component c of node i lands at index 2 * i + c.
  for (int i = 0; i < a.NodeCount(); ++i)
    for (int c = 0; c < 2; ++c) r.push_back(a.Node(i).m_values.At(c));
  return r;
}
