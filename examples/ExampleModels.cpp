#include "ExampleModels.h"

#include <cmath>

#include "AnalysisAcoustic.h"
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

// A duct 1000 x 100 (mm) of air, driven by a piston at its left end (a
// particle displacement of 0.001) and open at its right end (the admittance
// of an unflanged pipe end of diameter 100), swept from 20 to 1000 Hz with
// two observation points on its axis.
void BuildDuctAcoustic(CAnalysis& analysis) {
  auto& duct = static_cast<CAnalysisAcoustic&>(analysis);
  BuildModel(duct, RectangleMesh(40, 4, 1000.0, 100.0));
  const int air = duct.AddMaterial("空気", 0, 0, 1.205e-9, 343000.0, "");
  duct.SetSelection(2, 1);
  duct.AssignMaterial(air);
  const int piston = duct.AddParticleDisplacementBC(CMatrix::Point(0.001, 0.0));
  const int open = duct.AddAdmittanceBC(CMatrix::Point(0.0, 0.0), 100.0, 0.0, 343000.0, 1);
  AttachToLines(duct, piston, [](double x, double) { return x == 0.0; });
  AttachToLines(duct, open, [](double x, double) { return x == 1000.0; });
  const struct {
    double x;
    const char* name;
  } points[] = {{250.0, "上流"}, {750.0, "下流"}};
  for (const auto& point : points) {
    for (int i = 0; i < duct.NodeCount(); ++i)
      duct.Node(i).m_selected = duct.Node(i).X() == point.x && duct.Node(i).Y() == 50.0;
    duct.SetObservationFlag(1, point.name);
  }
  duct.m_analysisType = 2;
  duct.m_freqLower = 20.0;
  duct.m_freqUpper = 1000.0;
  duct.m_freqStep = 10.0;
}

}  // namespace

std::vector<CExampleProject> ExampleProjects() {
  return {
      {"flow-channel.velk", 3, BuildFlowChannel},
      {"flow-channel-solved.velk", 3, BuildFlowChannel, true},
      {"duct-acoustic.velk", 1, BuildDuctAcoustic},
  };
}
