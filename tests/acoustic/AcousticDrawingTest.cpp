// What the acoustic conditions, contours and legend draw, recorded without a
// window.
#include <gtest/gtest.h>

#include "AcousticFixtures.h"
#include "ColorScale.h"
#include "DisplaySettings.h"
#include "MeshGenerator.h"
#include "RecordingContext.h"
#include "ScriptedInterface.h"

namespace {

// Keeps the order of recording, which the tests below compare as the drawing order.
std::vector<std::string> Texts(const CRecordingContext& dc) {
  std::vector<std::string> texts;
  for (const auto* t : dc.OfKind("text")) texts.push_back(t->text);
  return texts;
}

}  // namespace

// The lists are drawn as displacement, pressure, admittance, and within the admittance list in
// order of creation, so the pipe comes before the plain value. The pressure of 9 leaves neither a
// label nor a tube.
TEST(AcousticDrawing, ConditionsDrawTubesAndLabelsListByList) {
  CScriptedInterface ui;
  auto model = DuctModel(2, 1, 2.0, 1.0, 1.2e-9, 343000.0);
  // Created admittance first, so that the drawing order is not the creation order.
  const int shape = model->AddAdmittanceBC(CMatrix::Point(7, 0), 50.0, 1.0, 343000.0, 1);
  const int value = model->AddAdmittanceBC(CMatrix::Point(0.5, 0), 0, 0, 0, 0);
  const int pressure = model->AddPressureBC(1, 0, 0, CMatrix::Point(2.5, 0));
  const int piston = model->AddParticleDisplacementBC(CMatrix::Point(0.01, 0));
  model->AddPressureBC(1, 0, 0, CMatrix::Point(9, 0));  // on no line: drawn nowhere
  AttachAtX(*model, piston, 0.0);
  AttachAtX(*model, shape, 2.0);
  // The lower wall is cut at x = 1 into two lines and the limit admits just the left one; the next
  // call takes the right line of the upper wall in the same way. The count of 1 makes sure that
  // each condition yields one tube.
  ASSERT_EQ(AttachToLines(*model, pressure, [](double x, double y) { return y == 0.0 && x <= 1.0; }), 1);
  ASSERT_EQ(AttachToLines(*model, value, [](double x, double y) { return y == 1.0 && x >= 1.0; }), 1);
  model->ToggleSelection(value, 4);

  // The recorder is never handed to the model: its existence is enough to receive the drawing, so
  // it has to be constructed before the draw call.
  CRecordingContext dc;
  model->DrawModel(CDrawSwitches{0, 0, 0, 1});
  EXPECT_EQ(Texts(dc), (std::vector<std::string>{"   U=0.01", "   P=2.5", "   50 PIPE", "   G=0.5"}));
  const auto tubes = dc.OfKind("tube");
  ASSERT_EQ(tubes.size(), 4u);
  // The name recorded with a tube is the id of its condition, which ties each tube to its owner.
  EXPECT_EQ((std::vector<int>{tubes[0]->name, tubes[1]->name, tubes[2]->name, tubes[3]->name}),
            (std::vector<int>{piston, pressure, shape, value}));
  EXPECT_EQ(tubes[0]->colour, MakeColour(255, 125, 125));
  EXPECT_EQ(tubes[3]->colour, MakeColour(255, 0, 0)) << "the selected condition";
  EXPECT_DOUBLE_EQ(tubes[0]->size2, 1.0) << "the tube runs along its line";

  // A model without outline lines draws no condition.
  CRecordingContext none;
  model->m_outlinePointCount = 1;
  model->DrawModel(CDrawSwitches{0, 0, 0, 1});
  EXPECT_TRUE(none.primitives.empty());
}

TEST(AcousticDrawing, ContourColoursTheCornersByPressureOrLevelWithoutVelocityLines) {
  CScriptedInterface ui;
  auto model = AcousticModel(RectangleMesh(1, 1, 1.0, 1.0));
  model->m_refPressure = 1.0;
  // With a reference of 1 the level is 20 log10 |p|: -10 gives 20 because the sign drops out, and
  // 0.5 would give about -6 but is raised to 0.
  const double pressures[] = {1.0, -10.0, 100.0, 0.5};  // levels 0, 20, 40, 0
  for (int i = 0; i < model->NodeCount(); ++i) model->Node(i).m_values = CMatrix::Point(pressures[i], 0);
  model->m_calculated = 1;
  ASSERT_TRUE(model->GetDisplaySettings().m_showVectors) << "the switch that would add flow arrows";

  for (int kind : {1, 2}) {
    SCOPED_TRACE(kind);
    // Has to come before the drawing, which takes its colours from the range stored here.
    model->PrepareResult(kind);
    CRecordingContext dc;
    model->DrawResult(kind);
    const auto triangles = dc.OfKind("triangle");
    ASSERT_EQ(triangles.size(), 2u);
    for (int e = 0; e < 2; ++e) {
      const CElementAcoustic& element = model->AcousticElement(e);
      EXPECT_EQ(triangles[e]->name, element.m_id);
      for (int c = 0; c < 3; ++c) {
        const double p = element.Node(c)->m_values.At(0);
        // The expected colour comes from the same conversion functions, so the check is about
        // which value and which range reach each corner.
        const double shown = kind == 1 ? p : SoundPressureLevel(p, 1.0);
        EXPECT_EQ(triangles[e]->colours[c], ValueToColor(shown, model->m_resultMax, model->m_resultMin));
      }
    }
    const auto loops = dc.OfKind("loop");
    ASSERT_EQ(loops.size(), 2u) << "the grey edges and nothing else";
    for (const auto* loop : loops) {
      EXPECT_EQ(loop->points.size(), 3u);
      EXPECT_EQ(loop->colour, MakeColour(125, 125, 125));
    }
  }
  // The range left by the last pass, kind 2: levels from 0 to 40, not the pressures.
  EXPECT_EQ(model->m_resultMax, 40.0);
  EXPECT_EQ(model->m_resultMin, 0.0);

  model->Element(0).m_visible = 0;
  CRecordingContext dc;
  model->DrawResult(2);
  EXPECT_EQ(dc.OfKind("triangle").size(), 1u) << "an invisible element is not drawn";
}

TEST(AcousticDrawing, LegendOnlyAfterACalculation) {
  CScriptedInterface ui;
  auto model = DuctModel(2, 1, 2.0, 1.0, 1.2e-9, 343000.0);
  model->m_frequency = 500;
  model->SetResultRange(100, 0);
  {
    CRecordingContext dc;
    model->DrawLegendTitle(2);
    EXPECT_TRUE(dc.primitives.empty());
  }
  model->m_calculated = 1;
  CRecordingContext dc;
  model->DrawLegendTitle(2);
  const auto texts = Texts(dc);
  // The title and six numbers, running from the maximum down to the minimum.
  ASSERT_EQ(texts.size(), 7u);
  EXPECT_EQ(texts[0], "SPL-500Hz");
  EXPECT_EQ(texts[1], "100");
  EXPECT_EQ(texts[6], "0");
  EXPECT_EQ(dc.OfKind("quad").size(), 1001u);
  EXPECT_EQ(dc.primitives[0].depth, 1) << "drawn inside its own squeezed transformation";
  // Back at 0, so every push of the legend was matched by a pop.
  EXPECT_EQ(dc.depth(), 0);
}
