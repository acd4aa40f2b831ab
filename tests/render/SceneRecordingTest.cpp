// The recorded drawing of a pass: its groups and tiles, and what a frame
// leaves out (tiles outside the window, element edges and arrows closer
// than a few pixels). No GL context is needed for these.
#include <gtest/gtest.h>

#include "AnalysisFlow.h"
#include "AppState.h"
#include "MeshGenerator.h"
#include "SceneRecording.h"
#include "ViewMath.h"

namespace {

class SceneRecording : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildModel(flow, RectangleMesh(n, n, 1.0, 1.0));
    CSceneRecorder dc(recording);
    CDrawContextScope scope(dc);
    flow.DrawModel(CDrawSwitches{});
  }
  // The plan at a zoom of the fitted unit square in a window of 800 x 800.
  CSceneRecording::CPlan PlanAt(double zoom, double minSpacing = 4) {
    camera.FitToModel(flow.ModelBounds());
    camera.m_zoom = static_cast<float>(zoom);
    const CMat4 mvp = ViewProjection(800, 800) * CCamera::EyeTransform() * camera.ModelTransform();
    return recording.Plan(mvp, viewport, minSpacing);
  }
  const CSceneRecording::CGroup* Group(CSceneRecording::Kind kind, DrawLayer layer) {
    for (const auto& g : recording.Groups())
      if (g.kind == kind && g.layer == layer) return &g;
    return nullptr;
  }
  size_t Index(const CSceneRecording::CGroup* g) { return g - recording.Groups().data(); }

  static constexpr int n = 300;  // 180k elements
  CAnalysisFlow flow;
  CSceneRecording recording;
  CCamera camera;
  int viewport[4] = {0, 0, 800, 800};
};

}  // namespace

TEST_F(SceneRecording, GroupsAndTilesHoldEveryPrimitiveOnce) {
  const auto* fill = Group(CSceneRecording::Kind::Triangles, DrawLayer::Model);
  const auto* edges = Group(CSceneRecording::Kind::TriangleEdges, DrawLayer::ElementEdges);
  const auto* nodes = Group(CSceneRecording::Kind::Points, DrawLayer::Model);
  ASSERT_TRUE(fill && edges && nodes);
  EXPECT_EQ(fill->Count(), static_cast<size_t>(flow.ElementCount()));
  // An element's edges are the outline of its triangle, by reference.
  EXPECT_EQ(edges->Count(), static_cast<size_t>(flow.ElementCount()));
  EXPECT_TRUE(edges->vertices.empty());
  for (size_t i = 0; i < edges->Count(); i += 997) EXPECT_EQ(fill->names[edges->triangles[i]], edges->names[i]);
  EXPECT_EQ(nodes->Count(), static_cast<size_t>(flow.NodeCount()));
  EXPECT_GT(recording.Tiles().size(), 1u);
  EXPECT_EQ(fill->tileStart.back(), fill->Count());
  // Every element's name is there once, whatever tile it went to.
  std::vector<int> names = fill->names, ids;
  for (int i = 0; i < flow.ElementCount(); ++i) ids.push_back(flow.Element(i).m_id);
  std::sort(names.begin(), names.end());
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(names, ids);
  // The groups are drawn triangles first, then lines, then points.
  EXPECT_LT(Index(fill), Index(edges));
  EXPECT_LT(Index(edges), Index(nodes));
}

TEST_F(SceneRecording, DenseEdgesAreLeftOutUntilZoomedIn) {
  const auto* edges = Group(CSceneRecording::Kind::TriangleEdges, DrawLayer::ElementEdges);
  const auto* fill = Group(CSceneRecording::Kind::Triangles, DrawLayer::Model);
  struct Case {
    double zoom;
    bool edgesShown;
  };
  // Fitted, 300 cells span about 680 pixels: edges 2 pixels long.
  for (Case c : {Case{1, false}, Case{1.5, false}, Case{3, true}, Case{20, true}}) {
    const auto plan = PlanAt(c.zoom);
    size_t visible = 0, edgeTiles = 0;
    for (size_t t = 0; t < recording.Tiles().size(); ++t) {
      visible += plan.tileVisible[t];
      edgeTiles += plan.step[Index(edges)][t] == 1;
      EXPECT_EQ(plan.step[Index(fill)][t], plan.tileVisible[t]) << "the fill is never thinned";
    }
    EXPECT_EQ(edgeTiles > 0, c.edgesShown) << "zoom " << c.zoom;
    if (c.edgesShown) {
      EXPECT_EQ(edgeTiles, visible) << "zoom " << c.zoom;
    }
    if (c.zoom >= 20) {
      EXPECT_LT(visible, recording.Tiles().size() / 4) << "tiles outside the window are left out";
    }
  }
  // Without a minimum spacing everything is drawn.
  const auto plan = PlanAt(1, 0);
  for (size_t t = 0; t < recording.Tiles().size(); ++t) EXPECT_EQ(plan.step[Index(edges)][t], 1u);
}

