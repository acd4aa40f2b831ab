#include "ProcessGroup.h"

#include <mpi.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

std::once_flag g_startOnce;
std::atomic<bool> g_started{false};
std::atomic<int> g_rank{0}, g_count{1};

std::map<RemoteJob, std::function<void()>>& Handlers() {
  static std::map<RemoteJob, std::function<void()>> handlers;
  return handlers;
}

// A group of one keeps its session files in a folder of its own (below).
std::string g_sessionFolder;

void FinishMpi() {
#if defined(__SANITIZE_ADDRESS__)
  __lsan::ScopedDisabler keptByMpi;  // as at the start (EnsureMpiStarted)
#endif
  int finalized = 0;
  MPI_Finalized(&finalized);
  if (!finalized) MPI_Finalize();
  if (!g_sessionFolder.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(g_sessionFolder, ec);
  }
}

// Open MPI's groups of one share one session folder per user
// (TMPDIR/ompi.HOST.UID); one that ends removes it when it holds nothing
// else, and another one that is making its own folder in it just then
// cannot start: MPI_Init aborts the process ("A call to mkdir was unable to
// create the desired directory"). Several programs starting and ending AMG
// at once on a busy machine met it. A folder of this process's own, under
// the same temporary folder, leaves nothing to share; empty when it cannot
// be made (Open MPI's own is used then).
std::string PrivateSessionFolder() {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "velk-mpi-XXXXXX").string();
  if (ec || !mkdtemp(pattern.data())) return {};
  return pattern;
}

// Open MPI for a group of one: no runtime daemon, no network transport, and
// no probing of graphics and OpenCL devices by hwloc (whose plugins load
// libraries that are unloaded again at the end, thread-local storage and
// all, which also trips the sanitizer build's leak check).
constexpr std::pair<const char*, const char*> kGroupOfOneSettings[] = {
    {"OMPI_MCA_ess_singleton_isolated", "1"},
    {"OMPI_MCA_pml", "ob1"},
    {"OMPI_MCA_btl", "self"},
    {"HWLOC_PLUGINS_BLACKLIST", "hwloc_gl,hwloc_opencl"}};

// Pieces of at most this many elements per message.
constexpr int64_t kPiece = int64_t{1} << 28;

template <class T>
void SendPieces(int to, const T* values, int64_t count, MPI_Datatype type) {
  for (int64_t at = 0; at < count; at += kPiece)
    MPI_Send(values + at, static_cast<int>(std::min(kPiece, count - at)), type, to, 0, MPI_COMM_WORLD);
}

template <class T>
void ReceivePieces(int from, T* values, int64_t count, MPI_Datatype type) {
  for (int64_t at = 0; at < count; at += kPiece)
    MPI_Recv(values + at, static_cast<int>(std::min(kPiece, count - at)), type, from, 0, MPI_COMM_WORLD,
             MPI_STATUS_IGNORE);
}

}  // namespace

bool LaunchedByMpirun() {
  for (const char* name : {"OMPI_COMM_WORLD_SIZE", "PMIX_RANK", "PMI_RANK", "PMI_SIZE"})
    if (std::getenv(name)) return true;
  return false;
}

bool EnsureMpiStarted() {
  std::call_once(g_startOnce, [] {
    int already = 0;
    MPI_Initialized(&already);
    if (!already) {
      // Without them a group of one starts in a twentieth of a second instead
      // of nearly one. Only for the start, and only where the user set
      // nothing else: programs this one starts later (mpirun among them) do
      // not inherit them.
      std::vector<const char*> set;
      if (!LaunchedByMpirun()) {
        for (const auto& [name, value] : kGroupOfOneSettings)
          if (!std::getenv(name)) {
            setenv(name, value, 0);
            set.push_back(name);
          }
        constexpr const char* kSessionBase = "OMPI_MCA_orte_tmpdir_base";
        if (!std::getenv(kSessionBase)) {
          g_sessionFolder = PrivateSessionFolder();
          if (!g_sessionFolder.empty()) {
            setenv(kSessionBase, g_sessionFolder.c_str(), 0);
            set.push_back(kSessionBase);
          }
        }
      }
      int provided = 0;
#if defined(__SANITIZE_ADDRESS__)
      // Open MPI keeps what its start allocates until the process ends, some
      // of it in components it unloads at the end; the leak check of the
      // sanitizer build looks past it.
      __lsan::ScopedDisabler keptByMpi;
#endif
      // The calculation may run on a worker thread, a later one on another:
      // calls come from one thread at a time.
      const int status = MPI_Init_thread(nullptr, nullptr, MPI_THREAD_SERIALIZED, &provided);
      for (const char* name : set) unsetenv(name);
      if (status != MPI_SUCCESS) {
        std::error_code ec;
        if (!g_sessionFolder.empty()) std::filesystem::remove_all(g_sessionFolder, ec);
        g_sessionFolder.clear();
        return;
      }
      std::atexit(FinishMpi);
    }
    int rank = 0, count = 1;
    MPI_Comm_rank(MPI_COMM_WORLD, &rank);
    MPI_Comm_size(MPI_COMM_WORLD, &count);
    g_rank = rank;
    g_count = count;
    g_started = true;
  });
  return g_started;
}

