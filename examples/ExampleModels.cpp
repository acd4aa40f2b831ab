#include "ExampleModels.h"

#include <cmath>

#include "AnalysisFlow.h"
#include "AnalysisStructure.h"
#include "MeshGenerator.h"

CImportedMesh ChannelExampleMesh() { return ChannelMesh(8.0, 2.0, 0.5, 8, 6); }

namespace {

// Uniform flow from left to right around the cylinder: the inlet (x = -4)
// takes in velocity 1 (an outward normal velocity of -1), the outlet (x = 4)
// holds the potential at 0, walls and cylinder carry no condition.
void BuildFlowChannel(CAnalysis& analysis) {
  auto& flow = static_cast<CAnalysisFlow&>(analysis);
  BuildModel(flow, ChannelExampleMesh());
  const int inlet = flow.AddVelocityBC(CMatrix::Point(-1.0, 0.0));
  const int outlet = flow.AddVelocityPotentialBC(1, 0, CMatrix::Point(0.0, 0.0));
  AttachToLines(flow, inlet, [](double x, double) { return x == -4.0; });
  AttachToLines(flow, outlet, [](double x, double) { return x == 4.0; });
  const int air = flow.AddMaterial("空気", 0, 0, 1.2, 0, "");
  flow.SetSelection(2, 1);
  flow.AssignMaterial(air);
}

// A steel plate 200 x 100 (mm, N) in plane strain, 10 thick, held on its
// left side (x = 0) in both directions; each of the four outline lines of its
// right side (x = 200) carries a downward force of 1000 in total.
void BuildPlateStructure(CAnalysis& analysis) {
  auto& plate = static_cast<CAnalysisStructure&>(analysis);
  BuildModel(plate, RectangleMesh(8, 4, 200.0, 100.0));
  const int steel = plate.AddMaterial("鋼", 2.05e5, 0.3, 7.85e-9, 0, "単位: N, mm");
  const int thickness = plate.AddThickness("板厚10", 10.0);
  plate.SetSelection(2, 1);
  plate.AssignMaterial(steel);
  plate.SetSelection(2, 1);
  plate.AssignThickness(thickness);
  const int support = plate.AddConstraintBC(1, 1, 0, CMatrix::Point(0.0, 0.0));
  const int load = plate.AddLoadBC(CMatrix::Point(0.0, -1000.0), "先端荷重");
  AttachToLines(plate, support, [](double x, double) { return x == 0.0; });
  AttachToLines(plate, load, [](double x, double) { return x == 200.0; });
}

}  // namespace

std::vector<CExampleProject> ExampleProjects() {
  return {
      {"flow-channel.velk", 3, BuildFlowChannel},
      {"flow-channel-solved.velk", 3, BuildFlowChannel, true},
      {"plate-structure.velk", 0, BuildPlateStructure},
  };
}