TEST_F(SceneRecording, DenseNodesAreThinnedUntilTheyNoLongerCoverTheModel) {
  // Node points of 5 pixels, 2.3 pixels apart when fitted: every k-th is
  // drawn, so that those drawn lie twice their size (10 pixels) apart on
  // average and cover at most a quarter of the model; zoomed in to 10
  // pixels apart, every one.
  const auto* nodes = Group(CSceneRecording::Kind::Points, DrawLayer::Model);
  auto largestStep = [&](double zoom) {
    const auto plan = PlanAt(zoom);
    uint32_t largest = 0;
    for (size_t t = 0; t < recording.Tiles().size(); ++t) largest = std::max(largest, plan.step[Index(nodes)][t]);
    return largest;
  };
  const double apart = 680.0 / n;
  const uint32_t fitted = largestStep(1);
  EXPECT_GE(fitted * apart * apart, 100.0) << fitted;
  EXPECT_LE(fitted, 2 * 100.0 / (apart * apart)) << "not thinner than needed";
  EXPECT_GT(largestStep(2), 1u);
  EXPECT_EQ(largestStep(10.0 / apart), 1u);
}

TEST_F(SceneRecording, DenseArrowsAreThinnedNotLeftOut) {
  for (int i = 0; i < flow.NodeCount(); ++i) flow.Node(i).m_values.At(0) = flow.Node(i).X();
  flow.m_calculated = 1;
  flow.PrepareResult(1);
  {
    CSceneRecorder dc(recording);
    CDrawContextScope scope(dc);
    flow.DrawResult(1);
  }
  const auto* arrows = Group(CSceneRecording::Kind::Arrows, DrawLayer::ResultArrows);
  ASSERT_TRUE(arrows);
  EXPECT_EQ(arrows->Count(), static_cast<size_t>(flow.ElementCount()));
  uint32_t fitted = 0, zoomed = 1000;
  auto plan = PlanAt(1);
  for (size_t t = 0; t < recording.Tiles().size(); ++t) fitted = std::max(fitted, plan.step[Index(arrows)][t]);
  plan = PlanAt(40);
  for (size_t t = 0; t < recording.Tiles().size(); ++t)
    if (plan.tileVisible[t]) zoomed = std::min(zoomed, plan.step[Index(arrows)][t]);
  EXPECT_GT(fitted, 10u) << "every so many arrows from afar";
  EXPECT_EQ(zoomed, 1u) << "all of them close up";
}

TEST(SceneRecorder, TransformsPrimitivesAndTurnsTubesIntoSegments) {
  CSceneRecording recording;
  {
    CSceneRecorder dc(recording);
    dc.LoadName(7);
    dc.PushMatrix();
    dc.Translate(1, 2, 0);
    dc.Point({0.5, 0, 0});
    dc.Tube(0.1, 2.0);
    dc.Text({0, 0, 0}, DrawFont::Helvetica18, "V");
    dc.PopMatrix();
    dc.Point({0, 0, 0});
  }
  ASSERT_EQ(recording.Groups().size(), 2u);
  const auto& lines = recording.Groups()[0];
  const auto& points = recording.Groups()[1];
  ASSERT_EQ(points.Count(), 2u);
  std::vector<float> xs = {points.vertices[0].x, points.vertices[1].x};
  std::sort(xs.begin(), xs.end());
  EXPECT_FLOAT_EQ(xs[0], 0);
  EXPECT_FLOAT_EQ(xs[1], 1.5);
  // Three rings of 12 segments and 12 lines of two between them, running
  // from (0, 1) to (0, 1 - length) of the translated frame.
  EXPECT_EQ(lines.Count(), 60u);
  float lowest = 1e9f, highest = -1e9f;
  for (const auto& v : lines.vertices) lowest = std::min(lowest, v.y), highest = std::max(highest, v.y);
  EXPECT_NEAR(highest, 3.0, 1e-6);
  EXPECT_NEAR(lowest, 1.0, 1e-6);
  EXPECT_EQ(lines.names[0], 7);
  ASSERT_EQ(recording.Items().size(), 1u);
  EXPECT_EQ(recording.Items()[0].text, "V");
  EXPECT_EQ(recording.Items()[0].matrix.m[12], 1.0) << "the item keeps its transformation";
}

TEST(SceneRecorder, AnOutlineRightAfterItsTriangleCountsAsEdges) {
  // As a mode that draws its own elements does: a triangle, then its outline
  // under the same name (edges), then another outline (an undeformed shape).
  CSceneRecording recording;
  {
    CSceneRecorder dc(recording);
    const CDrawPoint t[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, other[3] = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};
    const int colours[3] = {1, 2, 3};
    dc.LoadName(5);
    dc.Triangle(t, colours);
    dc.LineLoop(t, 3);
    dc.LineLoop(other, 3);
    dc.LoadName(6);
    dc.LineLoop(t, 3);  // another name: not this triangle's edges
  }
  size_t outlines = 0, segments = 0;
  for (const auto& g : recording.Groups()) {
    if (g.kind == CSceneRecording::Kind::TriangleEdges) {
      outlines += g.Count();
      EXPECT_EQ(g.layer, DrawLayer::ElementEdges);
    }
    if (g.kind == CSceneRecording::Kind::Lines) segments += g.Count();
  }
  EXPECT_EQ(outlines, 1u);
  EXPECT_EQ(segments, 6u);
}

