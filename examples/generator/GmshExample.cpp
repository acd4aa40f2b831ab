#include "GmshExample.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "AnalysisStructure.h"
#include "ExampleModels.h"
#include "GmshReader.h"
#include "LineGroups.h"
#include "MeshGenerator.h"
#include "TextFileReader.h"

// The plate of plate-holes.geo meshed by Gmsh, in plane strain: steel,
// 5 thick, held in x and y along "fixed", pulled with 20000 N in x along
// "pulled" (the whole right side is one line, so the load is the total
// force on it).
void BuildPlateHoles(CAnalysis& analysis) {
  auto& plate = static_cast<CAnalysisStructure&>(analysis);
  // Gmsh reads geometries from files: a copy of the text of its own.
  const std::string geometry =
      (std::filesystem::temp_directory_path() / ("velk-plate-holes-" + std::to_string(getpid()) + ".geo")).string();
  CImportedMesh mesh;
  if (!WriteBinaryFile(geometry, PlateHolesGeometry()) || !ReadGmshFile(geometry, 1.0, mesh).empty()) mesh = {};
  std::remove(geometry.c_str());
  BuildModel(plate, mesh);
  AssignLineGroups(plate, mesh.lineNames);
  AssignSteel(plate, "板厚5", 5.0);
  const int support = plate.AddConstraintBC(1, 1, 0, CMatrix::Point(0.0, 0.0));
  const int pull = plate.AddLoadBC(CMatrix::Point(20000.0, 0.0), "引張");
  SelectLinesOfGroup(plate, "fixed");
  plate.AttachBCToSelectedLines(support);
  plate.SetSelection(10, 0);
  SelectLinesOfGroup(plate, "pulled");
  plate.AttachBCToSelectedLines(pull);
  plate.SetSelection(10, 0);
}
