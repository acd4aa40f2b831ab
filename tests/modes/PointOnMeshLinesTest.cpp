// A click on a line or a corner of the mesh finds the field there, in every
// mode: a point on an edge belongs to the triangles that touch it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "AllModes.h"
#include "Analysis.h"
#include "MeshGenerator.h"
#include "ModeRegistry.h"
#include "ScriptedInterface.h"

namespace {

// A linear field, which linear triangles hold exactly: its value at a point
// is the closed form, and its gradient (the element fields) is the same in
// every element.
double Field(double x, double y) { return 1 + 2 * x + 3 * y; }

// Points on the lines of a 4 x 2 grid of unit cells: inner vertical and
// horizontal lines, inner corners, the outline and the model's corners.
struct CProbe {
  double x, y;
  const char* what;
};
constexpr CProbe kProbes[] = {
    {1, 0.5, "a vertical grid line"},   {3, 1.5, "another vertical line"},
    {0.5, 1, "a horizontal grid line"}, {2.5, 1, "the same line further on"},
    {1, 1, "an inner corner"},          {2, 1, "the middle corner"},
    {0, 0.5, "the left side"},          {4, 1.5, "the right side"},
    {2, 0, "the lower side"},           {2, 2, "the upper side"},
    {0, 0, "the lower left corner"},    {4, 2, "the upper right corner"},
};

// The number after the label in an information text (NaN when absent).
double ValueAfter(const std::string& text, const std::string& label) {
  const size_t at = text.find(label);
  if (at == std::string::npos) return std::nan("");
  return std::strtod(text.c_str() + at + label.size(), nullptr);
}

std::unique_ptr<CAnalysis> GridModel(int mode) {
  RegisterAllModes();
  std::unique_ptr<CAnalysis> model = CreateAnalysisObject(mode);
  BuildModel(*model, RectangleMesh(4, 2, 4.0, 2.0));
  return model;
}

void SetField(CAnalysis& model, double (*ux)(double, double), double (*uy)(double, double)) {
  for (int i = 0; i < model.NodeCount(); ++i) {
    CNode& n = model.Node(i);
    n.m_values = CMatrix(3);
    n.m_values.At(0) = ux(n.X(), n.Y());
    if (uy) n.m_values.At(1) = uy(n.X(), n.Y());
  }
  model.m_calculated = 1;
}

}  // namespace

TEST(PointOnMeshLines, NodeFieldsAreTheFieldThereInEveryMode) {
  CScriptedInterface ui;
  struct CMode {
    int mode, kind;
    const char* label;
  };
  const CMode modes[] = {
      {3, 1, "速度ﾎﾟﾃﾝｼｬﾙ:\r\n\t"}, {2, 1, "温度: "}, {1, 1, "音圧: "}, {0, 1, "変位x: "}};
  for (const CMode& m : modes) {
    auto model = GridModel(m.mode);
    SetField(*model, Field, [](double x, double y) { return -Field(x, y); });
    if (m.mode == 0) model->m_vectorScale = 0;  // the deformed shape drawn undeformed
    for (const CProbe& p : kProbes) {
      const std::string text = model->GetPointInfoText(CMatrix::Point(p.x, p.y), m.kind);
      EXPECT_NEAR(ValueAfter(text, m.label), Field(p.x, p.y), 1e-12) << "mode " << m.mode << ", " << p.what;
    }
  }
}

TEST(PointOnMeshLines, ElementFieldsAreANeighboursValue) {
  CScriptedInterface ui;
  // Flow: the speed of the potential 1 + 2x + 3y is sqrt(13) in every element.
  auto flow = GridModel(3);
  SetField(*flow, Field, nullptr);
  // Structure: ux = 0.001 x with E = 1000 and nu = 0 gives sigma_x = 1.
  auto plate = GridModel(0);
  SetField(*plate, [](double x, double) { return 0.001 * x; }, [](double, double) { return 0.0; });
  plate->m_vectorScale = 0;
  AssignToAllElements(*plate, plate->AddMaterial("m", 1000, 0, 1, 0, ""), plate->AddThickness("t", 1));
  for (const CProbe& p : kProbes) {
    const CMatrix at = CMatrix::Point(p.x, p.y);
    EXPECT_NEAR(ValueAfter(flow->GetPointInfoText(at, 3), " 速度: "), std::sqrt(13.0), 1e-5) << "printed with 6 digits, " << p.what;
    EXPECT_NEAR(ValueAfter(plate->GetPointInfoText(at, 2), "値: "), 1.0, 1e-9) << p.what;
  }
}
