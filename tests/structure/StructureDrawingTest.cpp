// What the structural conditions and results draw, recorded without a window:
// where the glyphs stand and point, which parts are solid, and the deformed
// mesh of the results.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "ColorScale.h"
#include "DisplaySettings.h"
#include "MeshGenerator.h"
#include "RecordingContext.h"
#include "ScriptedInterface.h"
#include "StructureModels.h"

namespace {

const int kBCColour = MakeColour(255, 125, 125), kSelectColour = MakeColour(255, 0, 0),
          kGrey = MakeColour(125, 125, 125);

using CPrimitive = CRecordingContext::CPrimitive;

// A 2 x 1 plate of 2 x 1 cells: the right side is the one line x = 2 with
// its middle at (2, 0.5); the diagonal is sqrt(5).
class StructureDrawing : public ::testing::Test {
 protected:
  // Two cells cut into two triangles each give the four elements that the result tests count.
  void SetUp() override { model = StructureModel(RectangleMesh(2, 1, 2.0, 1.0)); }

  int RightLine(int bcId) { return AttachToLines(*model, bcId, [](double x, double) { return x == 2.0; }); }
  // The node at (x, y).
  CNode& NodeAt(double x, double y) {
    // Exact comparison works because the nodes asked for have whole-number coordinates on this
    // grid. A position without a node throws, which ends the test instead of letting it change
    // some other node.
    for (auto& n : model->m_nodes)
      if (n.X() == x && n.Y() == y) return n;
    throw std::runtime_error("no such node");
  }
  // The fourth switch is the one for conditions. With the other three at zero, what is recorded
  // comes from the conditions alone.
  void DrawConditions() { model->DrawModel(CDrawSwitches{0, 0, 0, 1}); }
  void ExpectAt(const CDrawPoint& p, double x, double y, const char* what, double tolerance = 1e-12) {
    EXPECT_NEAR(p.x, x, tolerance) << what;
    EXPECT_NEAR(p.y, y, tolerance) << what;
    EXPECT_NEAR(p.z, 0, tolerance) << what;
  }
  // The glyphs turn by atan2 times 57.29579143313326 degrees, which is 180 / pi
  // to about 2e-7: the far end of an arrow is that close.
  static constexpr double kTurned = 1e-6;
  // Where the arrow of a cone ends (its apex) and where its shaft begins.
  CDrawPoint ArrowTip(const CPrimitive& cone) { return cone.ToModel({0, 0, cone.size2}); }
  // The shaft is recorded as a loop whose second point is the end away from the head, so the tail
  // is found by putting that point through the loop's own transform.
  CDrawPoint ArrowTail(const CPrimitive& shaft) { return shaft.ToModel(shaft.points[1]); }

  // Glyph sizes are fractions of this diagonal, about 2.236: the support's unit h is 0.05 D, about
  // 0.112, and an arrow is 0.2 D, about 0.447, long whatever the size of the load or displacement.
  const double D = std::sqrt(5.0);
  CScriptedInterface ui;
  std::unique_ptr<CAnalysisStructure> model;
  // No draw call is handed this context; it receives the drawing by existing while the test runs.
  // Primitives pile up in it, so a test that draws twice empties the list in between.
  CRecordingContext dc;
};

}  // namespace

