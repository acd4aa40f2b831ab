// A calculation cancelled by the user while it runs: it stops at the next
// safe point (before the solve, after the analysis, in the dense
// elimination) and leaves the model, its results and the flags as they
// were. The scripted user here plays the window's part: it runs the work
// and presses cancel at a chosen moment.
#include <gtest/gtest.h>

#include "AnalysisFlow.h"
#include "AppState.h"
#include "Document.h"
#include "MeshGenerator.h"
#include "Messages.h"
#include "ScriptedInterface.h"
#include "SolverSettingsScope.h"
#include "SystemMatrix.h"
#include "TreeCommands.h"
#include "WorkCancel.h"

namespace {

enum class CancelAt { Never, Start, FactorisePhase, SolvePhase };

class CCancellingUser : public CScriptedInterface {
 public:
  bool RunLongWork(const std::function<void()>& work, bool cancellable) override {
    EXPECT_TRUE(cancellable);
    work_cancel::Begin();
    if (cancelAt == CancelAt::Start) work_cancel::Request();
    work();
    const bool stopped = work_cancel::Stopped();
    work_cancel::End();
    return !stopped;
  }
  // The solver reports its phases (analyse, factorise, solve); the user
  // cancels as the chosen one begins, and the solver looks at the end of
  // the phase before.
  void SetPhase(int pane, int from, int to, double seconds) override {
    phases.push_back({from, to});
    if ((cancelAt == CancelAt::FactorisePhase && phases.size() == 1) ||
        (cancelAt == CancelAt::SolvePhase && phases.size() == 2))
      work_cancel::Request();
    CScriptedInterface::SetPhase(pane, from, to, seconds);
  }

  CancelAt cancelAt = CancelAt::Never;
  std::vector<std::pair<int, int>> phases;
};

class CalculationCancel : public ::testing::Test {
 protected:
  void SetUp() override {
    g_analysisMode = 3;
    document.CreateAnalysis(3);
    BuildModel(flow(), RectangleMesh(12, 6, 2.0, 1.0));
    const int left = flow().AddVelocityPotentialBC(1, 0, CMatrix::Point(0, 0));
    AttachToLines(flow(), left, [](double x, double) { return x == 0.0; });
    const int right = flow().AddVelocityPotentialBC(1, 1, CMatrix::Point(0, 0));
    AttachToLines(flow(), right, [](double x, double) { return x == 2.0; });
  }
  CAnalysisFlow& flow() { return static_cast<CAnalysisFlow&>(*document.Analysis()); }
  std::vector<double> Potentials() {
    std::vector<double> v;
    for (int i = 0; i < flow().NodeCount(); ++i) v.push_back(flow().Node(i).m_values.At(0));
    return v;
  }

  CCancellingUser ui;
  CVELKDoc document;
};

}  // namespace

TEST_F(CalculationCancel, LeavesModelResultsAndFlagsAsTheyWere) {
  struct Case {
    SolverKind solver;
    CancelAt at;
    bool calculatedBefore;
  };
  const Case cases[] = {
      {SolverKind::Sparse, CancelAt::Start, true},          {SolverKind::Sparse, CancelAt::FactorisePhase, true},
      {SolverKind::Sparse, CancelAt::SolvePhase, true},     {SolverKind::Sparse, CancelAt::FactorisePhase, false},
      {SolverKind::Dense, CancelAt::Start, true},           {SolverKind::Dense, CancelAt::Start, false},
      // AMG looks before its set-up and between the set-up and the iterations.
      {SolverKind::Amg, CancelAt::Start, true},             {SolverKind::Amg, CancelAt::FactorisePhase, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "solver " << static_cast<int>(c.solver) << ", cancel at "
                                    << static_cast<int>(c.at) << ", calculated " << c.calculatedBefore);
    CSolverScope solver(c.solver);
    // A first calculation gives results to keep (or none), with an arrow
    // scale the user chose.
    ui.cancelAt = CancelAt::Never;
    ui.statusTexts.clear();
    for (int i = 0; i < flow().NodeCount(); ++i) flow().Node(i).m_values.At(0) = -7.0;
    flow().m_calculated = 0;
    if (c.calculatedBefore) {
      ui.answers = {true};
      RunCalculation();
      ASSERT_EQ(flow().m_calculated, 1) << (ui.messages.empty() ? "" : ui.messages.back());
    }
    flow().m_vectorScale = 2.5;
    const std::vector<double> before = Potentials();
    document.SetModifiedFlag(false);
    ui.messages.clear();

    ui.cancelAt = c.at;
    ui.phases.clear();
    ui.answers = {true};
    RunCalculation();
    EXPECT_EQ(Potentials(), before);
    EXPECT_EQ(flow().m_calculated, c.calculatedBefore ? 1 : 0);
    EXPECT_EQ(flow().m_vectorScale, 2.5);
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kAskCalculate}) << "no singular system, no time";
    EXPECT_EQ(ui.statusTexts, std::vector<std::string>{"計算を中止しました"}) << "said once it stopped";
    EXPECT_FALSE(work_cancel::Stopped()) << "the next work starts afresh";
  }
}

TEST_F(CalculationCancel, AnUncancelledCalculationMovesThroughThePhases) {
  ui.answers = {true};
  ui.phases.clear();
  RunCalculation();
  EXPECT_EQ(flow().m_calculated, 1);
  EXPECT_TRUE(document.IsModified());
  EXPECT_TRUE(ui.statusTexts.empty()) << "nothing stopped";
  ASSERT_EQ(ui.phases.size(), 3u) << "analyse, factorise, solve";
  EXPECT_EQ(ui.phases[0].first, 0);
  for (size_t i = 1; i < ui.phases.size(); ++i) EXPECT_EQ(ui.phases[i].first, ui.phases[i - 1].second);
  EXPECT_EQ(ui.phases.back().second, 100);
  EXPECT_GT(ui.phases[1].second - ui.phases[1].first, 50) << "the factorisation takes most of the bar";
}
