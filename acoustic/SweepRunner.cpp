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

#include "WorkCancel.h"

namespace {

std::atomic<int> g_threadLimit{0};
std::atomic<bool> g_stopRequested{false};
std::atomic<double> g_memoryLimit{0};
std::atomic<double> g_longSweepSeconds{0};

// A number of kB after `key` in a /proc text file; -1 when missing.
double ProcKilobytes(const char* path, const char* key) {
  double kb = -1;
  if (std::FILE* f = std::fopen(path, "r")) {
    char line[256];
    const size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f))
      if (std::strncmp(line, key, n) == 0 && std::sscanf(line + n, " %lf", &kb) == 1) break;
    std::fclose(f);
  }
  return kb;
}

// One number from a file (a cgroup's memory.max or memory.current); -1 for
// "max", a missing file or anything else.
double FileNumber(const std::string& path) {
  double v = -1;
  if (std::FILE* f = std::fopen(path.c_str(), "r")) {
    if (std::fscanf(f, "%lf", &v) != 1) v = -1;
    std::fclose(f);
  }
  return v;
}

// What the control group (v2) of the process allows beyond what it uses;
// -1 when it sets no limit.
double CgroupHeadroomBytes() {
  std::FILE* f = std::fopen("/proc/self/cgroup", "r");
  if (!f) return -1;
  char line[4096];
  std::string group;
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "0::", 3) == 0) {
      group = line + 3;
      while (!group.empty() && (group.back() == '\n' || group.back() == '\r')) group.pop_back();
    }
  std::fclose(f);
  if (group.empty()) return -1;
  double headroom = -1;
  // Every level of the hierarchy may set a limit; the tightest counts.
  for (std::string g = group;;) {
    const std::string folder = "/sys/fs/cgroup" + (g == "/" ? std::string() : g);
    const double max = FileNumber(folder + "/memory.max"), used = FileNumber(folder + "/memory.current");
    if (max >= 0 && used >= 0 && (headroom < 0 || max - used < headroom)) headroom = std::max(0.0, max - used);
    if (g == "/" || g.empty()) break;
    const size_t slash = g.rfind('/');
    g = slash == 0 || slash == std::string::npos ? "/" : g.substr(0, slash);
  }
  return headroom;
}

// What RLIMIT_AS leaves of the process's address space; -1 without a limit.
double AddressSpaceHeadroomBytes() {
  struct rlimit limit;
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return -1;
  const double size = ProcKilobytes("/proc/self/status", "VmSize:");
  return std::max(0.0, static_cast<double>(limit.rlim_cur) - std::max(0.0, size) * 1024.0);
}

// MemAvailable of the kernel, else the free physical memory.
double AvailableMemoryBytes() {
  const double kb = ProcKilobytes("/proc/meminfo", "MemAvailable:");
  if (kb >= 0) return kb * 1024.0;
  const long pages = sysconf(_SC_AVPHYS_PAGES), size = sysconf(_SC_PAGESIZE);
  return pages > 0 && size > 0 ? static_cast<double>(pages) * size : 0.0;
}

// The hardware threads, fewer when the process may run on fewer processors
// only (taskset, a container's CPU set).
int HardwareThreads() {
  int threads = static_cast<int>(std::thread::hardware_concurrency());
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int allowed = CPU_COUNT(&set);
    if (allowed > 0 && (threads <= 0 || allowed < threads)) threads = allowed;
  }
  return threads;
}

}  // namespace

double UsableMemoryBytes() {
  double usable = AvailableMemoryBytes();
  for (double headroom : {CgroupHeadroomBytes(), AddressSpaceHeadroomBytes()})
    if (headroom >= 0) usable = std::min(usable, headroom);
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
        stopped = stopped || next < jobs;
        stop = true;
        break;
      }
      const int i = next++;
      if (i >= jobs) break;
      bool ok = false;
      try {
        ok = job(i);
      } catch (...) {
        std::lock_guard<std::mutex> lock(mutex);
        if (!error) error = std::current_exception();
        stop = true;
      }
      std::lock_guard<std::mutex> lock(mutex);
      if (!ok) {
        failed = std::min(failed, i);
        stop = true;
      }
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
        lock.unlock();
        beforeJob(i);
        lock.lock();
      }
    }
  }
  for (auto& thread : pool) thread.join();
  if (error) std::rethrow_exception(error);
  if (failed < jobs) return failed;
  return stopped ? kJobsStopped : -1;
}
