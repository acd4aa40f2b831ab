// The acoustic calculation: one frequency, or a frequency-step analysis whose
// frequencies are solved in parallel threads, then the final frequency.
#include <ctime>
#include <new>

#include "AcousticMessages.h"
#include "AnalysisAcoustic.h"
#include "Format.h"
#include "FrequencySteps.h"
#include "HelmholtzSetup.h"
#include "Messages.h"
#include "ProcessGroup.h"
#include "ProgressBar.h"
#include "SolverMemoryReuse.h"
#include "StepTimer.h"
#include "SweepDistribution.h"
#include "SweepRunner.h"
#include "UserInterface.h"
#include "WorkCancel.h"

namespace {

// Before a sweep that needs more memory than the process may use: refused
// where no one can answer, else asked; true to go on.
bool MemoryAllowsSweep(double needBytes) {
  const double usable = UsableMemoryBytes();
  if (needBytes <= usable) return true;
  const std::string text = Format(msg::kSweepTooLarge, needBytes / 1e9, usable / 1e9);
  if (!UserInterface().CanAsk()) {
    ShowMessage(text + msg::kSweepRefused);
    return false;
  }
  return AskOkCancel(text + msg::kSweepAskAnyway);
}

bool TimeAllowsSweep(double seconds) {
  if (seconds <= LongSweepSeconds() || !UserInterface().CanAsk()) return true;
  return AskOkCancel(Format(msg::kSweepLong, seconds / 60));
}

}  // namespace

bool CAnalysisAcoustic::SolvesZeroFrequency() const {
  if (m_analysisType != 2) return m_frequency == 0.0;
  // The range starts at its lower end and only grows; the final frequency
  // is the upper end when none is set.
  return m_freqLower == 0.0 || (m_frequency == 0.0 && m_freqUpper == 0.0);
}

void CAnalysisAcoustic::ReportSolveFault(double f, const CSolveResult& outcome) {
  m_calculated = 0;
  ShowMessage(SolveFaultMessage(outcome) + Format(msg::kSingularFrequencyLine, f));
}

void CAnalysisAcoustic::Calculate() {
  if (RefuseIncompleteModel()) return;
  const bool sweep = m_analysisType == 2;
  int steps = 0;
  if (sweep) {
    int observed = 0;
    for (const CNode& node : m_nodes) observed += node.m_observation != 0;
    const FrequencyRangeStatus status = CountFrequencySteps(m_freqLower, m_freqUpper, m_freqStep, observed, steps);
    if (status != FrequencyRangeStatus::Ok) {
      ShowMessage(FrequencyRangeMessage(status));
      return;
    }
  }
  if (sweep) ClearSweepStop();
  const long start = static_cast<long>(std::time(nullptr));
  CStepTimer t;
  m_timings = {};
  m_sweepFigures = {};

  CProgressBar bar;
  bar.Create(2);
  bar.SetRange(0, 100);
  CEdgeIndexScope scope(*this);
  m_timings.index = t.Lap();
  CHelmholtzSetup setup;
  if (!PrepareSetup(setup, &m_timings)) return;
  if (SolvesZeroFrequency() && RefuseFloatingParts(setup.flags, PartHold::Level, msg::kAcousticPartNeedsPressure))
    return;

  CMatrix table, field;
  if (sweep) {
    const double finalFrequency = FieldFrequency();
    if (!CalculateSweep(setup, steps, finalFrequency, bar, table, field)) return;
  } else if (CSolveResult outcome; !SolveFrequency(setup, m_frequency, field, &m_timings, nullptr, &outcome)) {
    if (!work_cancel::Stopped()) ReportSolveFault(m_frequency, outcome);
    return;
  }
  t.Lap();
  StoreNodeResults(field);
  m_freqResults = std::move(table);
  m_calculated = 1;
  m_timings.store = t.Lap();
  m_timings.total = t.Total();
  if (sweep) m_sweepFigures.seconds = m_timings.total;
  ReportElapsed(start);
}

