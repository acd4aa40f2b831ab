#pragma once
#include <memory>
#include <string>
#include <vector>

#include "AnalysisFlow.h"
#include "ImportedMesh.h"
#include "SteelAluMesh.h"

// Small models for the tests, built straight into a fresh analysis object.

// A fresh flow object holding the mesh (nodes, outline, elements).
std::unique_ptr<CAnalysisFlow> FlowModel(const CImportedMesh& mesh);

// The mesh with its nodes numbered in a random order (fixed by the seed),
// as mesh generators that number nodes as they insert them leave them.
CImportedMesh ShuffledNodes(CImportedMesh mesh, unsigned seed = 1);

// A temporary folder for one test, removed at its end.
class CTempFolder {
 public:
  CTempFolder();
  ~CTempFolder();
  std::string Path(const std::string& name) const { return m_path + "/" + name; }
  const std::string& Root() const { return m_path; }

 private:
  std::string m_path;
};

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

// Components 0 and 1 of every node's results of a calculated project file,
// node by node (a failed open or a project without results fails the test).
std::vector<double> CalculatedNodeResults(const std::string& project);
