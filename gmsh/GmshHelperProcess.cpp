#include "GmshHelperProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <vector>

#include "Format.h"
#include "GmshMessages.h"
#include "GmshWire.h"
#include "MemoryLimit.h"
#include "Messages.h"
#include "Profile.h"
#include "WorkCancel.h"

extern char** environ;

namespace {

// What one element costs the import once the helper's arrays arrive: the
// arrays, the model's elements, nodes and drawing. A mesh beyond what the
// memory holds at this rate is refused.
constexpr double kBytesPerElement = 600;
constexpr int kPollMilliseconds = 50;
constexpr int kMemoryFileDescriptor = 3;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif  // where the helper finds the memory file for its answer
constexpr std::size_t kReadChunk = 8 << 20;

bool Executable(const std::string& path) { return !path.empty() && ::access(path.c_str(), X_OK) == 0; }

std::string FolderOfRunningProgram() {
  std::vector<char> buffer(4096);
  const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return "";
  const std::string self(buffer.data(), static_cast<std::size_t>(n));
  return self.substr(0, self.rfind('/') + 1);
}

std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

class CPipe {
 public:
  CPipe() {
    if (::pipe2(m_fd, O_CLOEXEC) != 0) m_fd[0] = m_fd[1] = -1;
  }
  ~CPipe() {
    CloseRead();
    CloseWrite();
  }
  CPipe(const CPipe&) = delete;
  CPipe& operator=(const CPipe&) = delete;
  bool Valid() const { return m_fd[0] >= 0; }
  int Read() const { return m_fd[0]; }
  int Write() const { return m_fd[1]; }
  void CloseRead() { Close(m_fd[0]); }
  void CloseWrite() { Close(m_fd[1]); }

 private:
  static void Close(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  int m_fd[2];
};

// Ours, with the C library's allocator told to take large pages: reading a
// big mesh then costs the helper a fraction of the page faults (a third less
// time for a million elements). Only the memory's layout changes.
std::vector<std::string> HelperEnvironment() {
  const std::string key = "GLIBC_TUNABLES=";
  std::string tunables = "glibc.malloc.hugetlb=1:glibc.malloc.top_pad=67108864";
  std::vector<std::string> environment;
  for (char** e = environ; e && *e; ++e) {
    const std::string entry = *e;
    if (entry.compare(0, key.size(), key) == 0)
      tunables = entry.substr(key.size()) + ":" + tunables;
    else
      environment.push_back(entry);
  }
  environment.push_back(key + tunables);
  return environment;
}

// An anonymous file in memory for the helper's answer: written there it
// needs no hand-over through the pipe.
class CMemoryFile {
 public:
  CMemoryFile() : m_fd(::memfd_create("velk-gmsh-answer", MFD_CLOEXEC)) {}
  ~CMemoryFile() {
    if (m_fd >= 0) ::close(m_fd);
  }
  CMemoryFile(const CMemoryFile&) = delete;
  CMemoryFile& operator=(const CMemoryFile&) = delete;
  int Get() const { return m_fd; }
  // Hands what the helper wrote to the answer, at most limit bytes; false
  // when it holds more or cannot be read.
  bool AddTo(gmsh_wire::CAnswer& answer, std::size_t limit) const {
    struct stat st;
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0 || st.st_size < 0 || static_cast<std::size_t>(st.st_size) > limit) return false;
    const std::size_t size = static_cast<std::size_t>(st.st_size);
    if (size == 0) return true;
    answer.Bound(answer.Received() + size);
    void* bytes = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, m_fd, 0);
    if (bytes == MAP_FAILED) return false;
    const bool ok = answer.Add(static_cast<const char*>(bytes), size);
    ::munmap(bytes, size);
    return ok;
  }

 private:
  int m_fd;
};

// The helper while it runs: killed and reaped when it is left early.
class CHelper {
 public:
  ~CHelper() {
    if (m_pid > 0) {
      ::kill(m_pid, SIGKILL);
      Reap(true);
    }
  }
  bool Start(const std::string& program, const std::vector<std::string>& args, int output, int memoryFile) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (memoryFile >= 0) posix_spawn_file_actions_adddup2(&actions, memoryFile, kMemoryFileDescriptor);
    // Nothing else of ours reaches the helper: no file, no socket.
    posix_spawn_file_actions_addclosefrom_np(&actions, kMemoryFileDescriptor + 1);
    const std::vector<std::string> environment = HelperEnvironment();
    std::vector<char*> envp;
    for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const int rc = ::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) m_pid = -1;
    return rc == 0;
  }
  // The helper has said all it had to say: it is left to end on its own
  // (freeing a large mesh takes the system a moment) and reaped then.
  void ReapLater() {
    if (m_pid <= 0) return;
    std::thread([pid = m_pid] {
      int status;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
    m_pid = -1;
  }
  // Whether the helper has ended (waiting for it when asked); its status
  // is then in Status().
  bool Reap(bool wait) {
    if (m_pid <= 0) return true;
    int status = 0;
    pid_t r;
    do r = ::waitpid(m_pid, &status, wait ? 0 : WNOHANG);
    while (r < 0 && errno == EINTR);
    if (r == 0) return false;
    m_status = status;
    m_pid = -1;
    return true;
  }
  int Status() const { return m_status; }

 private:
  pid_t m_pid = -1;
  int m_status = 0;
};

std::string CouldNotRead(const std::string& path, const std::string& why) {
  return Format(msg::kGmshCouldNotRead, BaseName(path).c_str(), why.c_str());
}

std::string EndedWhy(int status) {
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    if (signal == SIGXCPU) return msg::kGmshCpuLimit;
    return Format(msg::kGmshSignal, signal);
  }
  switch (WEXITSTATUS(status)) {
    case 3: return msg::kGmshOutOfMemory;
    case 4: return msg::kGmshNoSandbox;
    default: return Format(msg::kGmshExited, WEXITSTATUS(status));
  }
}

}  // namespace

