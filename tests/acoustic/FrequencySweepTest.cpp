// Frequency-step analysis: the steps, the table, the final frequency, the
// refusals, and parallel sweeps against the plain sequential one.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "AcousticFixtures.h"
#include "AcousticMessages.h"
#include "Format.h"
#include "FrequencySteps.h"
#include "Messages.h"
#include "ScriptedInterface.h"
#include "SweepRunner.h"
#include "WorkCancel.h"

namespace {

// Keeps only the reports for pane 2, the sweep's own bar, in the order they came. Pane 1 carries
// the solver's bar, whose positions would otherwise mix in between the frequencies.
std::vector<int> Pane2Positions(const CScriptedInterface& ui) {
  std::vector<int> positions;
  for (auto [pane, pos] : ui.positions)
    if (pane == 2) positions.push_back(pos);
  return positions;
}

// Collects node indices in ascending order. The sweep tests rely on this order matching that of
// the table rows within one frequency.
std::vector<int> ObservationNodes(const CAnalysisAcoustic& model) {
  std::vector<int> nodes;
  for (int i = 0; i < model.NodeCount(); ++i)
    if (model.Node(i).m_observation) nodes.push_back(i);
  return nodes;
}

// Compares exactly, without a tolerance, since a sweep is expected to repeat the same arithmetic
// whatever its thread count. The sizes are asserted first so that the loop over a's entries stays
// within b. A failed ASSERT leaves only this helper; the calling test goes on.
void ExpectSameTable(const CMatrix& a, const CMatrix& b) {
  ASSERT_EQ(a.Rows(), b.Rows());
  ASSERT_EQ(a.Cols(), b.Cols());
  for (int i = 0; i < a.Count(); ++i) ASSERT_EQ(a.At(i), b.At(i)) << "entry " << i;
}

}  // namespace

TEST(FrequencySteps, CountsAndRefusals) {
  struct Case {
    double lower, upper, step;
    FrequencyRangeStatus status;
    std::vector<double> frequencies;
  } cases[] = {
      {100, 200, 30, FrequencyRangeStatus::Ok, {100, 130, 160, 190}},
      {100, 200, 50, FrequencyRangeStatus::Ok, {100, 150, 200}},
      {100, 100, 10, FrequencyRangeStatus::Ok, {100}},
      // (0.3 - 0.1) / 0.1 is just below 2 in doubles: the floor keeps it.
      {0.1, 0.3, 0.1, FrequencyRangeStatus::Ok, {0.1, 0.1 + 0.1}},
      {100, 200, 0, FrequencyRangeStatus::StepNotPositive, {}},
      {100, 200, -5, FrequencyRangeStatus::StepNotPositive, {}},
      {100, 200, NAN, FrequencyRangeStatus::StepNotPositive, {}},
      {200, 100, 10, FrequencyRangeStatus::UpperBelowLower, {}},
      {NAN, 100, 10, FrequencyRangeStatus::UpperBelowLower, {}},
      {0, 1, 1e-12, FrequencyRangeStatus::TooManySteps, {}},
      {0, INFINITY, 1, FrequencyRangeStatus::TooManySteps, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lower << " .. " << c.upper << " step " << c.step);
    // Starts at a value no case expects, so a refusal has to write 0 itself for the size check
    // below to pass.
    int steps = -1;
    EXPECT_EQ(CountFrequencySteps(c.lower, c.upper, c.step, 2, steps), c.status);
    // The count takes in the lower bound: 100 to 200 by 30 gives floor(100 / 30) + 1 = 4
    // frequencies, the last being 190. Refused ranges list no frequencies and so expect 0.
    EXPECT_EQ(steps, static_cast<int>(c.frequencies.size()));
    if (c.status == FrequencyRangeStatus::Ok) {
      // StepFrequencies is given the count and not the upper bound, so it is asked only where the
      // count was accepted.
      EXPECT_EQ(StepFrequencies(c.lower, c.step, steps), c.frequencies);
    }
  }
}

