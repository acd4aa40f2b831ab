// The ordered parallel job runner of the sweeps.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "SweepRunner.h"

TEST(SweepRunner, ReportsInOrderAndStopsAtTheFirstFailure) {
  for (int threads : {1, 2, 5}) {
    SCOPED_TRACE(threads);
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<int> reports;
    std::atomic<int> done{0};
    const int ok = RunJobsInOrder(
        40, threads, [&](int) { return ++done, true; },
        [&](int i) {
          EXPECT_EQ(std::this_thread::get_id(), caller);
          EXPECT_GE(done.load(), i) << "reported once i jobs have finished";
          reports.push_back(i);
        });
    EXPECT_EQ(ok, -1);
    EXPECT_EQ(done, 40);
    std::vector<int> expected(40);
    for (int i = 0; i < 40; ++i) expected[i] = i;
    EXPECT_EQ(reports, expected);

    // Jobs 7 and 23 fail: 7 is what a plain loop meets first; alone, the
    // runner starts nothing after it.
    std::atomic<int> started{0};
    const int failed = RunJobsInOrder(
        200, threads, [&](int i) { return ++started, i != 7 && i != 23; }, [](int) {});
    EXPECT_EQ(failed, 7);
    if (threads == 1) {
      EXPECT_EQ(started, 8);
    }
  }
}

TEST(SweepRunner, StopRequestStartsNoFurtherJob) {
  for (int threads : {1, 3}) {
    SCOPED_TRACE(threads);
    ClearSweepStop();
    std::atomic<int> started{0};
    // Jobs from 3 on wait for the request, so that with several threads the
    // later ones are still to be taken when it comes.
    const int result = RunJobsInOrder(
        40, threads,
        [&](int i) {
          ++started;
          while (i >= 3 && !SweepStopRequested()) std::this_thread::yield();
          return true;
        },
        [](int i) {
          if (i == 3) RequestSweepStop();
        });
    EXPECT_EQ(result, kJobsStopped);
    EXPECT_LE(started, 3 + threads);
    if (threads == 1) {
      EXPECT_EQ(started, 3) << "stopped before job 3";
    }
    // A failure before the stop is still reported as the failure.
    ClearSweepStop();
    const int failed = RunJobsInOrder(
        10, threads, [](int i) { return i != 1; },
        [](int i) {
          if (i == 2) RequestSweepStop();
        });
    EXPECT_EQ(failed, 1);
  }
  ClearSweepStop();
}

TEST(SweepRunner, ExceptionOfAJobReachesTheCaller) {
  for (int threads : {1, 3}) {
    EXPECT_THROW(RunJobsInOrder(
                     20, threads,
                     [](int i) {
                       if (i == 5) throw std::runtime_error("job 5");
                       return true;
                     },
                     [](int) {}),
                 std::runtime_error);
  }
}

TEST(SweepRunner, ThreadCountFollowsLimitJobsAndMemory) {
  const int previous = SweepThreadLimit();
  SetSweepThreadLimit(6);
  EXPECT_EQ(SweepThreadCount(100, 1e6), 6);
  EXPECT_EQ(SweepThreadCount(3, 1e6), 3);
  EXPECT_EQ(SweepThreadCount(100, 1e18), 1) << "no memory for a second solve";
  SetSweepThreadLimit(0);
  const int automatic = SweepThreadCount(1000, 0);
  EXPECT_GE(automatic, 1);
  EXPECT_LE(automatic, std::max(1, static_cast<int>(std::thread::hardware_concurrency())));
  SetSweepThreadLimit(previous);
}

// Two jobs fail, the later-numbered one first: job 3 fails only once job 6
// has failed, so the runner has already stopped when it hears of 3. Still 3
// is reported, the failure a plain loop would have met.
TEST(SweepRunner, OfTwoFailuresTheEarlierNumberedIsReportedWhicheverEndsFirst) {
  for (int threads : {2, 4}) {
    SCOPED_TRACE(threads);
    std::atomic<bool> laterFailed{false};
    const int failed = RunJobsInOrder(
        20, threads,
        [&](int i) {
          if (i == 6) {
            laterFailed = true;
            return false;
          }
          if (i == 3) {
            // Bounded, so that a runner that never starts job 6 fails the
            // test instead of hanging it.
            for (int wait = 0; wait < 10000 && !laterFailed; ++wait)
              std::this_thread::sleep_for(std::chrono::milliseconds(1));
            EXPECT_TRUE(laterFailed) << "job 6 ran while job 3 was still running";
            return false;
          }
          return true;
        },
        [](int) {});
    EXPECT_EQ(failed, 3);
  }
}

// Between one thread and the thread limit, the memory decides: half the
// usable memory over the bytes of one solve, rounded down.
TEST(SweepRunner, ThreadCountWhereTheMemoryLimitDecides) {
  const int previous = SweepThreadLimit();
  SetSweepThreadLimit(6);
  SetSweepMemoryLimit(100e6);
  ASSERT_EQ(UsableMemoryBytes(), 100e6);
  const struct {
    double bytesPerJob;
    int jobs, threads;
  } cases[] = {
      {10e6, 100, 5},  // 50 MB hold five solves: fewer than the six allowed
      {20e6, 100, 2},  // 2.5 solves: two
      {10e6, 3, 3},    // the jobs are fewer still
      {8e6, 100, 6},   // 6.25 solves: the limit decides again
      {60e6, 100, 1},  // not even one fits in half: one thread all the same
  };
  for (const auto& c : cases)
    EXPECT_EQ(SweepThreadCount(c.jobs, c.bytesPerJob), c.threads) << c.bytesPerJob << " bytes, " << c.jobs << " jobs";
  SetSweepMemoryLimit(0);
  SetSweepThreadLimit(previous);
}
