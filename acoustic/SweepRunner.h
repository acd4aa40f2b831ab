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

// The memory the process may still take (MemoryTheProcessMayUse), as the
// sweep plans with it.
double UsableMemoryBytes();
// Caps UsableMemoryBytes (0, the default, caps nothing). For tests; the
// program itself never sets it.
void SetSweepMemoryLimit(double bytes);
// A sweep estimated (after its first frequency) to take longer than this is
// asked about where someone can answer: an hour. SetLongSweepSeconds sets
// another bound for tests (0 restores the hour).
double LongSweepSeconds();
void SetLongSweepSeconds(double seconds);

// Asks the sweep under way to stop before it starts another frequency; safe
// from any thread (a cancel button, a time limit). Frequencies already being
// solved finish; the sweep then stores nothing.
void RequestSweepStop();
// The one check a sweep makes between its frequencies: true once a stop was
// requested since the last ClearSweepStop, or the user has cancelled the
// calculation (work_cancel).
bool SweepStopRequested();
// Forgets a request; a calculation calls it before its sweep begins.
void ClearSweepStop();

// RunJobsInOrder's result when a stop request ended it before every job ran.
constexpr int kJobsStopped = -2;

// Runs job(0) ... job(jobs - 1), taken in increasing order by `threads`
// threads (on the calling thread alone when threads is 1). beforeJob(i) runs
// on the calling thread for i = 0, 1, ... in order, once i jobs have
// finished, as a plain loop calls it before job i; it is where progress is
// reported, since only the calling thread shows it.
// A job returns false when it failed: no further job is started, and the
// smallest failed index is returned (-1 when every job succeeded), which is
// the first failure the plain loop would have met. No job starts once
// SweepStopRequested(); kJobsStopped is returned then, unless a job failed.
// An exception of a job is rethrown on the calling thread after all threads
// have stopped.
int RunJobsInOrder(int jobs, int threads, const std::function<bool(int)>& job,
                   const std::function<void(int)>& beforeJob);