TEST(FrequencySweep, TableHoldsEveryPointAtEveryFrequencyAsSingleSolvesGiveThem) {
  for (SolverKind solver : {SolverKind::Sparse, SolverKind::Dense}) {
    SCOPED_TRACE(solver == SolverKind::Dense ? "dense" : "sparse");
    // Stays in force for the whole pass, so the sweep and the single solves it is compared with
    // use the same solver. The exact comparisons below depend on that.
    CSolverScope scope(solver);
    CScriptedInterface ui;
    auto model = ThreeConditionDuct();
    SetRange(*model, 100, 200, 30);
    model->Calculate();
    ASSERT_EQ(model->m_calculated, 1);
    const CMatrix table = model->m_freqResults;
    ASSERT_EQ(table.Rows(), 8);
    ASSERT_EQ(table.Cols(), 3);
    // Each frequency is reported as 100 * s / 4 when its turn comes, so the last report is 75 and
    // not 100.
    EXPECT_EQ(Pane2Positions(ui), (std::vector<int>{0, 25, 50, 75}));
    // Taken before the single solves below, which overwrite the values held by the nodes.
    const std::vector<double> final = Field(*model);

    const std::vector<int> points = ObservationNodes(*model);
    ASSERT_EQ(points.size(), 2u);
    const double frequencies[] = {100, 130, 160, 190};
    for (int s = 0; s < 4; ++s) {
      ASSERT_TRUE(model->SolveAtFrequency(frequencies[s]));
      for (int k = 0; k < 2; ++k) {
        // Rows are grouped by frequency, with the points in node order inside each group: the
        // second point at 160 Hz (s = 2, k = 1) is row 5.
        const int row = s * 2 + k;
        EXPECT_EQ(table.At(row, 0), model->Node(points[k]).m_id);
        EXPECT_EQ(table.At(row, 1), frequencies[s]);
        EXPECT_EQ(table.At(row, 2), model->Node(points[k]).m_values.At(0)) << "row " << row;
      }
    }
    // m_frequency 0: the nodes keep the field of the upper frequency, which
    // the range itself does not reach.
    ASSERT_TRUE(model->SolveAtFrequency(200));
    EXPECT_EQ(final, Field(*model));
  }
}

// The last argument of SetRange, 500 here, lies outside the range. It adds no row to the table,
// which keeps 3 frequencies * 2 points = 6 rows, but it decides which field the nodes are left
// with.
TEST(FrequencySweep, FinalFrequencyIsTheSingleFrequencyWhenGiven) {
  CScriptedInterface ui;
  auto model = ThreeConditionDuct();
  SetRange(*model, 100, 200, 50, 500);
  model->Calculate();
  ASSERT_EQ(model->m_calculated, 1);
  EXPECT_EQ(model->m_freqResults.Rows(), 6);
  EXPECT_EQ(model->m_freqResults.At(5, 1), 200) << "the upper frequency is included";
  const std::vector<double> final = Field(*model);
  ASSERT_TRUE(model->SolveAtFrequency(500));
  EXPECT_EQ(final, Field(*model));
  EXPECT_EQ(model->LegendTitle(1), "PRESSURE-500Hz");
}

TEST(FrequencySweep, ParallelSweepEqualsTheSequentialOne) {
  for (SolverKind solver : {SolverKind::Sparse, SolverKind::Dense}) {
    SCOPED_TRACE(solver == SolverKind::Dense ? "dense" : "sparse");
    CSolverScope scope(solver);
    // The baselines are held outside the thread loop and filled by its first pass, so 1 has to
    // stay first in the list of thread counts. They are made anew for each solver, as the two
    // solvers are not compared with each other.
    CMatrix sequentialTable;
    std::vector<double> sequentialField;
    std::vector<int> sequentialPositions;
    for (int threads : {1, 4, 3}) {
      SCOPED_TRACE(threads);
      CSweepThreadScope limit(threads);
      CScriptedInterface ui;
      auto model = ThreeConditionDuct();
      SetRange(*model, 20, 800, 19.5);
      model->Calculate();
      ASSERT_EQ(model->m_calculated, 1);
      EXPECT_EQ(model->m_sweepFigures.threads, threads);
      // (800 - 20) / 19.5 is exactly 40 steps, hence 41 frequencies with 800 Hz included.
      EXPECT_EQ(model->m_sweepFigures.frequencies, 41);
      if (threads == 1) {
        sequentialTable = model->m_freqResults;
        sequentialField = Field(*model);
        sequentialPositions = Pane2Positions(ui);
        EXPECT_EQ(sequentialPositions.size(), 41u);
        continue;
      }
      ExpectSameTable(model->m_freqResults, sequentialTable);
      EXPECT_EQ(Field(*model), sequentialField);
      // Reports must come in frequency order and complete, even where the solves finish in another
      // order.
      EXPECT_EQ(Pane2Positions(ui), sequentialPositions);
    }
  }
}

