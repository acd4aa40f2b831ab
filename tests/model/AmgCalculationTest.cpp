// Every mode's calculation with the multigrid solver: the same node results
// as the direct solver, an unconverged solve reported and never stored, and
// the automatic choice said in the finishing message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "AnalysisHeat.h"
#include "AnalysisStructure.h"
#include "AppState.h"
#include "ExampleModels.h"
#include "Format.h"
#include "MeshGenerator.h"
#include "Messages.h"
#include "ModeRegistry.h"
#include "ScriptedInterface.h"
#include "SolverSettingsScope.h"

namespace {

// A finer structural plate than the example's: held on its left side, a
// downward force on its right side, with two materials side by side.
void BuildFinePlate(CAnalysis& analysis) {
  // The cast is unchecked: this builder is only valid for a mode 0 analysis, the mode Models()
  // pairs it with.
  auto& plate = static_cast<CAnalysisStructure&>(analysis);
  BuildModel(plate, RectangleMesh(60, 30, 200.0, 100.0));
  const int steel = plate.AddMaterial("鋼", 2.05e5, 0.3, 7.85e-9, 0, "");
  const int aluminium = plate.AddMaterial("アルミ", 7.0e4, 0.33, 2.7e-9, 0, "");
  const int thickness = plate.AddThickness("t", 10.0);
  plate.SetSelection(2, 1);
  plate.AssignThickness(thickness);
  // Each pass rewrites every element's selection, so the two passes split the plate with no
  // element left out or taken twice. A first node at x = 90 is selected in the steel pass; one at
  // x = 100 gives false == false in the second pass and becomes aluminium.
  for (int left : {1, 0}) {
    for (int i = 0; i < plate.ElementCount(); ++i)
      plate.Element(i).m_selected = (plate.Element(i).Node(0)->X() < 100.0) == (left == 1);
    plate.AssignMaterial(left ? steel : aluminium);
  }
  const int support = plate.AddConstraintBC(1, 1, 0, CMatrix::Point(0.0, 0.0));
  const int load = plate.AddLoadBC(CMatrix::Point(0.0, -1000.0), "");
  // The comparisons are exact, so they depend on the mesh placing its outer nodes at precisely 0
  // and 200.
  AttachToLines(plate, support, [](double x, double) { return x == 0.0; });
  AttachToLines(plate, load, [](double x, double) { return x == 200.0; });
}

// A finer heated square: temperature on the left, convection elsewhere,
// generation everywhere.
void BuildFineHeat(CAnalysis& analysis) {
  auto& heat = static_cast<CAnalysisHeat&>(analysis);
  BuildModel(heat, RectangleMesh(70, 50, 1.4, 1.0));
  const int air = heat.AddConvectionBC(CMatrix::Point(20, 10));
  const int base = heat.AddTemperatureBC(1, 0, 0, CMatrix::Point(0, 0));
  // Accepts every line it is asked about, so the temperature has to be attached afterwards for the
  // left side to end up with it.
  AttachToLines(heat, air, [](double, double) { return true; });
  AttachToLines(heat, base, [](double x, double) { return x == 0.0; });
  const int k = heat.AddMaterial("k", 0, 0, 3.0, 0, "");
  // The heat model takes its generation through the thickness entry.
  const int q = heat.AddThickness("Q", 100.0);
  AssignToAllElements(heat, k, q);
}

// The mode number must fit the cast in the builder beside it. The fine heat model has to stay
// last, because the automatic choice test takes back().
std::vector<CExampleProject> Models() {
  std::vector<CExampleProject> models = ExampleProjects();
  models.push_back({"fine plate", 0, BuildFinePlate});
  models.push_back({"fine heat", 2, BuildFineHeat});
  return models;
}

std::unique_ptr<CAnalysis> Build(const CExampleProject& model) {
  std::unique_ptr<CAnalysis> analysis = CreateAnalysisObject(model.mode);
  model.build(*analysis);
  return analysis;
}

// Components 0 and 1 of every node's values.
std::vector<double> NodeResults(const CAnalysis& a) {
  // Two entries per node in node order, so a failing index 7 in the comparison below means node 3,
  // component 1.
  std::vector<double> r;
  for (int i = 0; i < a.NodeCount(); ++i)
    for (int c = 0; c < 2; ++c) r.push_back(a.Node(i).m_values.At(c));
  return r;
}

}  // namespace

