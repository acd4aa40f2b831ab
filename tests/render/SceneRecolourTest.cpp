// A selection change recolours the recording: the changed entities drawn
// again lend it their colours, as a recording anew would have them, or it
// refuses when they are drawn otherwise than recorded. No GL context is
// needed for these.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "AnalysisFlow.h"
#include "AppState.h"
#include "MeshGenerator.h"
#include "SceneRecording.h"

namespace {

// Records what draw emits into recording. The recorder and then the context scope are local, so
// the scope ends first and both are gone before the caller reads the recording. Pass finish as
// false for a partial drawing that only serves as the source of colours for Recolour.
void Record(CSceneRecording& recording, const std::function<void()>& draw, bool finish = true) {
  CSceneRecorder dc(recording, finish);
  CDrawContextScope scope(dc);
  draw();
}

// Compares two recordings index by index, so groups, vertices and items must come in the same
// order to count as equal. Only colours and counts are looked at; a moved vertex or a group of
// another kind goes unnoticed. The sizes are compared before any indexing into b, which keeps the
// loops in range.
bool SameColours(const CSceneRecording& a, const CSceneRecording& b) {
  if (a.Groups().size() != b.Groups().size() || a.Items().size() != b.Items().size()) return false;
  for (size_t k = 0; k < a.Groups().size(); ++k) {
    const auto &ga = a.Groups()[k], &gb = b.Groups()[k];
    if (ga.vertices.size() != gb.vertices.size() || ga.colours != gb.colours) return false;
    for (size_t i = 0; i < ga.vertices.size(); ++i)
      if (std::memcmp(ga.vertices[i].rgba, gb.vertices[i].rgba, 4) != 0) return false;
  }
  for (size_t i = 0; i < a.Items().size(); ++i)
    if (a.Items()[i].colour != b.Items()[i].colour) return false;
  return true;
}

}  // namespace

TEST(SceneRecolour, GivesTheColoursThatARecordingAnewHas) {
  CAnalysisFlow flow;
  BuildModel(flow, RectangleMesh(12, 12, 1.0, 1.0));
  // Index 5 is one of 2, 5, 8 and so on, so the loop over the nodes below selects this node as
  // well.
  flow.Node(5).m_observation = 1;  // a sphere item of its own colour
  CSceneRecording base, fresh, drawn;
  Record(base, [&] { flow.DrawModel(CDrawSwitches{}); });
  // Every third node, element and line changes, the observed node too.
  std::vector<std::function<void()>> changed;
  const CDisplaySettings s = flow.GetDisplaySettings();
  for (int i = 0; i < flow.ElementCount(); i += 3) {
    flow.Element(i).m_selected = 1;
    // i is captured by value because the drawing runs only after the loop has ended; flow and s
    // outlive the list and may be references.
    changed.push_back([&, i] { flow.Element(i).Draw(s); });
  }
  for (int i = 2; i < flow.NodeCount(); i += 3) {
    flow.Node(i).m_selected = 1;
    changed.push_back([&, i] { flow.Node(i).Draw(s); });
  }
  for (size_t i = 0; i < flow.m_lines.size(); i += 3) {
    flow.m_lines[i].m_selected = 1;
    changed.push_back([&, i] { flow.m_lines[i].Draw(s); });
  }
  // Draws the changed entities alone, after all selection flags are set and in the order elements,
  // nodes, lines.
  Record(drawn, [&] { for (const auto& draw : changed) draw(); }, false);
  Record(fresh, [&] { flow.DrawModel(CDrawSwitches{}); });
  // Without this check the test would also pass if selecting changed no colour and Recolour did
  // nothing.
  ASSERT_FALSE(SameColours(base, fresh));
  // Entities are recorded under their m_id, so the limit given to Recolour must cover the largest
  // id among nodes, elements and lines together.
  int maxId = 0;
  for (int i = 0; i < flow.NodeCount(); ++i) maxId = std::max(maxId, flow.Node(i).m_id);
  for (int i = 0; i < flow.ElementCount(); ++i) maxId = std::max(maxId, flow.Element(i).m_id);
  for (const auto& line : flow.m_lines) maxId = std::max(maxId, line.m_id);
  ASSERT_TRUE(base.Recolour(drawn, maxId));
  EXPECT_TRUE(SameColours(base, fresh));
}

TEST(SceneRecolour, RefusesEntitiesDrawnOtherwiseThanRecorded) {
  const CDrawPoint t[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // The lowest byte of a colour is red and the third is blue: 0xFF is pure red, 0xFF0000 pure
  // blue.
  const int red[3] = {0xFF, 0xFF, 0xFF}, blue[3] = {0xFF0000, 0xFF0000, 0xFF0000}, mixed[3] = {0xFF, 0xFF, 0xFF0000};
  // Recorded: element 1 (a triangle and its outline) and node 2 (a point).
  auto recorded = [&](CDrawContext& dc) {
    dc.LoadName(1);
    dc.Triangle(t, red);
    dc.LineLoop(t, 3);
    dc.LoadName(2);
    dc.PointSize(5);
    dc.Point({1, 1, 0});
  };
  struct CCase {
    const char* what;
    std::function<void(CDrawContext&)> draw;
    // The limit handed to Recolour. It is 2 in each case, the largest name recorded, so name 3 in
    // the last case lies beyond it.
    int maxName;
  };
  const CCase cases[] = {
      {"the element without its outline", [&](CDrawContext& dc) { dc.LoadName(1), dc.Triangle(t, blue); }, 2},
      {"the element twice",
       [&](CDrawContext& dc) {
         dc.LoadName(1), dc.Triangle(t, blue), dc.LineLoop(t, 3);
         dc.Triangle(t, blue);
       },
       2},
      {"a triangle of several colours",
       [&](CDrawContext& dc) { dc.LoadName(1), dc.Triangle(t, mixed), dc.LineLoop(t, 3); }, 2},
      {"the node of another size", [&](CDrawContext& dc) { dc.LoadName(2), dc.PointSize(7), dc.Point({1, 1, 0}); }, 2},
      {"the node as a text",
       [&](CDrawContext& dc) { dc.LoadName(2), dc.Text({1, 1, 0}, DrawFont::Helvetica12, "2"); }, 2},
      {"a name the recording cannot know", [&](CDrawContext& dc) { dc.LoadName(3), dc.Point({1, 1, 0}); }, 2},
  };
  for (const CCase& c : cases) {
    // Each case gets its own pair of recordings, so nothing an earlier attempt did can influence
    // the next. The inner blocks end the recorders before Recolour is called.
    CSceneRecording base, drawn;
    {
      CSceneRecorder dc(base);
      recorded(dc);
    }
    {
      CSceneRecorder dc(drawn, false);
      c.draw(dc);
    }
    EXPECT_FALSE(base.Recolour(drawn, c.maxName)) << c.what;
  }
  // Drawn alike, the same entities recolour.
  CSceneRecording base, drawn;
  {
    CSceneRecorder dc(base);
    recorded(dc);
  }
  {
    CSceneRecorder dc(drawn, false);
    dc.LoadName(1), dc.Triangle(t, blue), dc.LineLoop(t, 3);
  }
  ASSERT_TRUE(base.Recolour(drawn, 2));
  // Byte 2 is blue: it was 0 in the recorded 0xFF and becomes 0xFF from 0xFF0000. Node 2 was not
  // drawn again, which is no reason to refuse.
  EXPECT_EQ(base.Fill().vertices[0].rgba[2], 0xFF);
}
