// What the model and the flow results draw, recorded without a window.
#include <gtest/gtest.h>

#include <cmath>

#include "AnalysisFlow.h"
#include "AppState.h"
#include "ColorScale.h"
#include "DisplaySettings.h"
#include "Format.h"
#include "Legend.h"
#include "MeshGenerator.h"
#include "RecordingContext.h"
#include "ScriptedInterface.h"

namespace {

// The draw calls are given no context: they reach dc because it exists while they run. GoogleTest
// builds a new fixture for each test, so every test starts with its own model and an empty record.
class FlowDrawing : public ::testing::Test {
 protected:
  // Two unit cells of two triangles each give 4 elements, 6 nodes and an outline of 6 edges. The
  // counts expected in the tests below rest on these numbers.
  void SetUp() override { BuildModel(flow, RectangleMesh(2, 1, 2.0, 1.0)); }

  CScriptedInterface ui;
  CAnalysisFlow flow;
  CRecordingContext dc;
};

}  // namespace

TEST_F(FlowDrawing, PlainModelInTheDefaultColoursAndOrder) {
  flow.Element(1).m_selected = 1;
  flow.DrawModel(CDrawSwitches{});
  const auto triangles = dc.OfKind("triangle");
  ASSERT_EQ(triangles.size(), 4u);
  EXPECT_EQ(triangles[0]->colours, (std::vector<int>(3, MakeColour(125, 125, 125))));
  EXPECT_EQ(triangles[1]->colours, (std::vector<int>(3, MakeColour(255, 0, 0)))) << "selected";
  EXPECT_EQ(triangles[1]->name, flow.Element(1).m_id);

  const auto loops = dc.OfKind("loop");
  ASSERT_EQ(loops.size(), 4u + 6u);  // element edges, then the outline lines
  EXPECT_EQ(loops[0]->colour, MakeColour(255, 255, 255));
  EXPECT_EQ(loops[0]->lineWidth, 1);
  // Loops 0 to 3 are the edges of the four elements, so index 4 is the first outline line.
  EXPECT_EQ(loops[4]->colour, MakeColour(0, 255, 255));
  EXPECT_EQ(loops[4]->lineWidth, 3);
  EXPECT_EQ(loops[4]->name, flow.Line(0).m_id);

  const auto points = dc.OfKind("point");
  ASSERT_EQ(points.size(), 6u);
  EXPECT_EQ(points[0]->colour, MakeColour(255, 255, 0));
  EXPECT_EQ(points[0]->pointSize, 5);
  EXPECT_EQ(dc.primitives.front().kind, "triangle") << "elements first";
  EXPECT_EQ(dc.primitives.back().kind, "point") << "nodes last";
}

TEST_F(FlowDrawing, SwitchesAndFillSettings) {
  // As the cases here show, the first switch draws the nodes, the second the elements and the
  // fourth the conditions.
  flow.DrawModel(CDrawSwitches{0, 0, 0, 0});
  EXPECT_TRUE(dc.primitives.empty());
  // s is a copy, so changing it has no effect on the drawing until SetDisplaySettings hands it
  // back.
  CDisplaySettings s = flow.GetDisplaySettings();
  s.m_paintFill = 0;
  flow.SetDisplaySettings(s);
  flow.DrawModel(CDrawSwitches{0, 1, 0, 0});
  EXPECT_TRUE(dc.OfKind("triangle").empty());
  EXPECT_EQ(dc.OfKind("loop").size(), 4u) << "white outlines only";
}

