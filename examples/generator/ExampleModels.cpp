#include "ExampleModels.h"

#include <cmath>

#include "AnalysisFlow.h"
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

}  // namespace

std::vector<CExampleProject> ExampleProjects() {
  return {
      {"flow-channel.velk", 3, BuildFlowChannel},
      {"flow-channel-solved.velk", 3, BuildFlowChannel, true},
  };
}