TEST_F(StructureDrawing, SupportIsAPyramidOnTwoCubesSolidWhereHeld) {
  struct Case {
    int x, y;
  };
  for (const Case c : {Case{1, 1}, Case{1, 0}, Case{0, 1}}) {
    // Both lists are emptied because the counts below are for one case. The line still carries the
    // id of the dropped constraint until RightLine attaches the new one.
    model->m_constraints.clear();
    dc.primitives.clear();
    const int id = model->AddConstraintBC(c.x, c.y, 0, CMatrix::Point(0, 0));
    ASSERT_EQ(RightLine(id), 1);
    DrawConditions();
    const auto cubes = dc.OfKind("cube");
    const auto cones = dc.OfKind("cone");
    ASSERT_EQ(cubes.size(), 2u);
    ASSERT_EQ(cones.size(), 1u);
    EXPECT_EQ(dc.OfKind("tube").size(), 1u) << "the line marker";
    EXPECT_TRUE(dc.OfKind("text").empty()) << "no text for a support";
    EXPECT_EQ(cubes[0]->solid, c.x == 1) << "the left cube is x";
    EXPECT_EQ(cubes[1]->solid, c.y == 1) << "the right cube is y";
    // With h about 0.112 the left cube is centred at about (1.972, 0.416) and the right one at
    // (2.028, 0.416), under a pyramid whose base lies at y = 0.444 and whose apex touches the line
    // at y = 0.5.
    const double h = 0.05 * D;
    ExpectAt(cubes[0]->ToModel({0, 0, 0}), 2 - 0.25 * h, 0.5 - 0.75 * h, "left cube centre");
    ExpectAt(cubes[1]->ToModel({0, 0, 0}), 2 + 0.25 * h, 0.5 - 0.75 * h, "right cube centre");
    EXPECT_DOUBLE_EQ(cubes[0]->size1, 0.5);
    // Four slices round the axis make the recorded cone a pyramid. It stays a wire shape in all
    // three cases; the cubes alone tell which direction is held.
    EXPECT_EQ(cones[0]->slices, 4);
    EXPECT_FALSE(cones[0]->solid);
    ExpectAt(ArrowTip(*cones[0]), 2, 0.5, "apex at the line's middle");
    ExpectAt(cones[0]->ToModel({0, 0, 0}), 2, 0.5 - 0.5 * h, "base below it");
    for (const auto& p : dc.primitives) {
      EXPECT_EQ(p.name, id) << p.kind;
      EXPECT_EQ(p.colour, kBCColour) << p.kind;
    }
    EXPECT_EQ(dc.depth(), 0);
  }
}

TEST_F(StructureDrawing, ForcedDisplacementIsALabelAndASolidArrowOfTheDisplacement) {
  // Both flags are 1, just as for a full support. The value 2.5 is what turns the glyph into a
  // label and an arrow, so no cube may appear.
  const int id = model->AddConstraintBC(1, 1, 0, CMatrix::Point(0, 2.5));
  RightLine(id);
  NodeAt(0, 0).m_bcId = id;
  model->ToggleSelection(id, 4);
  DrawConditions();
  EXPECT_TRUE(dc.OfKind("cube").empty());
  const auto cones = dc.OfKind("cone");
  const auto shafts = dc.OfKind("loop");
  const auto texts = dc.OfKind("text");
  ASSERT_EQ(cones.size(), 2u);
  ASSERT_EQ(shafts.size(), 2u);
  ASSERT_EQ(texts.size(), 2u);
  // The length comes from the plate and not from the 2.5: the arrow on the line runs from about
  // (2, 0.053) up to (2, 0.5), the one on the node from (0, -0.447) up to the origin.
  const double length = 0.2 * D;
  const double at[2][2] = {{2, 0.5}, {0, 0}};  // the line's middle, then the node
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(cones[i]->solid);
    EXPECT_EQ(texts[i]->text, "   X=(0,2.5)");
    ExpectAt(texts[i]->ToModel({0, 0, 0}), at[i][0], at[i][1], "label");
    ExpectAt(ArrowTip(*cones[i]), at[i][0], at[i][1], "the arrow ends at the point");
    ExpectAt(ArrowTail(*shafts[i]), at[i][0], at[i][1] - length, "and comes from below: +y", kTurned);
  }
  const auto points = dc.OfKind("point");
  ASSERT_EQ(points.size(), 1u) << "the node's marker";
  EXPECT_EQ(points[0]->pointSize, 10);
  ExpectAt(points[0]->ToModel(points[0]->points[0]), 0, 0, "marker");
  for (const auto& p : dc.primitives) EXPECT_EQ(p.colour, kSelectColour) << p.kind << " of a selected condition";
}

