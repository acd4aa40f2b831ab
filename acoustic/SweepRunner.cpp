/*
 * Decides how many threads a sweep gets and runs its jobs on them. Workers take job indices from a
 * shared counter, while the calling thread only reports progress, woken by a condition variable as
 * jobs finish. The limits and the stop request are process-wide atomics; the state of one run is
 * local to RunJobsInOrder.
 */
#include "SweepRunner.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <string>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "MemoryLimit.h"
#include "WorkCancel.h"

namespace {

std::atomic<int> g_threadLimit{0};
std::atomic<bool> g_stopRequested{false};
std::atomic<double> g_memoryLimit{0};
std::atomic<double> g_longSweepSeconds{0};

// The hardware threads, fewer when the process may run on fewer processors
// only (taskset, a container's CPU set).
int HardwareThreads() {
  int threads = static_cast<int>(std::thread::hardware_concurrency());
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int allowed = CPU_COUNT(&set);
    // hardware_concurrency may return 0 when it cannot tell; the affinity count then stands in for
    // it.
    if (allowed > 0 && (threads <= 0 || allowed < threads)) threads = allowed;
  }
  return threads;
}

}  // namespace

double UsableMemoryBytes() {
  const double usable = MemoryTheProcessMayUse();
  const double limit = g_memoryLimit;
  return limit > 0 ? std::min(usable, limit) : usable;
}

void SetSweepMemoryLimit(double bytes) { g_memoryLimit = std::max(0.0, bytes); }

double LongSweepSeconds() { return g_longSweepSeconds > 0 ? g_longSweepSeconds.load() : 3600.0; }
void SetLongSweepSeconds(double seconds) { g_longSweepSeconds = std::max(0.0, seconds); }

void RequestSweepStop() { g_stopRequested = true; }
// The user's cancel of the calculation counts as a request; a safe point.
bool SweepStopRequested() { return g_stopRequested || work_cancel::StopHere(); }
void ClearSweepStop() { g_stopRequested = false; }

void SetSweepThreadLimit(int threads) { g_threadLimit = std::max(0, threads); }
int SweepThreadLimit() { return g_threadLimit; }

int SweepThreadCount(int jobs, double bytesPerJob) {
  const int limit = g_threadLimit;
  int threads = limit > 0 ? limit : HardwareThreads();
  threads = std::min(threads, jobs);
  if (bytesPerJob > 0) {
    // With 8 GB usable and 1.5 GB per job, fit is 2.67 and 2 threads run. A fit below 1 is cast to
    // 0, which the final max raises to 1.
    const double fit = 0.5 * UsableMemoryBytes() / bytesPerJob;
    if (fit < threads) threads = static_cast<int>(fit);
  }
  return std::max(threads, 1);
}

int RunJobsInOrder(int jobs, int threads, const std::function<bool(int)>& job,
                   const std::function<void(int)>& beforeJob) {
  if (threads <= 1 || jobs <= 1) {
    for (int i = 0; i < jobs; ++i) {
      beforeJob(i);
      // Checked after beforeJob, so that a cancel made while progress is being shown still keeps
      // job i from starting.
      if (SweepStopRequested()) return kJobsStopped;
      if (!job(i)) return i;
    }
    return -1;
  }

  std::mutex mutex;
  std::condition_variable changed;
  std::atomic<int> next{0};
  std::atomic<bool> stop{false};
  int finished = 0;           // guarded by mutex
  int failed = jobs;          // smallest failed index, guarded by mutex
  bool stopped = false;       // a job was left out for a stop request, guarded by mutex
  std::exception_ptr error;   // first exception, guarded by mutex

  auto work = [&] {
    while (!stop) {
      if (SweepStopRequested()) {
        std::lock_guard<std::mutex> lock(mutex);
        // A request that comes after the last job was taken leaves nothing out, so the run does
        // not count as stopped.
        stopped = stopped || next < jobs;
        stop = true;
        break;
      }
      // Indices are handed out in increasing order and a taken job is run, so each job below a
      // failed one also gets its result. That makes the smallest failed index the one a plain loop
      // would meet.
      const int i = next++;
      if (i >= jobs) break;
      bool ok = false;
      try {
        ok = job(i);
      } catch (...) {
        // An exception leaving a thread function would end the program, so the first one is kept
        // for the caller.
        std::lock_guard<std::mutex> lock(mutex);
        if (!error) error = std::current_exception();
        stop = true;
      }
      std::lock_guard<std::mutex> lock(mutex);
      if (!ok) {
        failed = std::min(failed, i);
        stop = true;
      }
      // Jobs finish in any order: this is how many are done, not which.
      ++finished;
      changed.notify_all();
    }
    std::lock_guard<std::mutex> lock(mutex);
    changed.notify_all();
  };

  // Job 0 starts at once; its report comes first, like the plain loop's.
  beforeJob(0);
  std::vector<std::thread> pool;
  pool.reserve(threads);
  for (int t = 0; t < threads; ++t) pool.emplace_back(work);

  int reported = 1;
  {
    std::unique_lock<std::mutex> lock(mutex);
    while (reported < jobs) {
      changed.wait(lock, [&] { return stop || finished >= reported; });
      if (stop) break;
      while (reported < jobs && finished >= reported) {
        const int i = reported++;
        // Unlocked during the report, so that workers can record their results meanwhile.
        lock.unlock();
        beforeJob(i);
        lock.lock();
      }
    }
  }
  // After the joins the results are read without the mutex. An exception outranks a failure, and a
  // failure outranks a stop.
  for (auto& thread : pool) thread.join();
  if (error) std::rethrow_exception(error);
  if (failed < jobs) return failed;
  return stopped ? kJobsStopped : -1;
}
