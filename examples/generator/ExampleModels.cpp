#include "ExampleModels.h"

#include <cmath>

#include "AnalysisFlow.h"
#include "AnalysisHeat.h"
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

// An aluminium plate 0.2 x 0.1 cooled through its left side, held at 20,
// and by air of 25 (Alpha 15) on the other three sides; a chip in the square
// [0.12, 0.16] x [0.03, 0.07] generates 1e6 per unit area.
void BuildFinHeat(CAnalysis& analysis) {
  auto& heat = static_cast<CAnalysisHeat&>(analysis);
  BuildModel(heat, RectangleMesh(20, 10, 0.2, 0.1));
  const int air = heat.AddConvectionBC(CMatrix::Point(25.0, 15.0));
  const int base = heat.AddTemperatureBC(1, 0, 0, CMatrix::Point(20.0, 0.0));
  AttachToLines(heat, air, [](double, double) { return true; });
  AttachToLines(heat, base, [](double x, double) { return x == 0.0; });
  const int aluminium = heat.AddMaterial("アルミニウム", 0, 0, 200.0, 0, "");
  heat.SetSelection(2, 1);
  heat.AssignMaterial(aluminium);
  const int chip = heat.AddThickness("チップ", 1e6);
  for (int i = 0; i < heat.ElementCount(); ++i) {
    CElement& e = heat.Element(i);
    const double x = (e.Node(0)->X() + e.Node(1)->X() + e.Node(2)->X()) / 3;
    const double y = (e.Node(0)->Y() + e.Node(1)->Y() + e.Node(2)->Y()) / 3;
    e.m_selected = x > 0.12 && x < 0.16 && y > 0.03 && y < 0.07;
  }
  heat.AssignThickness(chip);
}

}  // namespace

std::vector<CExampleProject> ExampleProjects() {
  return {
      {"flow-channel.velk", 3, BuildFlowChannel},
      {"flow-channel-solved.velk", 3, BuildFlowChannel, true},
      {"fin-heat.velk", 2, BuildFinHeat},
  };
}