TEST(FrequencySweep, UnusableRangeIsRefusedBeforeAnythingIsComputed) {
  struct Case {
    double lower, upper, step;
    const char* message;
  } cases[] = {
      {100, 200, 0, msg::kFrequencyStepNotPositive},
      {100, 200, -10, msg::kFrequencyStepNotPositive},
      {300, 200, 10, msg::kFrequencyRangeReversed},
  };
  for (const Case& c : cases) {
    CScriptedInterface ui;
    auto model = ThreeConditionDuct();
    // A good sweep first, so that there are results which the refused one could damage.
    SetRange(*model, 100, 200, 50);
    model->Calculate();
    ASSERT_EQ(model->m_calculated, 1);
    const CMatrix table = model->m_freqResults;
    const std::vector<double> field = Field(*model);
    // The good run has left its own message and bars; without clearing them the checks below would
    // count them as the refused run's.
    ui.messages.clear();
    ui.createdBars.clear();

    SetRange(*model, c.lower, c.upper, c.step);
    model->Calculate();
    EXPECT_EQ(ui.messages, std::vector<std::string>{c.message});
    EXPECT_TRUE(ui.createdBars.empty()) << "nothing started";
    EXPECT_EQ(model->m_calculated, 1);
    ExpectSameTable(model->m_freqResults, table);
    EXPECT_EQ(Field(*model), field);
  }
}

TEST(FrequencySweep, ARangeFromZeroHertzWithoutAPressureIsRefusedBeforeSolving) {
  for (int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    CSweepThreadScope limit(threads);
    CScriptedInterface ui;
    // Rigid walls and a vibrating end: singular at 0 Hz, the first
    // frequency of 0, 10, 20, so nothing of the range is solved.
    auto model = DuctModel(10, 2, 1000.0, 100.0, 1.2e-9, 343000.0);
    AttachAtX(*model, model->AddParticleDisplacementBC(CMatrix::Point(0.01, 0)), 0.0);
    // An observation point is needed for the empty table below to mean something: without one,
    // even a successful sweep has no rows.
    MarkObservation(*model, 500, 50, "中央");
    SetRange(*model, 0, 20, 10);
    model->Calculate();
    EXPECT_EQ(model->m_calculated, 0);
    EXPECT_EQ(model->m_freqResults.Rows(), 0);
    // Exactly one message is expected, also with several threads. It gives the first element's id
    // and the full element count, as the whole duct is the part lacking a pressure.
    EXPECT_EQ(ui.messages, std::vector<std::string>{Format(msg::kFloatingPart, model->Element(0).m_id,
                                                           model->ElementCount(), msg::kAcousticPartNeedsPressure)});
    for (int i = 0; i < model->NodeCount(); ++i) ASSERT_EQ(model->Node(i).m_values.At(0), 0.0);
  }
}

TEST(FrequencySweep, ACancelWithinASolveStopsTheSweepAndIsNoFailedFrequency) {
  CScriptedInterface ui;
  auto model = ThreeConditionDuct();
  SetRange(*model, 100, 200, 50);
  model->Calculate();
  ASSERT_EQ(model->m_calculated, 1);
  const CMatrix table = model->m_freqResults;
  // Cancelled as the first frequency's factorisation begins (the solver's
  // bar in pane 1): the solve gives up between its phases.
  ui.messages.clear();
  // Set only after the first Calculate, which must finish and leave results to be kept. Position 0
  // is passed over so that the request comes once the solver has moved on.
  ui.onPosition = [&](int pane, int pos) {
    if (pane == 1 && pos > 0) work_cancel::Request();
  };
  work_cancel::Begin();
  model->Calculate();
  EXPECT_TRUE(work_cancel::Stopped());
  work_cancel::End();
  EXPECT_TRUE(ui.messages.empty()) << "a cancel is not reported";
  EXPECT_EQ(model->m_calculated, 1) << "the previous results stand";
  ExpectSameTable(model->m_freqResults, table);
}