TEST_F(StructureDrawing, LoadOnTwoLinesAndANodeDrawsThreeEqualArrows) {
  const int id = model->AddLoadBC(CMatrix::Point(3, -4), "L");
  ASSERT_EQ(AttachToLines(*model, id, [](double, double y) { return y == 1.0; }), 2);
  NodeAt(2, 0).m_bcId = id;
  DrawConditions();
  const auto cones = dc.OfKind("cone");
  const auto shafts = dc.OfKind("loop");
  ASSERT_EQ(cones.size(), 3u);
  ASSERT_EQ(shafts.size(), 3u);
  EXPECT_EQ(dc.OfKind("tube").size(), 2u);
  EXPECT_EQ(dc.OfKind("point").size(), 1u);
  // The expected order is the lines first and then the node. For the first arrow the tail is the
  // tip (1.5, 1) minus 0.447 times (0.6, -0.8), which is about (1.232, 1.358): above and to the
  // left, so that the arrow points down to the right.
  const double at[3][2] = {{1.5, 1}, {0.5, 1}, {2, 0}};  // top lines run right to left
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(cones[i]->solid) << "a force has a wire head";
    ExpectAt(ArrowTip(*cones[i]), at[i][0], at[i][1], "tip");
    // Length 0.2 D against the force (3, -4) / 5.
    ExpectAt(ArrowTail(*shafts[i]), at[i][0] - 0.2 * D * 0.6, at[i][1] + 0.2 * D * 0.8, "tail", kTurned);
  }
  // One label for the two top lines, which follow one another, at the
  // middle of both; one for the node.
  const auto texts = dc.OfKind("text");
  ASSERT_EQ(texts.size(), 2u);
  for (const auto* t : texts) EXPECT_EQ(t->text, "   F=(3,-4)");
  ExpectAt(texts[0]->ToModel({0, 0, 0}), 1, 1, "the run's middle");
  ExpectAt(texts[1]->ToModel({0, 0, 0}), 2, 0, "the node");

  // This is a copy, so the changed switch reaches the model only through SetDisplaySettings.
  CDisplaySettings s = model->GetDisplaySettings();
  s.m_showBCText = 0;
  model->SetDisplaySettings(s);
  dc.primitives.clear();
  DrawConditions();
  EXPECT_TRUE(dc.OfKind("text").empty());
  EXPECT_EQ(dc.OfKind("cone").size(), 3u) << "the glyphs stay";
  EXPECT_EQ(dc.OfKind("tube").size(), 2u);
}

TEST_F(StructureDrawing, ConstraintsBeforeLoadsAndOnlyWithTheirSwitch) {
  // The load is made before the support, so drawing in order of creation would put it first. The
  // front and back of the recorded list show that the constraints go ahead of the loads all the
  // same.
  const int load = model->AddLoadBC(CMatrix::Point(0, -1), "");
  const int support = model->AddConstraintBC(1, 1, 0, CMatrix::Point(0, 0));
  RightLine(load);
  AttachToLines(*model, support, [](double x, double) { return x == 0.0; });
  model->AddLoadBC(CMatrix::Point(1, 1), "");  // on nothing: draws nothing
  model->DrawModel(CDrawSwitches{1, 1, 1, 0});
  for (const auto& p : dc.primitives) ASSERT_NE(p.name, load) << "the condition switch is off";
  dc.primitives.clear();
  DrawConditions();
  ASSERT_FALSE(dc.primitives.empty());
  EXPECT_EQ(dc.primitives.front().name, support);
  EXPECT_EQ(dc.primitives.back().name, load);
  EXPECT_EQ(dc.OfKind("cone").size(), 2u) << "the pyramid and the one arrow";
}

