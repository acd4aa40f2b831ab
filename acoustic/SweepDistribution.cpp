/*
 * Splits a sweep by frequency over the processes of a distributed run. Process 0 starts the remote
 * job and broadcasts the settings and the serialized model; the others load it and enter
 * CalculateSweepShare. At the end the rows are gathered and the first failure is agreed on.
 * Broadcasts, gather and minimum are collective, so the processes must reach them in the same
 * order.
 */
#include "SweepDistribution.h"

#include <climits>
#include <cstdint>

#include "AnalysisAcoustic.h"
#include "Archive.h"
#include "Document.h"
#include "HelmholtzSetup.h"
#include "ProcessGroup.h"
#include "ProgressBar.h"
#include "SweepRunner.h"
#include "SystemMatrix.h"

namespace {

// The sweep's size and the settings a solve depends on, process 0's values
// to all.
void BroadcastSweepSettings(int& steps) {
  int32_t values[3] = {steps, static_cast<int32_t>(GetSolverKind()), SweepThreadLimit()};
  BroadcastInts(values, 3);
  steps = values[0];
  if (ProcessRank() != 0) {
    SetSolverKind(static_cast<SolverKind>(values[1]));
    SetSweepThreadLimit(values[2]);
  }
}

// The other processes' part: the model from process 0, then their share.
void ServeDistributedSweep() {
  int steps = 0;
  BroadcastSweepSettings(steps);
  std::vector<uint8_t> bytes;
  BroadcastBytes(bytes);
  CAnalysisAcoustic model;  // the current analysis object while it loads
  CArchive ar(std::move(bytes));
  model.Serialize(ar, CVELKDoc::kVersion);
  model.CalculateSweepShare(steps);
}

// The initialiser exists for its side effect: it registers the handler during static
// initialisation.
const bool kServed = (RegisterRemoteJob(RemoteJob::FrequencySweep, ServeDistributedSweep), true);

// Calls fn(row) for the table rows of the range frequencies of process `rank`.
template <class Fn>
void ForEachRowOf(int rank, int k, int steps, Fn fn) {
  // With 3 processes, 7 steps and k = 2, rank 1 has frequencies 1 and 4, so rows 2, 3, 8 and 9.
  for (int j = rank; j < steps; j += ProcessCount())
    for (int r = 0; r < k; ++r) fn(j * k + r);
}

}  // namespace

std::vector<int> SweepJobsOfThisProcess(int steps) {
  (void)kServed;
  std::vector<int> jobs;
  for (int j = ProcessRank(); j < steps; j += ProcessCount()) jobs.push_back(j);
  if (ProcessRank() == 0) jobs.push_back(steps);
  return jobs;
}

void StartDistributedSweep(CAnalysisAcoustic& model, int steps) {
  if (!IsDistributed() || ProcessRank() != 0) return;
  StartRemoteJob(RemoteJob::FrequencySweep);
  BroadcastSweepSettings(steps);
  CArchive ar;
  model.Serialize(ar, CVELKDoc::kVersion);
  std::vector<uint8_t> bytes = ar.Bytes();
  BroadcastBytes(bytes);
}

int FinishDistributedSweep(CMatrix& table, int k, int steps, int failedHere) {
  if (!IsDistributed()) return failedHere;
  const int rank = ProcessRank();
  std::vector<double> mine;
  if (rank != 0)
    ForEachRowOf(rank, k, steps, [&](int row) { mine.insert(mine.end(), table.Row(row), table.Row(row) + 3); });
  const std::vector<double> all = GatherDoubles(mine);
  if (rank == 0) {
    const double* at = all.data();
    // Each rank packed its rows with the same walk, so repeating it rank by rank puts them back.
    // Process 0 sent nothing, as its own rows are already in the table.
    for (int from = 1; from < ProcessCount(); ++from)
      ForEachRowOf(from, k, steps, [&](int row) {
        for (int c = 0; c < 3; ++c) table.At(row, c) = *at++;
      });
  }
  // Taken before the return for a stop, since a process that skipped this collective call would
  // leave the others waiting. INT32_MAX loses against any real job index.
  const int32_t first = MinimumOverProcesses(failedHere >= 0 ? failedHere : INT32_MAX);
  if (failedHere < -1) return failedHere;
  return first == INT32_MAX ? -1 : first;
}

void CAnalysisAcoustic::CalculateSweepShare(int steps) {
  CEdgeIndexScope scope(*this);
  CHelmholtzSetup setup;
  CMatrix table, field;
  CProgressBar bar;  // these processes show no progress
  if (PrepareSetup(setup, nullptr)) {
    CalculateSweep(setup, steps, 0.0, bar, table, field);
    return;
  }
  // Even without a setup this process has to join the gather, with a table of the expected size,
  // and it reports job 0 as failed.
  int k = 0;
  for (const CNode& node : m_nodes) k += node.m_observation != 0;
  table.Resize(k * steps, 3);
  FinishDistributedSweep(table, k, steps, 0);
}