namespace {

// A label of 10 characters (100 pixels without GLUT) at the window point,
// naming the horizontal run of the given length in pixels beside it; the
// pass's coordinates are the window's pixels.
struct CLabelCase {
  std::string text = "0123456789";
  std::vector<CDrawPoint> run;
  CLabel Label(double x, double y, double runLength) {
    run = {{x - runLength / 2, y, 0}, {x + runLength / 2, y, 0}};
    return {CMat4::Identity(), {x, y, 0}, run.data(), 2, DrawFont::Helvetica18, &text};
  }
};

// Window pixels (800 x 600) as clip space.
CMat4 PixelsToClip() { return CMat4::Translation(-1, -1, 0) * CMat4::Scaling(2.0 / 800, 2.0 / 600, 1); }

}  // namespace

TEST(LabelPlacement, InsideTheViewApartAndOnlyWhereTheLinesAreLongEnough) {
  const int viewport[4] = {0, 0, 800, 600};
  CLabelCase a, b, c, d, e, f;
  const std::vector<CLabel> labels = {
      a.Label(300, 300, 400),  // room: where the model put it
      b.Label(320, 300, 400),  // over the first: moved a line up
      c.Label(760, 100, 200),  // at the right edge: moved inside
      d.Label(300, 500, 60),   // lines shorter than the text: left out
      e.Label(1200, 300, 1000),  // its middle outside, 100 pixels of its lines in: there
      f.Label(300, 300, 400),  // over the first and the second: moved a line down
  };
  const auto places = PlaceLabels(labels, PixelsToClip(), viewport);
  ASSERT_EQ(places.size(), labels.size());
  EXPECT_TRUE(places[0].shown);
  EXPECT_FALSE(places[0].moved);
  EXPECT_DOUBLE_EQ(places[0].x0, 300);
  ASSERT_TRUE(places[1].shown && places[1].moved);
  EXPECT_NEAR(places[1].at.x, 320, 1e-9);
  EXPECT_GT(places[1].y0, places[0].y1 - 1e-9) << "above the first";
  ASSERT_TRUE(places[2].shown && places[2].moved);
  EXPECT_LE(places[2].x1, 800);
  EXPECT_NEAR(places[2].at.y, 100, 1e-9);
  EXPECT_FALSE(places[3].shown);
  ASSERT_TRUE(places[4].shown);
  EXPECT_NEAR(places[4].x0, 699, 1e-9) << "the visible lines run from 700 to 800; a pixel from the edge";
  ASSERT_TRUE(places[5].shown && places[5].moved);
  EXPECT_LT(places[5].y1, places[0].y0 + 1e-9) << "below the first";
  for (size_t i = 0; i < places.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (places[i].shown && places[j].shown)
        EXPECT_FALSE(places[i].x0 < places[j].x1 && places[j].x0 < places[i].x1 && places[i].y0 < places[j].y1 &&
                     places[j].y0 < places[i].y1)
            << i << " over " << j;

  // With room (the same labels far apart) none moves.
  CLabelCase g, h;
  const auto apart = PlaceLabels({g.Label(200, 100, 300), h.Label(500, 400, 300)}, PixelsToClip(), viewport);
  EXPECT_TRUE(apart[0].shown && !apart[0].moved);
  EXPECT_TRUE(apart[1].shown && !apart[1].moved);
}

TEST(LabelPlacement, ASelectedConditionsLabelKeepsThePlaceItWasGiven) {
  // Two conditions whose labels fall on one another: the second moves. The
  // second drawn again alone (selected, over the recording) goes to the
  // same place, not back to its own.
  const int viewport[4] = {0, 0, 800, 600};
  const std::vector<CDrawPoint> run = {{-200, 0, 0}, {200, 0, 0}};
  auto draw = [&](CDrawContext& dc, int name, double x) {
    dc.LoadName(name);
    dc.PushMatrix();
    dc.Translate(x, 300, 0);
    dc.Label({0, 0, 0}, DrawFont::Helvetica18, "0123456789", run.data(), 2);
    dc.PopMatrix();
  };
  CSceneRecording base, overlay;
  {
    CSceneRecorder dc(base);
    draw(dc, 1, 300);
    draw(dc, 2, 320);
  }
  {
    CSceneRecorder dc(overlay);
    dc.Colour(0x0000FF);
    draw(dc, 2, 320);
  }
  const CMat4 mvp = PixelsToClip();
  const auto basePlan = base.Plan(mvp, viewport, 8);
  ASSERT_TRUE(basePlan.itemMoved[1]);
  auto plan = overlay.Plan(mvp, viewport, 8);
  EXPECT_FALSE(plan.itemMoved[0]) << "alone it has room";
  overlay.AdoptLabels(plan, base, basePlan);
  EXPECT_TRUE(plan.itemMoved[0]);
  EXPECT_EQ(plan.itemAt[0].y, basePlan.itemAt[1].y);
}
