#include <gtest/gtest.h>

#include <cmath>

#include "HeatFixtures.h"
#include "MeshGenerator.h"
#include "ResultSampler.h"
#include "ScriptedInterface.h"

namespace {

// A slab 2 x 0.5 of conductivity 50, held at 100 on the left and 0 on the
// right: T = 100 - 50 x exactly, and the flux q = -k dT/dx = 2500 in every
// element.
std::unique_ptr<CAnalysisHeat> Slab() {
  auto heat = HeatModel(RectangleMesh(8, 2, 2.0, 0.5));
  GiveConductivity(*heat, 50.0);
  TemperatureOn(*heat, 100.0, [](double x, double) { return x == 0.0; });
  TemperatureOn(*heat, 0.0, [](double x, double) { return x == 2.0; });
  heat->Calculate();
  return heat;
}

int FieldNamed(const CResultSampler& s, const std::string& name) {
  for (size_t f = 0; f < s.Fields().size(); ++f)
    if (s.Fields()[f].name == name) return static_cast<int>(f);
  ADD_FAILURE() << "no field " << name;
  return 0;
}

}  // namespace

// Points on element edges and corners of the regular grid, and inside: the
// exact linear field, and the element's own flux, on both sides of an edge.
TEST(ResultSampler, OnCornersEdgesAndInsideTheValueIsTheFieldThere) {
  CScriptedInterface ui;
  auto heat = Slab();
  ASSERT_EQ(heat->m_calculated, 1);
  const CResultSampler sampler(*heat);
  const int t = FieldNamed(sampler, "temperature"), qx = FieldNamed(sampler, "heat flux x");
  const double points[][2] = {{0, 0}, {0.25, 0.25}, {0.5, 0.125}, {0.6, 0.3}, {1.0, 0.0}, {2.0, 0.5}, {1.3, 0.25}};
  for (const auto& p : points) {
    const int e = sampler.ElementAt(p[0], p[1]);
    ASSERT_GE(e, 0) << p[0] << ", " << p[1];
    const std::vector<double> v = sampler.ValuesAt(e, p[0], p[1]);
    EXPECT_NEAR(v[t], 100.0 - 50.0 * p[0], 1e-9) << p[0] << ", " << p[1];
    EXPECT_NEAR(v[qx], 2500.0, 1e-6);
  }
  EXPECT_EQ(sampler.ElementAt(2.0001, 0.25), -1);
  EXPECT_EQ(sampler.ElementAt(-1e-6, 0.25), -1);
}

// Along a line the samples are evenly apart, ends included; beyond the
// model they are NaN. Over all elements the integral of T is the area times
// the mean temperature 50, and the flux integrates to k ΔT / L times the area.
TEST(ResultSampler, AlongALineAndOverTheElements) {
  CScriptedInterface ui;
  auto heat = Slab();
  const CResultSampler sampler(*heat);
  const CLineSamples line = SampleLine(sampler, -0.5, 0.2, 2.0, 0.2, 6);
  ASSERT_EQ(line.rows.size(), 6u);
  EXPECT_EQ(line.columns[0], "distance");
  const int t = 3 + FieldNamed(sampler, "temperature");
  EXPECT_TRUE(std::isnan(line.rows[0][t])) << "x = -0.5 lies outside";
  for (size_t r = 1; r < line.rows.size(); ++r) {
    EXPECT_NEAR(line.rows[r][0], 0.5 * r, 1e-12);
    EXPECT_NEAR(line.rows[r][t], 100.0 - 50.0 * line.rows[r][1], 1e-9);
  }
  std::vector<int> all(heat->ElementCount());
  for (int e = 0; e < heat->ElementCount(); ++e) all[e] = e;
  const auto integrals = IntegrateElements(sampler, all);
  const CElementIntegral& T = integrals[FieldNamed(sampler, "temperature")];
  EXPECT_NEAR(T.area, 1.0, 1e-12);
  EXPECT_NEAR(T.integral, 50.0, 1e-9);
  EXPECT_NEAR(T.mean, 50.0, 1e-9);
  EXPECT_NEAR(T.maximum, 100.0 - 50.0 * 0.25 / 3, 1e-9) << "element means: the first column's";
  const CElementIntegral& q = integrals[FieldNamed(sampler, "heat flux x")];
  EXPECT_NEAR(q.integral, 50.0 * 100.0 / 2.0 * 1.0, 1e-6);
}
