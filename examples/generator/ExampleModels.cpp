#include "ExampleModels.h"

#include <cmath>

#include "AnalysisAcoustic.h"
#include "AnalysisFlow.h"
#include "AnalysisHeat.h"
#include "AnalysisStructure.h"
#include "MeshGenerator.h"

CImportedMesh ChannelExampleMesh() { return ChannelMesh(8.0, 2.0, 0.5, 8, 6); }

const char* PlateHolesGeometry() {
  return R"(// A steel plate 200 x 80 (mm) with two holes of radius 15, held at its
// left side and pulled at its right side. Mesh it in 2D with Gmsh, or
// import it into VELK, which meshes it on import:
//   velk-cli import plate-holes.geo --mode 0 -o plate-holes-mesh.velk
lc = 8;    // element size at the corners of the plate (mm)
lh = 2.5;  // element size at the holes

Point(1) = {0, 0, 0, lc};
Point(2) = {200, 0, 0, lc};
Point(3) = {200, 80, 0, lc};
Point(4) = {0, 80, 0, lc};
Line(1) = {1, 2};
Line(2) = {2, 3};
Line(3) = {3, 4};
Line(4) = {4, 1};

// Each hole: its centre and four quarter circles.
For h In {0:1}
  x = 70 + 60 * h;
  c = 10 + 10 * h;
  Point(c) = {x, 40, 0, lh};
  Point(c + 1) = {x + 15, 40, 0, lh};
  Point(c + 2) = {x, 55, 0, lh};
  Point(c + 3) = {x - 15, 40, 0, lh};
  Point(c + 4) = {x, 25, 0, lh};
  Circle(c + 1) = {c + 1, c, c + 2};
  Circle(c + 2) = {c + 2, c, c + 3};
  Circle(c + 3) = {c + 3, c, c + 4};
  Circle(c + 4) = {c + 4, c, c + 1};
EndFor

Curve Loop(1) = {1, 2, 3, 4};
Curve Loop(2) = {11, 12, 13, 14};
Curve Loop(3) = {21, 22, 23, 24};
Plane Surface(1) = {1, 2, 3};

Physical Curve("fixed") = {4};
Physical Curve("pulled") = {2};
Physical Curve("free") = {1, 3};
Physical Curve("holes") = {11, 12, 13, 14, 21, 22, 23, 24};
Physical Surface("plate") = {1};
)";
}

void AssignSteel(CAnalysisStructure& plate, const char* thicknessName, double thickness) {
  const int steel = plate.AddMaterial("鋼", 2.05e5, 0.3, 7.85e-9, 0, "単位: N, mm");
  AssignToAllElements(plate, steel, plate.AddThickness(thicknessName, thickness));
}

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

// A steel plate 200 x 100 (mm, N) in plane strain, 10 thick, held on its
// left side (x = 0) in both directions; each of the four outline lines of its
// right side (x = 200) carries a downward force of 1000 in total.
void BuildPlateStructure(CAnalysis& analysis) {
  auto& plate = static_cast<CAnalysisStructure&>(analysis);
  BuildModel(plate, RectangleMesh(8, 4, 200.0, 100.0));
  AssignSteel(plate, "板厚10", 10.0);
  const int support = plate.AddConstraintBC(1, 1, 0, CMatrix::Point(0.0, 0.0));
  const int load = plate.AddLoadBC(CMatrix::Point(0.0, -1000.0), "先端荷重");
  AttachToLines(plate, support, [](double x, double) { return x == 0.0; });
  AttachToLines(plate, load, [](double x, double) { return x == 200.0; });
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
  // The reference of the level is 20 µPa; in these units (mm, kg, s)
  // pressures are in kPa, so it is 2e-8.
  duct.m_refPressure = 2e-8;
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
      {"plate-structure.velk", 0, BuildPlateStructure},
      {"plate-structure-solved.velk", 0, BuildPlateStructure, true},
      {"fin-heat.velk", 2, BuildFinHeat},
      {"fin-heat-solved.velk", 2, BuildFinHeat, true},
      {"duct-acoustic.velk", 1, BuildDuctAcoustic},
      {"duct-acoustic-solved.velk", 1, BuildDuctAcoustic, true},
  };
}