TEST_F(StructureDrawing, ResultOnTheMagnifiedDeformedShape) {
  AssignProperties(*model, 1000, 0.3, 1);
  CNode& moved = NodeAt(2, 1);
  // The displacements are set by hand and m_calculated is raised to match, so the expected
  // positions are exact: at magnification 100 this node goes from x = 2 to 2 + 100 * 0.01 = 3.
  moved.m_values = CMatrix::Point(0.01, 0);
  NodeAt(2, 0).m_values = CMatrix::Point(0, -0.02);
  model->m_calculated = 1;
  model->m_vectorScale = 100;
  // PrepareResult finds the range that DrawResult colours with. Here it runs from 0, the nodes
  // that stay, to 0.02, the length at node (2, 0), so the moved node with 0.01 lies halfway.
  model->PrepareResult(1);
  model->DrawResult(1);
  auto triangles = dc.OfKind("triangle");
  ASSERT_EQ(triangles.size(), 4u);
  int seen = 0;
  for (int e = 0; e < 4; ++e) {
    const CElement& element = model->Element(e);
    EXPECT_EQ(triangles[e]->name, element.m_id);
    for (int c = 0; c < 3; ++c) {
      const CNode& n = *element.Node(c);
      EXPECT_EQ(triangles[e]->colours[c], ValueToColor(DisplacementMagnitude(n), 0.02, 0)) << "blended nodes";
      if (&n != &moved) continue;
      ExpectAt(triangles[e]->points[c], 3.0, 1.0, "the node 1.0 to the right");
      ++seen;
    }
  }
  // The position check sits behind a skip in the loop, so without this count the test would also
  // pass if the moved node turned up in no triangle.
  EXPECT_GT(seen, 0);
  auto loops = dc.OfKind("loop");
  ASSERT_EQ(loops.size(), 4u) << "the deformed edges only";
  EXPECT_EQ(loops[0]->colour, kGrey);
  for (int c = 0; c < 3; ++c) ExpectAt(loops[0]->points[c], triangles[0]->points[c].x, triangles[0]->points[c].y, "edge");

  // A stress is one colour per element; the undeformed outline joins the
  // deformed edges; an invisible element is left out.
  CDisplaySettings s = model->GetDisplaySettings();
  s.m_showUndeformed = 1;
  model->SetDisplaySettings(s);
  // Hiding the last element leaves triangles 0 to 2, so their indexes still match the elements.
  // Each of them now gives two loops in a row, the deformed edges at 2 * e and the undeformed
  // outline at 2 * e + 1.
  model->Element(3).m_visible = 0;
  dc.primitives.clear();
  model->PrepareResult(7);
  model->DrawResult(7);
  triangles = dc.OfKind("triangle");
  loops = dc.OfKind("loop");
  ASSERT_EQ(triangles.size(), 3u);
  ASSERT_EQ(loops.size(), 6u);
  for (int e = 0; e < 3; ++e) {
    // Result kind 7 is stress component 5, the von Mises stress. The expected colour uses the
    // model's own range, so it holds whatever stresses the displacements above lead to.
    const int colour = ValueToColor(model->StructuralElement(e).StressComponent(5), model->m_resultMax, model->m_resultMin);
    EXPECT_EQ(triangles[e]->colours, std::vector<int>(3, colour));
    EXPECT_EQ(loops[2 * e]->colour, kGrey) << "the deformed edges";
    EXPECT_EQ(loops[2 * e + 1]->colour, MakeColour(255, 255, 255)) << "the undeformed outline apart from them";
    for (int c = 0; c < 3; ++c)
      ExpectAt(loops[2 * e + 1]->points[c], model->Element(e).Node(c)->X(), model->Element(e).Node(c)->Y(),
               "undeformed");
  }

  // The outline's colour is a display setting of its own.
  s.m_undeformedColour = MakeColour(0, 200, 100);
  model->SetDisplaySettings(s);
  // The range found by PrepareResult(7) still stands, because a change of outline colour does not
  // touch the results. Drawing again is enough.
  dc.primitives.clear();
  model->DrawResult(7);
  EXPECT_EQ(dc.OfKind("loop")[1]->colour, MakeColour(0, 200, 100));
  EXPECT_EQ(dc.OfKind("loop")[0]->colour, kGrey);

  // Magnification 0 draws the undeformed shape.
  model->m_vectorScale = 0;
  dc.primitives.clear();
  model->DrawResult(2);
  for (const auto* t : dc.OfKind("triangle"))
    for (int c = 0; c < 3; ++c) EXPECT_EQ(t->points[c].x, std::round(t->points[c].x)) << "on the grid";
}

