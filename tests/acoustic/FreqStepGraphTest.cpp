// The frequency-step result dialog's computations: curve, level and
// difference, scaling to pixels, read-out point and listing.
#include <gtest/gtest.h>

#include <cmath>

#include "AcousticFixtures.h"
#include "FreqStepGraph.h"
#include "ScriptedInterface.h"

namespace {

// Two observation points (ids of the duct's marked nodes) at 100, 130,
// 160, 190 Hz with the pressures 1e-9 and -3e-9 times the frequency.
struct CGraphFixture {
  CScriptedInterface ui;
  std::unique_ptr<CAnalysisAcoustic> model = ThreeConditionDuct();
  CFreqStepGraph graph;

  CGraphFixture() {
    graph.SetObservationPoints(*model);
    const auto& points = graph.Points();
    graph.m_table.Resize(8, 3);
    for (int s = 0; s < 4; ++s)
      for (int k = 0; k < 2; ++k) {
        const double f = 100 + 30 * s;
        graph.m_table.At(2 * s + k, 0) = points[k].id;
        graph.m_table.At(2 * s + k, 1) = f;
        graph.m_table.At(2 * s + k, 2) = (k == 0 ? 1e-9 : -3e-9) * f;
      }
    graph.m_refPressure = 2e-7;
  }
};

}  // namespace

TEST(FreqStepGraph, ObservationPointsAndNodeInfo) {
  CGraphFixture fx;
  const auto& points = fx.graph.Points();
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].name, "入口側");
  EXPECT_EQ(points[1].name, "出口側");
  EXPECT_EQ(fx.graph.NodeInfo(0), "座標値(150 , 50)");
  EXPECT_EQ(fx.graph.NodeInfo(2), "");
  EXPECT_EQ(fx.graph.NodeInfo(-1), "");
}

TEST(FreqStepGraph, CurveLevelAndDifference) {
  CGraphFixture fx;
  CFreqStepGraph& g = fx.graph;
  g.BuildGraphData(1, 0);
  ASSERT_EQ(g.GraphData().Rows(), 4);
  EXPECT_EQ(g.GraphData().At(3, 0), 190);
  EXPECT_EQ(g.GraphData().At(3, 1), -3e-9 * 190);

  g.m_differenceSwitch = 1;
  g.BuildGraphData(0, 0);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(g.GraphData().At(r, 1), 0.0) << "a point minus itself";
  g.BuildGraphData(0, 1);
  EXPECT_DOUBLE_EQ(g.GraphData().At(0, 1), 4e-7);

  // Levels: |p| <= p0 = 2e-7 plots as 0 (point 0 reaches 1.9e-7 at most).
  g.m_differenceSwitch = 0;
  g.m_levelSwitch = 1;
  g.BuildGraphData(0, 0);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(g.GraphData().At(r, 1), 0.0);
  g.BuildGraphData(1, 0);
  EXPECT_DOUBLE_EQ(g.GraphData().At(0, 1), 20 * std::log10(1.5));
  EXPECT_DOUBLE_EQ(g.GraphData().At(3, 1), 20 * std::log10(5.7e-7 / 2e-7));

  // No selected entry in a combo: nothing to show.
  g.BuildGraphData(-1, 0);
  EXPECT_EQ(g.GraphData().Rows(), 0);
  g.m_differenceSwitch = 1;
  g.BuildGraphData(0, -1);
  EXPECT_EQ(g.GraphData().Rows(), 0);
  EXPECT_FALSE(g.Scale(400, 300));
}

TEST(FreqStepGraph, ScalingAndReadOut) {
  CGraphFixture fx;
  CFreqStepGraph& g = fx.graph;
  g.BuildGraphData(0, 0);  // 1e-7 ... 1.9e-7 over 100 ... 190 Hz
  ASSERT_TRUE(g.Scale(400, 300));
  EXPECT_EQ(g.PixelX(100), 20) << "5 % of the width";
  EXPECT_EQ(g.PixelX(190), 380) << "95 %";
  EXPECT_NEAR(g.PixelY(1e-7), 255, 1) << "the minimum at 85 % of the height";
  EXPECT_NEAR(g.PixelY(1.9e-7), 45, 1) << "the maximum at 15 %";

  CReadOut at0 = g.ReadOut(0);
  EXPECT_EQ(at0.frequency, 100) << "row 0: its frequency exceeds that of pixel 0";
  EXPECT_DOUBLE_EQ(at0.value, 1e-7);
  EXPECT_EQ(at0.px, 20);
  EXPECT_EQ(at0.frequencyText, "100");
  EXPECT_EQ(at0.valueText, "1e-07");

  CReadOut middle = g.ReadOut(500);  // pixel 200: 150 Hz, the next row is 160
  EXPECT_EQ(middle.frequency, 160);

  CReadOut end = g.ReadOut(1000);  // pixel 400, beyond the last row at 95 %
  EXPECT_EQ(end.value, 0.0);
  EXPECT_DOUBLE_EQ(end.frequency, 195);
  EXPECT_EQ(end.px, 400);

  EXPECT_EQ(g.DataListing(), "100\t1e-07\r\n130\t1.3e-07\r\n160\t1.6e-07\r\n190\t1.9e-07\r\n");
}

TEST(FreqStepGraph, CurveWithoutSpanIsDrawnInTheMiddle) {
  CGraphFixture fx;
  CFreqStepGraph& g = fx.graph;
  g.m_differenceSwitch = 1;
  g.BuildGraphData(1, 1);  // all zero
  ASSERT_TRUE(g.Scale(400, 300));
  EXPECT_EQ(g.PixelY(0.0), 150);
  EXPECT_EQ(g.PixelX(100), 20);

  // A table of one frequency: the single row is the read-out point.
  g.m_table.Resize(1, 3);
  g.m_table.At(0, 0) = g.Points()[0].id;
  g.m_table.At(0, 1) = 440;
  g.m_table.At(0, 2) = 5e-8;
  g.m_differenceSwitch = 0;
  g.BuildGraphData(0, 0);
  ASSERT_TRUE(g.Scale(401, 300));
  EXPECT_EQ(g.PixelX(440), 200);
  EXPECT_EQ(g.PixelY(5e-8), 150);
  CReadOut r = g.ReadOut(700);
  EXPECT_EQ(r.frequency, 440);
  EXPECT_EQ(r.value, 5e-8);
  EXPECT_EQ(g.DataListing(), "440\t5e-08\r\n");
}