int ProcessRank() { return g_rank; }
int ProcessCount() { return g_count; }

void RegisterRemoteJob(RemoteJob job, std::function<void()> serve) { Handlers()[job] = std::move(serve); }

namespace {

// One job number from process 0 to all. The others wait in a non-blocking
// broadcast that they test at intervals, so that a process waiting while
// process 0 reads and assembles the model leaves its processor free.
RemoteJob BroadcastJob(RemoteJob job) {
  int32_t value = static_cast<int32_t>(job);
  MPI_Request request;
  MPI_Ibcast(&value, 1, MPI_INT32_T, 0, MPI_COMM_WORLD, &request);
  if (g_rank == 0) {
    MPI_Wait(&request, MPI_STATUS_IGNORE);
  } else {
    auto pause = std::chrono::microseconds(100);
    for (int done = 0;;) {
      MPI_Test(&request, &done, MPI_STATUS_IGNORE);
      if (done) break;
      std::this_thread::sleep_for(pause);
      pause = std::min(pause * 2, std::chrono::microseconds(20000));
    }
  }
  return static_cast<RemoteJob>(value);
}

}  // namespace

void StartRemoteJob(RemoteJob job) {
  if (IsDistributed() && g_rank == 0) BroadcastJob(job);
}

void ServeRemoteJobs() {
  if (!IsDistributed() || g_rank == 0) return;
  for (;;) {
    const RemoteJob job = BroadcastJob(RemoteJob::Stop);
    if (job == RemoteJob::Stop) return;
    auto it = Handlers().find(job);
    if (it == Handlers().end()) std::abort();  // the processes would no longer agree on their calls
    it->second();
  }
}

CProcessGroupScope::CProcessGroupScope() {
  if (LaunchedByMpirun()) EnsureMpiStarted();
}

CProcessGroupScope::~CProcessGroupScope() { StartRemoteJob(RemoteJob::Stop); }

void BroadcastBytes(std::vector<uint8_t>& bytes) {
  int64_t size = static_cast<int64_t>(bytes.size());
  MPI_Bcast(&size, 1, MPI_INT64_T, 0, MPI_COMM_WORLD);
  bytes.resize(static_cast<size_t>(size));
  for (int64_t at = 0; at < size; at += kPiece)
    MPI_Bcast(bytes.data() + at, static_cast<int>(std::min(kPiece, size - at)), MPI_BYTE, 0, MPI_COMM_WORLD);
}

void BroadcastInts(int32_t* values, int count) { MPI_Bcast(values, count, MPI_INT32_T, 0, MPI_COMM_WORLD); }
void BroadcastDoubles(double* values, int count) { MPI_Bcast(values, count, MPI_DOUBLE, 0, MPI_COMM_WORLD); }

int32_t MinimumOverProcesses(int32_t value) {
  int32_t minimum = value;
  MPI_Allreduce(&value, &minimum, 1, MPI_INT32_T, MPI_MIN, MPI_COMM_WORLD);
  return minimum;
}

std::vector<double> GatherDoubles(const std::vector<double>& mine) {
  const int count = static_cast<int>(mine.size());
  const int rank = g_rank, processes = g_count;
  std::vector<int> counts(rank == 0 ? processes : 0), starts;
  MPI_Gather(&count, 1, MPI_INT, counts.data(), 1, MPI_INT, 0, MPI_COMM_WORLD);
  std::vector<double> all;
  if (rank == 0) {
    starts.assign(processes, 0);
    for (int r = 1; r < processes; ++r) starts[r] = starts[r - 1] + counts[r - 1];
    all.resize(static_cast<size_t>(starts.back()) + counts.back());
  }
  MPI_Gatherv(mine.data(), count, MPI_DOUBLE, all.data(), counts.data(), starts.data(), MPI_DOUBLE, 0,
              MPI_COMM_WORLD);
  return all;
}

void SendInts(int to, const int32_t* values, int64_t count) { SendPieces(to, values, count, MPI_INT32_T); }
void SendDoubles(int to, const double* values, int64_t count) { SendPieces(to, values, count, MPI_DOUBLE); }
void ReceiveInts(int from, int32_t* values, int64_t count) { ReceivePieces(from, values, count, MPI_INT32_T); }
void ReceiveDoubles(int from, double* values, int64_t count) { ReceivePieces(from, values, count, MPI_DOUBLE); }
