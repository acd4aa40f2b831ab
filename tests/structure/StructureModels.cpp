/*
 * Builds fresh structural models from meshes and gives them the properties a calculation needs, so
 * that a test can state its case in a few lines.
 */
#include "StructureModels.h"

#include "MeshGenerator.h"

std::unique_ptr<CAnalysisStructure> StructureModel(const CImportedMesh& mesh) {
  auto model = std::make_unique<CAnalysisStructure>();
  BuildModel(*model, mesh);
  return model;
}

void AssignProperties(CAnalysisStructure& model, double E, double nu, double t) {
  const int material = model.AddMaterial("material", E, nu, 1.0, 0, "");
  const int thickness = model.AddThickness("thickness", t);
  AssignToAllElements(model, material, thickness);
}

CImportedMesh UnitTriangle() {
  CImportedMesh mesh;
  mesh.nodes = {{0, 0}, {1, 0}, {0, 1}};
  // Elements name their nodes from 1, so 3 is the node (0, 1).
  mesh.elements = {{1, 2, 3}};
  mesh.outline = {{0, 0}, {1, 0}, {0, 1}, {0, 0}};
  return mesh;
}

CImportedMesh WithOutline(CImportedMesh mesh, std::vector<std::array<double, 2>> outline) {
  mesh.outline = std::move(outline);
  return mesh;
}
