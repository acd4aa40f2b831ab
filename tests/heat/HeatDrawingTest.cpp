// What the heat mode draws, recorded without a window: its conditions on
// their lines, heat-generating elements and the temperature legend.
#include <gtest/gtest.h>

#include <cmath>

#include "AnalysisHeat.h"
#include "ColorScale.h"
#include "DisplaySettings.h"
#include "HeatFixtures.h"
#include "MeshGenerator.h"
#include "RecordingContext.h"
#include "ScriptedInterface.h"

namespace {

const int kBC = MakeColour(255, 125, 125), kSel = MakeColour(255, 0, 0), kElm = MakeColour(125, 125, 125);

// GoogleTest builds a new fixture for each test, so conditions, settings and recorded primitives
// don't carry over. The draw calls are given no context, yet what they draw is found in dc, which
// therefore has to exist before them. Each of the two cells is split into two triangles, giving
// four elements.
class HeatDrawing : public ::testing::Test {
 protected:
  // A 2 x 1 plate of 2 x 1 cells: lines 0, 1 bottom, 2 right, 3, 4 top, 5 left.
  std::unique_ptr<CAnalysisHeat> heat = HeatModel(RectangleMesh(2, 1, 2.0, 1.0));
  CScriptedInterface ui;
  CRecordingContext dc;
};

}  // namespace

TEST_F(HeatDrawing, ConditionsDrawTubesAndLabelsOnTheirLinesConvectionFirst) {
  // The conditions are added in the reverse of the expected drawing order, so the order of the
  // tubes can't come from the order of adding. The returned ids reappear as the names of the
  // tubes.
  const int t = TemperatureOn(*heat, 37.5, [](double x, double) { return x == 0.0; });
  const int q = FluxOn(*heat, -2, [](double x, double) { return x == 2.0; });
  const int c = ConvectionOn(*heat, 20, 5, [](double, double y) { return y == 1.0; });
  heat->AddConvectionBC(CMatrix::Point(1, 1));  // on no line: drawn nowhere
  heat->m_heatFluxBCs[0].m_selected = 1;
  heat->DrawModel(CDrawSwitches{0, 0, 0, 1});

  const auto tubes = dc.OfKind("tube");
  // Two tubes for the two top lines, one each for the right and left side.
  ASSERT_EQ(tubes.size(), 4u);
  EXPECT_EQ(tubes[0]->name, c);
  EXPECT_EQ(tubes[1]->name, c);
  EXPECT_EQ(tubes[2]->name, q);
  EXPECT_EQ(tubes[3]->name, t);
  // The first size follows the model's diagonal: sqrt(2² + 1²) times 0.005, about 0.0112. The
  // second is the length of the line, 1 for the left side.
  EXPECT_DOUBLE_EQ(tubes[0]->size1, 0.005 * std::sqrt(5.0));
  EXPECT_DOUBLE_EQ(tubes[3]->size2, 1.0);
  EXPECT_EQ(tubes[0]->colour, kBC);
  EXPECT_EQ(tubes[2]->colour, kSel) << "a selected condition";
  std::vector<std::string> labels;
  for (const auto* text : dc.OfKind("text")) labels.push_back(text->text);
  EXPECT_EQ(labels, (std::vector<std::string>{"   Tc=20,Alpha=5", "   q=-2", "   T=37.5"}))
      << "one label for the two top lines, which follow one another";
  EXPECT_EQ(dc.OfKind("text")[0]->font, DrawFont::Helvetica18);
  EXPECT_EQ(dc.depth(), 0) << "every push has its pop";

  // The settings are changed in a local copy and take effect only once they are set again.
  CDisplaySettings s = heat->GetDisplaySettings();
  s.m_showBCText = 0;
  heat->SetDisplaySettings(s);
  // The recording accumulates, so it has to be emptied before the next drawing is counted.
  dc.primitives.clear();
  heat->DrawModel(CDrawSwitches{0, 0, 0, 1});
  EXPECT_EQ(dc.OfKind("tube").size(), 4u);
  EXPECT_TRUE(dc.OfKind("text").empty()) << "labels switched off";
}

TEST_F(HeatDrawing, HeatGeneratingElementsAreFilledInTheConditionColour) {
  heat->Element(1).m_thicknessId = heat->AddThickness("Q", 10);
  heat->Element(2).m_thicknessId = heat->Element(1).m_thicknessId;
  heat->Element(2).m_selected = 1;
  heat->DrawModel(CDrawSwitches{0, 1, 0, 0});
  const auto triangles = dc.OfKind("triangle");
  ASSERT_EQ(triangles.size(), 4u);
  // Elements 0 and 3 generate no heat; 1 does; 2 does and is selected, and the selection colour
  // wins.
  const int expected[4] = {kElm, kBC, kSel, kElm};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(triangles[i]->colours, std::vector<int>(3, expected[i])) << i;
    EXPECT_EQ(triangles[i]->name, heat->Element(i).m_id) << i;
  }
  EXPECT_EQ(dc.OfKind("loop").size(), 4u) << "white edges";

  CDisplaySettings s = heat->GetDisplaySettings();
  s.m_paintFill = 0;
  heat->SetDisplaySettings(s);
  dc.primitives.clear();
  heat->Element(1).m_visible = 0;
  heat->DrawModel(CDrawSwitches{0, 1, 0, 0});
  EXPECT_TRUE(dc.OfKind("triangle").empty());
  EXPECT_EQ(dc.OfKind("loop").size(), 3u) << "outlines only, none for the invisible element";
}

TEST_F(HeatDrawing, TemperatureContourAndItsLegendAfterACalculation) {
  // The nodes stand at x = 0, 1 and 2, which gives 10, 55 and 100.
  for (int i = 0; i < heat->NodeCount(); ++i) heat->Node(i).m_values.At(0) = 10 + 45 * heat->Node(i).X();
  heat->PrepareResult(1);
  heat->DrawLegendTitle(1);
  EXPECT_TRUE(dc.primitives.empty()) << "no legend before a calculation";

  // Nothing but this flag changes between the two legend calls, so it alone decides whether the
  // legend appears.
  heat->m_calculated = 1;
  heat->DrawLegendTitle(1);
  std::vector<std::string> labels;
  for (const auto* t : dc.OfKind("text")) labels.push_back(t->text);
  // Six values in five equal steps of (100 - 10) / 5 = 18, from the highest down.
  EXPECT_EQ(labels, (std::vector<std::string>{"TEMPERATURE", "100", "82", "64", "46", "28", "10"}));
  EXPECT_EQ(dc.OfKind("quad").front()->colour, MakeColour(255, 0, 0));
  EXPECT_EQ(dc.depth(), 0);

  dc.primitives.clear();
  heat->DrawResult(1);
  const auto triangles = dc.OfKind("triangle");
  ASSERT_EQ(triangles.size(), 4u);
  // Each corner takes the colour of its own node's temperature, so a triangle may carry different
  // colours at its corners. The scale is given its maximum first, then its minimum.
  for (int e = 0; e < 4; ++e)
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(triangles[e]->colours[c], ValueToColor(heat->Element(e).Node(c)->m_values.At(0), 100, 10))
          << "element " << e << " corner " << c;
}