TEST_F(StructureDrawing, DrawnBoundsReachTheDeformedShapeOfAShownResult) {
  // The bounds are a row of five numbers: the lower left corner, the upper right corner and the
  // diagonal between them, for example 0, 0, 2, 1 and 2.236 for the plain plate.
  const auto expectBounds = [](const CMatrix& b, double x0, double y0, double x1, double y1, const char* what) {
    EXPECT_DOUBLE_EQ(b.At(0), x0) << what;
    EXPECT_DOUBLE_EQ(b.At(1), y0) << what;
    EXPECT_DOUBLE_EQ(b.At(2), x1) << what;
    EXPECT_DOUBLE_EQ(b.At(3), y1) << what;
    EXPECT_DOUBLE_EQ(b.At(4), std::hypot(x1 - x0, y1 - y0)) << what;
  };
  // With no displacement there is nothing to divide by, and the answer is 0 rather than an
  // infinite factor.
  EXPECT_EQ(model->AutomaticMagnification(), 0.0) << "nothing moved";
  NodeAt(2, 1).m_values = CMatrix::Point(0.01, 0.005);
  NodeAt(0, 0).m_values = CMatrix::Point(0, -0.002);
  model->m_vectorScale = 100;
  expectBounds(model->DrawnBounds(1), 0, 0, 2, 1, "before a calculation: the model");
  model->m_calculated = 1;
  expectBounds(model->DrawnBounds(0), 0, 0, 2, 1, "the plain model");
  // At magnification 100 the corner (2, 1) moves by (1, 0.5) to (3, 1.5) and the origin by -0.2 in
  // y. The bounds take in both shapes, so the left edge stays at 0.
  expectBounds(model->DrawnBounds(7), 0, -0.2, 3, 1.5, "the model and its deformed shape");
  // The largest displacement, |(0.01, 0.005)|, at a tenth of the size 2,
  // to three digits: 17.888... shown and read back as 17.9.
  EXPECT_EQ(model->AutomaticMagnification(), 17.9);
  model->ChooseMagnification();
  EXPECT_DOUBLE_EQ(model->m_vectorScale, model->AutomaticMagnification());
  // Once a value has been typed, ChooseMagnification leaves it alone, although the displacements
  // would still give 17.9.
  model->SetTypedMagnification(7);
  model->ChooseMagnification();
  EXPECT_EQ(model->m_vectorScale, 7.0) << "a typed magnification wins";
}

TEST_F(StructureDrawing, LegendTitlesOfTheKinds) {
  model->DrawLegendTitle(1);
  EXPECT_TRUE(dc.primitives.empty()) << "nothing before a calculation";
  model->m_calculated = 1;
  // The maximum comes first in this call. The value text that follows the title is this maximum,
  // and the colour fields run from red at the front to blue at the back.
  model->SetResultRange(10, -10);
  const char* titles[] = {"---", "ABSOLUTE DISPLACEMENT", "STRESS-X", "STRESS-Y", "STRESS-XY", "MAX PRINCIPAL STRESS",
                          "MIN PRINCIPAL STRESS", "STRESS-VON MISES", "---"};
  // Kinds 1 to 7 have a title. The loop goes one step past both ends, where 0 and 8 must give the
  // dashes instead of reading outside the titles.
  for (int kind = 0; kind <= 8; ++kind) {
    dc.primitives.clear();
    model->DrawLegendTitle(kind);
    const auto texts = dc.OfKind("text");
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts[0]->text, titles[kind]);
    EXPECT_EQ(texts[1]->text, "10");
    EXPECT_EQ(dc.OfKind("quad").front()->colour, MakeColour(255, 0, 0));
    EXPECT_EQ(dc.OfKind("quad").back()->colour, MakeColour(0, 0, 255));
    EXPECT_DOUBLE_EQ(texts[0]->transform[0], 0.1) << "squeezed to a tenth in x";
  }
}
