#pragma once
#include <functional>

// Runs the independent solves of a frequency sweep on several threads.

// Caps the threads of a sweep: 0 (the default) uses every hardware thread
// that memory allows; n > 0 uses n threads, still within memory. For
// benchmarks and tests; the program itself never sets it.
void SetSweepThreadLimit(int threads);
int SweepThreadLimit();

// The threads for `jobs` solves of about `bytesPerJob` bytes each: the
// limit (or the hardware threads the process may use), no more than the
// jobs, and no more than half the usable memory holds; at least 1.
int SweepThreadCount(int jobs, double bytesPerJob);

// The memory the process may still take: the least of what the kernel
// reports available (MemAvailable), what its control group allows beyond
// what the group uses (memory.max), and what its address-space limit
// (RLIMIT_AS) leaves of its own size.
double UsableMemoryBytes();
// Caps UsableMemoryBytes (0, the default, caps nothing). For tests; the
// program itself never sets it.
void SetSweepMemoryLimit(double bytes);

// A stop of the running sweep, asked for from any thread (the cancel button
// of the progress window): no further solve starts, and the sweep ends
// keeping nothing of what it made. A sweep clears it when it starts.
void RequestSweepStop();
bool SweepStopRequested();
void ClearSweepStop();

// What RunJobsInOrder returns when a stop was requested before every job ran.
inline constexpr int kJobsStopped = -2;

// Runs job(0) ... job(jobs - 1), taken in increasing order by `threads`
// threads (on the calling thread alone when threads is 1). beforeJob(i) runs
// on the calling thread for i = 0, 1, ... in order, once i jobs have
// finished, as a plain loop calls it before job i; it is where progress is
// reported, since only the calling thread shows it.
// A job returns false when it failed: no further job is started, and the
// smallest failed index is returned (-1 when every job succeeded), which is
// the first failure the plain loop would have met. A requested stop (see
// RequestSweepStop) starts no further job and returns kJobsStopped. An
// exception of a job is rethrown on the calling thread after all threads
// have stopped.
int RunJobsInOrder(int jobs, int threads, const std::function<bool(int)>& job,
                   const std::function<void(int)>& beforeJob);
