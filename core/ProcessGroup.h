#pragma once
#include <cstdint>
#include <functional>
#include <vector>

// The processes of one run. Under mpirun the program runs as several
// processes: process 0 reads the model and runs the command, the others
// serve the work it hands out (their rows of a distributed solve, their
// share of a frequency sweep) until it stops them. Without mpirun there is
// one process; MPI is then started only when a solver needs it, as a
// singleton, which needs no launcher.

// True when the environment shows an MPI launcher (mpirun, mpiexec).
bool LaunchedByMpirun();

// Starts MPI once, for the calling program's threads to use one at a time.
// Under a launcher this joins the other processes; without one it makes a
// group of one. False when MPI cannot be started (it is then never tried
// again). MPI is finalised when the process exits.
bool EnsureMpiStarted();

int ProcessRank();   // 0 without MPI
int ProcessCount();  // 1 without MPI
inline bool IsDistributed() { return ProcessCount() > 1; }

// The work that process 0 hands to the others.
enum class RemoteJob : int32_t { Stop = 0, AmgSolve = 1, FrequencySweep = 2 };
// The handler each other process runs for a job; it takes part in the
// job's collective calls exactly as process 0 does.
void RegisterRemoteJob(RemoteJob job, std::function<void()> serve);
// Process 0: makes every other process run the job's handler.
void StartRemoteJob(RemoteJob job);
// The other processes: runs the jobs process 0 starts, in its order, until
// it stops them. Waits without spinning a processor.
void ServeRemoteJobs();

// The group of one velk-cli run: started at the top of main when launched by
// mpirun; at the end (on every return path) process 0 releases the others
// from their service.
class CProcessGroupScope {
 public:
  CProcessGroupScope();
  ~CProcessGroupScope();
  CProcessGroupScope(const CProcessGroupScope&) = delete;
  CProcessGroupScope& operator=(const CProcessGroupScope&) = delete;
};

// ---- Collective helpers over all processes (each call is made by all) ----
void BroadcastBytes(std::vector<uint8_t>& bytes);       // process 0's bytes to all
void BroadcastInts(int32_t* values, int count);         // from process 0
void BroadcastDoubles(double* values, int count);       // from process 0
int32_t MinimumOverProcesses(int32_t value);
// Process 0 receives every process's doubles, in rank order, concatenated;
// the others get an empty vector.
std::vector<double> GatherDoubles(const std::vector<double>& mine);

// Point to point between two processes; large arrays go in pieces that
// MPI's int counts can hold.
void SendInts(int to, const int32_t* values, int64_t count);
void SendDoubles(int to, const double* values, int64_t count);
void ReceiveInts(int from, int32_t* values, int64_t count);
void ReceiveDoubles(int from, double* values, int64_t count);