int GmshTimeLimitSeconds() { return std::max(1, AppProfile().GetInt("Gmsh", "TimeLimit", 180)); }

std::string GmshHelperPath() {
  const char* chosen = std::getenv("VELK_GMSH_READER");
  if (chosen && *chosen) return Executable(chosen) ? chosen : "";
  const std::string beside = FolderOfRunningProgram() + "velk-gmsh-reader";
  if (Executable(beside)) return beside;
#ifdef VELK_GMSH_READER_BUILT
  if (Executable(VELK_GMSH_READER_BUILT)) return VELK_GMSH_READER_BUILT;
#endif
  return "";
}

std::string RunGmshHelper(const std::string& path, bool geometry, double meshSizeFactor, CGmshArrays& arrays) {
  arrays = {};
  const std::string program = GmshHelperPath();
  if (program.empty()) return CouldNotRead(path, msg::kGmshNoHelper);

  const double mayUse = std::max(MemoryTheProcessMayUse(), 256.0 * 1024 * 1024);
  const double maxElements = mayUse / kBytesPerElement;
  const std::size_t maxBytes = static_cast<std::size_t>(std::min(mayUse / 2, 1e15));
  const int seconds = GmshTimeLimitSeconds();
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // Address space beyond the resident memory: the library's code, thread
  // stacks that are reserved rather than used. None under the address
  // sanitizer, which reserves far more than it uses.
  const double addressSpace = kAddressSanitizer ? 0 : mayUse + 1024.0 * 1024 * 1024;

  CPipe pipe;
  if (!pipe.Valid()) return CouldNotRead(path, msg::kGmshNoHelper);
  // A large pipe: a big mesh comes in fewer, larger reads.
  ::fcntl(pipe.Read(), F_SETPIPE_SZ, 1 << 20);
  CHelper helper;
  // Processor time for every core for the whole time limit: the parent's
  // clock ends it sooner; this holds should the parent be gone.
  const std::vector<std::string> args = {path, geometry ? "geo" : "msh", Format("%.17g", meshSizeFactor),
                                         Format("%.0f", addressSpace),
                                         Format("%lld", static_cast<long long>(seconds) * cores + 10),
                                         Format("%zu", maxBytes)};
  CMemoryFile answerFile;
  if (!helper.Start(program, args, pipe.Write(), answerFile.Get())) return CouldNotRead(path, msg::kGmshNoHelper);
  pipe.CloseWrite();

  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::seconds(seconds);
  gmsh_wire::CAnswer answer(maxBytes);
  // After each piece of the answer: "" while it may go on, else the outcome
  // (kTaken when the whole mesh is there).
  const std::string kTaken = "taken";
  auto look = [&]() -> std::string {
    if (static_cast<double>(answer.ElementCount()) > maxElements)
      return CouldNotRead(path, Format(msg::kGmshTooManyElements, static_cast<unsigned long long>(maxElements)));
    if (!answer.Finished()) return "";
    // Taken without waiting for the helper's end (freeing a large mesh
    // takes the system a moment).
    answer.TakeArrays(arrays);
    helper.ReapLater();
    return kTaken;
  };
  bool open = true;
  while (true) {
    if (work_cancel::StopHere()) return msg::kGmshImportCancelled;  // the helper is killed on the way out
    if (Clock::now() >= deadline) return CouldNotRead(path, Format(msg::kGmshTimeLimit, seconds));
    if (!open) {
      if (helper.Reap(false)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    pollfd p{pipe.Read(), POLLIN, 0};
    const int ready = ::poll(&p, 1, kPollMilliseconds);
    if (ready < 0 && errno != EINTR) return CouldNotRead(path, msg::kGmshDamagedAnswer);
    if (ready <= 0) continue;
    const long n = answer.ReadFrom(pipe.Read(), kReadChunk);
    if (n == -2) return CouldNotRead(path, answer.Received() >= maxBytes ? msg::kGmshOutOfMemory : msg::kGmshDamagedAnswer);
    if (n < 0 && errno == EAGAIN) continue;
    if (n <= 0) {
      // The helper closed its end: it is done (or gone). What it wrote into
      // the memory file follows what came through the pipe; where that is
      // no whole mesh, the helper's status tells why.
      open = false;
      if (!answerFile.AddTo(answer, maxBytes - answer.Received())) {
        if (answer.Received() >= maxBytes) return CouldNotRead(path, msg::kGmshOutOfMemory);
        continue;
      }
    }
    if (std::string outcome = look(); !outcome.empty()) return outcome == kTaken ? "" : outcome;
  }

  const int status = helper.Status();
  if (WIFEXITED(status) && WEXITSTATUS(status) == 2) {
    const std::string& error = answer.Error();
    return error.empty() ? std::string(msg::kWrongFormat) : std::string(msg::kWrongFormat) + "\r\nGmsh: " + error;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return CouldNotRead(path, EndedWhy(status));
  arrays = {};
  return CouldNotRead(path, msg::kGmshDamagedAnswer);  // it ended well without a whole mesh
}