bool CAnalysisAcoustic::CalculateSweep(const CHelmholtzSetup& setup, int steps, double finalFrequency,
                                       CProgressBar& bar, CMatrix& table, CMatrix& field) {
  std::vector<int> observed;
  for (int i = 0; i < NodeCount(); ++i)
    if (Node(i).m_observation != 0) observed.push_back(i);
  const int k = static_cast<int>(observed.size());
  // The table, the frequencies and one solve, before any of them is made.
  // Process 0 decides for all: it asks before it starts the others, which
  // must then go on to the end of the sweep with it.
  const double need = (3.0 * k + 1.0) * steps * sizeof(double) + BytesPerSolve(setup, 0);
  if (ProcessRank() == 0 && !MemoryAllowsSweep(need)) return false;
  std::vector<double> frequencies;
  try {
    frequencies = StepFrequencies(m_freqLower, m_freqStep, steps);
    table.Resize(k * steps, 3);
  } catch (const std::bad_alloc&) {  // the user chose to try beyond the estimate
    ShowMessage(msg::kSweepOutOfMemory);
    return false;
  }

  // Jobs 0 ... steps - 1 are the range, job `steps` the final frequency;
  // each job writes only its own rows, or the final field.
  CCalculationTimings finalTimings = m_timings;
  auto frequencyOf = [&](int job) { return job < steps ? frequencies[job] : finalFrequency; };
  std::vector<CSolveResult> outcomes(steps + 1);  // each job writes its own
  auto solve = [&](int job, double* solverBytes) {
    const double f = frequencyOf(job);
    if (job == steps) return SolveFrequency(setup, f, field, &finalTimings, solverBytes, &outcomes[job]);
    CMatrix p;
    if (!SolveFrequency(setup, f, p, nullptr, solverBytes, &outcomes[job])) return false;
    for (int r = 0; r < k; ++r) {
      const int row = job * k + r;
      table.At(row, 0) = Node(observed[r]).m_id;
      table.At(row, 1) = f;
      table.At(row, 2) = p.At(observed[r]);
    }
    return true;
  };
  auto report = [&](int job) {
    if (job < steps) bar.SetPos(static_cast<int>(static_cast<double>(job) / steps * 100));
  };

  // Under mpirun this process solves its share of the jobs (all of them
  // otherwise) and the others' rows come back at the end.
  StartDistributedSweep(*this, steps);
  const std::vector<int> mine = SweepJobsOfThisProcess(steps);
  int failed = -1, threads = 1;
  if (!mine.empty()) {
    CSolverMemoryReuse reuse;  // each thread's factorisations share their work memory
    // The first frequency alone tells how much memory a solve takes; the
    // others then run on as many threads as the memory holds.
    const int others = static_cast<int>(mine.size()) - 1;
    report(mine[0]);
    double solverBytes = 0;
    CStepTimer first;
    if (!solve(mine[0], &solverBytes)) {
      failed = mine[0];
    } else {
      threads = SweepThreadCount(others, BytesPerSolve(setup, solverBytes));
      if (SweepStopRequested() || !TimeAllowsSweep(first.Lap() * others / threads)) {
        failed = kJobsStopped;
      } else {
        failed = RunJobsInOrder(
            others, threads, [&](int j) { return solve(mine[j + 1], nullptr); }, [&](int j) { report(mine[j + 1]); });
        if (failed >= 0) failed = mine[failed + 1];
      }
    }
  }
  failed = FinishDistributedSweep(table, k, steps, failed);
  // A solve the user's cancel stopped between its phases failed for that alone.
  if (failed >= 0 && work_cancel::Stopped()) failed = kJobsStopped;
  if (failed == kJobsStopped) {
    ShowMessage(msg::kFrequencyStepStopped);
    return false;
  }
  if (failed >= 0) {
    // Another process's frequency: solved once more here to tell why.
    if (outcomes[failed].fault == SolveFault::None) {
      CMatrix p;
      SolveFrequency(setup, frequencyOf(failed), p, nullptr, nullptr, &outcomes[failed]);
    }
    ReportSolveFault(frequencyOf(failed), outcomes[failed]);
    return false;
  }
  m_timings = finalTimings;
  m_sweepFigures.frequencies = steps;
  m_sweepFigures.threads = threads;
  m_sweepFigures.processes = ProcessCount();
  return true;
}
