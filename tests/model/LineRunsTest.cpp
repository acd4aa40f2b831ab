// Runs of consecutive outline lines carrying one condition: one label each.
#include <gtest/gtest.h>

#include "AnalysisFlow.h"
#include "LineRuns.h"
#include "MeshGenerator.h"
#include "TestModels.h"

namespace {

// A 2 x 2 square of 2 x 2 cells; the outline runs counter-clockwise from
// (0, 0): lines 0-1 below, 2-3 right, 4-5 above, 6-7 left.
std::unique_ptr<CAnalysisFlow> Square() { return FlowModel(RectangleMesh(2, 2, 2.0, 2.0)); }

// Keeps only the line numbers of each run, in the order the run passes them, so a case can be
// compared with plain nested lists.
std::vector<std::vector<int>> Runs(const CAnalysis& a, int id) {
  std::vector<std::vector<int>> lines;
  for (const CLineRun& r : CarryingLineRuns(a, id)) lines.push_back(r.lines);
  return lines;
}

}  // namespace

TEST(LineRuns, ConsecutiveLinesMakeOneRunWrappingRoundTheContour) {
  auto a = Square();
  ASSERT_EQ(a->LineCount(), 8);
  ASSERT_EQ(a->Line(0).m_start.At(0), 0.0);
  ASSERT_EQ(a->Line(0).m_start.At(1), 0.0);
  struct Case {
    std::vector<int> carrying;
    std::vector<std::vector<int>> runs;
    double middle[2];
    const char* what;
  };
  const Case cases[] = {
      {{2, 3}, {{2, 3}}, {2, 1}, "one side"},
      {{0, 1, 2, 3}, {{0, 1, 2, 3}}, {2, 0}, "two sides round a corner"},
      {{0, 1, 4, 5}, {{0, 1}, {4, 5}}, {1, 0}, "two opposite sides"},
      {{6, 7, 0, 1}, {{6, 7, 0, 1}}, {0, 0}, "round the contour's first point"},
      {{0, 1, 2, 3, 4, 5, 6, 7}, {{0, 1, 2, 3, 4, 5, 6, 7}}, {2, 2}, "the whole contour"},
      {{4}, {{4}}, {1.5, 2}, "one line: its midpoint"},
  };
  for (const Case& c : cases) {
    // All cases share one model, so ids of the case before are cleared first.
    for (int i = 0; i < a->LineCount(); ++i) a->Line(i).m_bcId = 0;
    for (int i : c.carrying) a->Line(i).m_bcId = 7;
    EXPECT_EQ(Runs(*a, 7), c.runs) << c.what;
    const auto runs = CarryingLineRuns(*a, 7);
    double middle[3];
    RunMiddle(*a, runs.front(), middle);
    EXPECT_NEAR(middle[0], c.middle[0], 1e-12) << c.what;
    EXPECT_NEAR(middle[1], c.middle[1], 1e-12) << c.what;
  }
}

TEST(LineRuns, ContoursAndOtherConditionsSplitRuns) {
  auto a = Square();
  // Two squares: their outlines are joined by an invisible line.
  a->CreateOutline({{0, 0}, {1, 0}, {1, 1}, {0, 0}, {3, 0}, {4, 0}, {4, 1}, {3, 0}});
  ASSERT_FALSE(a->Line(3).m_visible);
  for (int i = 0; i < a->LineCount(); ++i) a->Line(i).m_bcId = 5;
  EXPECT_EQ(Runs(*a, 5), (std::vector<std::vector<int>>{{0, 1, 2}, {4, 5, 6}}));
  a->Line(5).m_bcId = 6;
  EXPECT_EQ(Runs(*a, 5), (std::vector<std::vector<int>>{{0, 1, 2}, {6, 4}}))
      << "the second contour's last line goes on with its first";
  // A line between two lines of another condition still makes a run of its own.
  EXPECT_EQ(Runs(*a, 6), (std::vector<std::vector<int>>{{5}}));
  EXPECT_TRUE(Runs(*a, 9).empty());
}