TEST_F(FlowDrawing, ConditionsDrawTubesAndLabelsOnTheirLines) {
  const int id = flow.AddVelocityPotentialBC(1, 0, CMatrix::Point(2.5, 0));
  flow.AddVelocityBC(CMatrix::Point(-1, 0));  // on no line: drawn nowhere
  // The right side is one cell high and so a single line, which is why exactly one tube and one
  // label are expected.
  const int lines = AttachToLines(flow, id, [](double x, double) { return x == 2.0; });
  ASSERT_EQ(lines, 1);
  flow.DrawModel(CDrawSwitches{0, 0, 0, 1});
  const auto tubes = dc.OfKind("tube");
  ASSERT_EQ(tubes.size(), 1u);
  // The thickness follows the model size: the diagonal of the 2 x 1 rectangle is sqrt(5), so 0.005
  // of it is about 0.011. The second size is the length of the line, 1.
  EXPECT_DOUBLE_EQ(tubes[0]->size1, 0.005 * std::sqrt(5.0));
  EXPECT_DOUBLE_EQ(tubes[0]->size2, 1.0);
  EXPECT_EQ(tubes[0]->name, id);
  EXPECT_EQ(tubes[0]->colour, MakeColour(255, 125, 125));
  const auto texts = dc.OfKind("text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, Format("   VP=%g", 2.5));
  EXPECT_EQ(texts[0]->font, DrawFont::Helvetica18);
  EXPECT_EQ(dc.depth(), 0) << "every push has its pop";
}

TEST_F(FlowDrawing, ContourColoursFollowTheScale) {
  // The potential is set by hand to phi = x instead of being solved for. Its gradient is (1, 0)
  // everywhere, so the speed is 1 in each element and the potentials run from 0 to 2.
  for (int i = 0; i < flow.NodeCount(); ++i) flow.Node(i).m_values.At(0) = flow.Node(i).X();
  flow.m_calculated = 1;
  flow.PrepareResult(1);
  flow.DrawResult(1);
  const auto triangles = dc.OfKind("triangle");
  ASSERT_EQ(triangles.size(), 4u);
  for (int c = 0; c < 3; ++c)
    EXPECT_EQ(triangles[0]->colours[c], ValueToColor(flow.Element(0).Node(c)->X(), 2, 0)) << "blended node colours";
  EXPECT_NE(flow.m_vectorScale, 0.0) << "computed at the first drawing";

  // The recorder keeps adding to its list, so it is emptied before the next drawing to let the
  // indices start at 0 again.
  dc.primitives.clear();
  flow.PrepareResult(2);
  flow.DrawResult(2);
  const auto flat = dc.OfKind("triangle");
  ASSERT_EQ(flat.size(), 4u);
  EXPECT_EQ(flat[0]->colours[0], flat[0]->colours[2]) << "one colour per element";
  // Edges in grey, then the white velocity arrow from the centroid: its
  // shaft and its head, a sixth of the arrow long and wide, at the tip.
  const auto loops = dc.OfKind("loop");
  // Three loops for each of the 4 elements: edge, shaft, head. Loops 0 to 2 therefore belong to
  // element 0.
  ASSERT_EQ(loops.size(), 12u);
  EXPECT_EQ(loops[0]->colour, MakeColour(125, 125, 125));
  EXPECT_EQ(loops[1]->colour, MakeColour(255, 255, 255));
  // An arrow is as long as the scale times the speed, and the speed is 1 here.
  const double length = flow.m_vectorScale * 1.0;
  EXPECT_NEAR(loops[1]->points[1].x - loops[1]->points[0].x, length, 1e-12);
  const auto& head = loops[2]->points;
  ASSERT_EQ(head.size(), 3u);
  EXPECT_EQ(loops[2]->colour, MakeColour(255, 255, 255));
  EXPECT_EQ(head[0].x, loops[1]->points[1].x);
  for (int c : {1, 2}) EXPECT_NEAR(head[0].x - head[c].x, length / 6, 1e-12);
  EXPECT_NEAR(head[1].y - head[2].y, length / 6, 1e-12);

  dc.primitives.clear();
  // Kind 4 is drawn without a PrepareResult(4) before it, so the expected colour is worked out
  // from the range the model holds at this point and not from a fixed number.
  flow.DrawResult(4);
  EXPECT_TRUE(dc.OfKind("triangle").empty()) << "arrows only";
  EXPECT_EQ(dc.OfKind("loop")[1]->colour, ValueToColor(flow.Element(0).FlowResult(3), flow.m_resultMax, flow.m_resultMin));
}

TEST_F(FlowDrawing, LegendBandsLabelsAndTitle) {
  flow.DrawLegendTitle(2);
  EXPECT_TRUE(dc.primitives.empty()) << "nothing before a calculation";
  flow.m_calculated = 1;
  // The maximum comes first, then the minimum.
  flow.SetResultRange(100, 0);
  flow.DrawLegendTitle(2);
  const auto quads = dc.OfKind("quad");
  ASSERT_EQ(quads.size(), 1001u);
  EXPECT_EQ(quads.front()->colour, MakeColour(255, 0, 0));
  EXPECT_EQ(quads.back()->colour, MakeColour(0, 0, 255));
  std::vector<std::string> labels;
  for (const auto* t : dc.OfKind("text")) labels.push_back(t->text);
  // The title is written first, then six labels from the maximum down in steps of a fifth of the
  // range: (100 - 0) / 5 = 20.
  EXPECT_EQ(labels, (std::vector<std::string>{"PRESSURE", "100", "80", "60", "40", "20", "0"}));
  EXPECT_EQ(dc.depth(), 0);

  dc.primitives.clear();
  // Maximum and minimum are both 3, so the range has no width to spread the colours over.
  CLegend(3, 3).DrawLegend("VP");
  for (const auto* q : dc.OfKind("quad")) ASSERT_EQ(q->colour, MakeColour(0, 0, 255)) << "an empty range is blue";
}

TEST_F(FlowDrawing, ObservationNodeGetsASphere) {
  flow.Node(0).m_observation = 1;
  flow.DrawModel(CDrawSwitches{1, 0, 0, 0});
  const auto spheres = dc.OfKind("sphere");
  ASSERT_EQ(spheres.size(), 1u);
  EXPECT_EQ(spheres[0]->colour, MakeColour(0, 255, 255));
  // Its name beside it, up and right of the sphere, in its colour.
  const auto names = dc.OfKind("text");
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0]->text, flow.Node(0).m_name.Str());
  EXPECT_EQ(names[0]->name, flow.Node(0).m_id);
  EXPECT_EQ(names[0]->colour, MakeColour(0, 255, 255));
  const double r = 0.01 * flow.ModelBounds().At(4);
  // The label's point is not recorded in model coordinates. ToModel converts it, and only then can
  // it be compared with the node's position.
  const CDrawPoint at = names[0]->ToModel(names[0]->points[0]);
  EXPECT_GT(at.x, flow.Node(0).X() + r);
  EXPECT_GT(at.y, flow.Node(0).Y() + r);
}