TEST(AmgCalculation, EveryModeAgreesWithTheDirectSolver) {
  CScriptedInterface ui;
  for (const CExampleProject& model : Models()) {
    SCOPED_TRACE(model.file);
    std::vector<double> direct, amg;
    {
      // The braces end this setting before the next one begins, and each solver gets a newly built
      // model, so the second run cannot pass on results left by the first.
      CSolverSettingsScope s(SolverKind::Sparse);
      auto a = Build(model);
      a->Calculate();
      ASSERT_EQ(a->m_calculated, 1);
      direct = NodeResults(*a);
    }
    {
      CSolverSettingsScope s(SolverKind::Amg);
      auto a = Build(model);
      a->Calculate();
      ASSERT_EQ(a->m_calculated, 1) << ui.messages.back();
      amg = NodeResults(*a);
      if (model.mode == 1) {
        // The Helmholtz system is indefinite: the direct solver keeps it,
        // with the same results.
        EXPECT_EQ(a->m_timings.method, "UMFPACK");
        // Exact equality is fair because the same direct method ran both times; the tolerance
        // below is for two different methods.
        EXPECT_EQ(amg, direct);
        continue;
      }
      EXPECT_EQ(a->m_timings.method, "AMG");
      EXPECT_GT(a->m_timings.iterations, 0);
      EXPECT_LE(a->m_timings.residual, 1e-10);
    }
    // The tolerance is absolute and scaled by the model's largest result: with a largest value of
    // 50, each entry may differ by 5e-7. A model with only zero results would prove nothing, hence
    // the assertion.
    double largest = 0;
    for (double v : direct) largest = std::max(largest, std::fabs(v));
    ASSERT_GT(largest, 0);
    for (size_t i = 0; i < direct.size(); ++i) ASSERT_NEAR(amg[i], direct[i], 1e-8 * largest) << i;
  }
}

TEST(AmgCalculation, AnUnconvergedSolveIsReportedAndTheOldResultsStay) {
  for (const CExampleProject& model : Models()) {
    if (model.mode == 1) continue;
    SCOPED_TRACE(model.file);
    CScriptedInterface ui;
    auto a = Build(model);
    std::vector<double> before;
    {
      CSolverSettingsScope s(SolverKind::Sparse);
      a->Calculate();
      ASSERT_EQ(a->m_calculated, 1);
      before = NodeResults(*a);
    }
    // The 1 limits the solver to a single iteration, too few for these models, and is the count
    // expected in the message.
    CSolverSettingsScope s(SolverKind::Amg, 1);
    // Drops what the direct calculation reported, so that exactly one message can be demanded
    // below.
    ui.messages.clear();
    a->Calculate();
    EXPECT_EQ(a->m_calculated, 0);
    // The values stay those of the direct solve, bit for bit, although the calculated flag has
    // gone back to 0.
    EXPECT_EQ(NodeResults(*a), before) << "nothing of the unconverged solve is stored";
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], Format(msg::kNotConverged, 1, a->m_timings.residual));
    EXPECT_GT(a->m_timings.residual, 1e-10);
  }
}

TEST(AmgCalculation, TheAutomaticChoiceSaysWhyItTookAmg) {
  CScriptedInterface ui;
  // The second argument is the iteration limit, generous here so that AMG converges; the third is
  // the memory limit in bytes.
  CSolverSettingsScope s(SolverKind::Automatic, 1000, 1000);  // no direct factor fits a kilobyte
  auto a = Build(Models().back());
  a->Calculate();
  ASSERT_EQ(a->m_calculated, 1);
  EXPECT_EQ(a->m_timings.method, "AMG");
  // The method alone would not show the reason; this tells a choice made for memory from another
  // one.
  EXPECT_EQ(a->m_timings.choice, SolverChoice::AmgForMemory);
  ASSERT_EQ(ui.messages.size(), 1u);
  // Only the beginning is compared: the last four bytes of the text made with 0 are cut off, so
  // the ending may differ from run to run.
  const std::string finished = Format(msg::kFinished, 0);
  EXPECT_EQ(ui.messages[0].rfind(finished.substr(0, finished.size() - 4), 0), 0u) << ui.messages[0];
  EXPECT_NE(ui.messages[0].find("\r\n直接法に必要なメモリ("), std::string::npos) << ui.messages[0];
  EXPECT_NE(ui.messages[0].find("AMG法(反復解法)で解きました。"), std::string::npos);
}