TEST(FrequencySweep, StopBetweenFrequenciesKeepsThePreviousResults) {
  // A stop asked for by the program, or the user's cancel of the calculation.
  const std::function<void()> stops[] = {RequestSweepStop, work_cancel::Request};
  for (int threads : {1, 3}) {
    // Way 0 is the program's stop, which is announced by a message; way 1 is the user's cancel.
    // Both must leave the previous results whole.
    for (int way = 0; way < 2; ++way) {
      SCOPED_TRACE(testing::Message() << threads << " threads, way " << way);
      CSweepThreadScope limit(threads);
      CScriptedInterface ui;
      auto model = ThreeConditionDuct();
      SetRange(*model, 100, 200, 50);
      model->Calculate();
      ASSERT_EQ(model->m_calculated, 1);
      const CMatrix table = model->m_freqResults;
      const std::vector<double> field = Field(*model);

      // Stopped when its progress reaches the second frequency.
      SetRange(*model, 100, 200, 25);
      ui.messages.clear();
      ui.positions.clear();
      ui.onPosition = [&](int pane, int pos) {
        // Step 25 gives five frequencies, reported at 0, 20, 40, 60 and 80, so 20 is the second
        // one. The range differs from that of the first run, so a table replaced in part would
        // differ in size or content.
        if (pane == 2 && pos == 20) stops[way]();
      };
      work_cancel::Begin();
      model->Calculate();
      // Begin and End enclose both ways, which shows that the program's stop is not taken for a
      // cancel.
      EXPECT_EQ(work_cancel::Stopped(), way == 1) << "the cancel stopped at a safe point";
      work_cancel::End();
      EXPECT_EQ(Pane2Positions(ui), (std::vector<int>{0, 20})) << "no frequency reported after the stop";
      if (way == 0) {
        EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kFrequencyStepStopped});
      }
      EXPECT_EQ(model->m_calculated, 1);
      ExpectSameTable(model->m_freqResults, table);
      EXPECT_EQ(Field(*model), field);

      // The next run starts afresh.
      ui.onPosition = nullptr;
      ui.messages.clear();
      // The test does not clear the stop request itself, so this run completes only if the earlier
      // request no longer holds. All 5 * 2 = 10 rows must then be there.
      model->Calculate();
      EXPECT_EQ(model->m_freqResults.Rows(), 10);
      EXPECT_EQ(ui.messages.size(), 1u);
      EXPECT_NE(ui.messages[0], msg::kFrequencyStepStopped);
    }
  }
}

TEST(FrequencySweep, WithoutObservationPointsTheTableIsEmpty) {
  CScriptedInterface ui;
  auto model = ThreeConditionDuct();
  // The selection comes first because SetObservationFlag is not told which nodes to change.
  // Afterwards the duct has no observation point left.
  model->SetSelection(1, 1);
  model->SetObservationFlag(0, "");
  SetRange(*model, 100, 200, 25);
  model->Calculate();
  EXPECT_EQ(model->m_calculated, 1);
  // An empty table is a success here, told apart from a refused or failed sweep by m_calculated
  // being 1. All five frequencies are still stepped through, and the nodes end with the field at
  // 200 Hz.
  EXPECT_EQ(model->m_freqResults.Rows(), 0);
  EXPECT_EQ(Pane2Positions(ui), (std::vector<int>{0, 20, 40, 60, 80}));
  std::vector<double> final = Field(*model);
  ASSERT_TRUE(model->SolveAtFrequency(200));
  EXPECT_EQ(final, Field(*model));
}
