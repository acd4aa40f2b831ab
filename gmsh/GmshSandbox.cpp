#include "GmshSandbox.h"

#include <fcntl.h>
#include <linux/landlock.h>
#include <seccomp.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <sched.h>

namespace {

bool g_landlocked = false;

bool SetLimit(int resource, rlim_t value) {
  const rlimit limit{value, value};
  return ::setrlimit(resource, &limit) == 0;
}

// The ruleset as the newest kernels take it; older ones get its first part.
struct CLandlockRuleset {
  std::uint64_t handledFs = 0;
  std::uint64_t handledNet = 0;
  std::uint64_t scoped = 0;
};
constexpr std::uint64_t kRefer = 1ULL << 13, kTruncate = 1ULL << 14, kIoctlDev = 1ULL << 15;
constexpr std::uint64_t kNetBindTcp = 1, kNetConnectTcp = 2;
constexpr std::uint64_t kScopeAbstractUnixSocket = 1, kScopeSignal = 2;
constexpr std::uint64_t kReadFile = LANDLOCK_ACCESS_FS_READ_FILE, kReadDir = LANDLOCK_ACCESS_FS_READ_DIR;

void AllowReading(int ruleset, const char* path, std::uint64_t handled) {
  const int fd = ::open(path, O_PATH | O_CLOEXEC);
  if (fd < 0) return;  // not on this system
  struct stat st;
  landlock_path_beneath_attr rule{};
  rule.parent_fd = fd;
  rule.allowed_access = (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) ? kReadFile | kReadDir : kReadFile) & handled;
  ::syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0);
  ::close(fd);
}

bool EnterLandlock(const std::string& inputFolder) {
  const long abi = ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
  if (abi < 1) return true;  // no Landlock in this kernel: seccomp and the limits still hold
  CLandlockRuleset attr;
  attr.handledFs = LANDLOCK_ACCESS_FS_EXECUTE | LANDLOCK_ACCESS_FS_WRITE_FILE | kReadFile | kReadDir |
                   LANDLOCK_ACCESS_FS_REMOVE_DIR | LANDLOCK_ACCESS_FS_REMOVE_FILE | LANDLOCK_ACCESS_FS_MAKE_CHAR |
                   LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_REG | LANDLOCK_ACCESS_FS_MAKE_SOCK |
                   LANDLOCK_ACCESS_FS_MAKE_FIFO | LANDLOCK_ACCESS_FS_MAKE_BLOCK | LANDLOCK_ACCESS_FS_MAKE_SYM;
  if (abi >= 2) attr.handledFs |= kRefer;
  if (abi >= 3) attr.handledFs |= kTruncate;
  if (abi >= 5) attr.handledFs |= kIoctlDev;
  if (abi >= 4) attr.handledNet = kNetBindTcp | kNetConnectTcp;
  if (abi >= 6) attr.scoped = kScopeAbstractUnixSocket | kScopeSignal;
  const std::size_t size = abi >= 6 ? 24 : abi >= 4 ? 16 : 8;
  const int ruleset = static_cast<int>(::syscall(SYS_landlock_create_ruleset, &attr, size, 0));
  if (ruleset < 0) return false;
  // The input's folder (Include and Merge read files beside it), and what
  // the library may read of the system: its libraries and data, the
  // processor description its threads are sized by.
  AllowReading(ruleset, inputFolder.c_str(), attr.handledFs);
  for (const char* path : {"/usr", "/lib", "/lib64", "/etc", "/proc/self", "/sys/devices/system/cpu", "/dev/null",
                           "/dev/urandom"})
    AllowReading(ruleset, path, attr.handledFs);
  const bool ok = ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::syscall(SYS_landlock_restrict_self, ruleset, 0) == 0;
  ::close(ruleset);
  g_landlocked = ok;
  return ok;
}

class CFilter {
 public:
  CFilter() : m_ctx(seccomp_init(SCMP_ACT_ALLOW)) {}
  ~CFilter() {
    if (m_ctx) seccomp_release(m_ctx);
  }
  CFilter(const CFilter&) = delete;
  CFilter& operator=(const CFilter&) = delete;
  bool Valid() const { return m_ctx != nullptr; }

  // Refuses the call (with errno), or only when the argument test holds.
  // A call this libseccomp does not know is left out: the kernel's own
  // rules (and Landlock) still stand.
  void Refuse(const char* name, int error = EPERM) {
    const int nr = seccomp_syscall_resolve_name(name);
    if (nr == __NR_SCMP_ERROR) return;
    Check(seccomp_rule_add(m_ctx, SCMP_ACT_ERRNO(error), nr, 0));
  }
  void RefuseWhen(const char* name, scmp_arg_cmp test, int error = EPERM) {
    const int nr = seccomp_syscall_resolve_name(name);
    if (nr == __NR_SCMP_ERROR) return;
    Check(seccomp_rule_add(m_ctx, SCMP_ACT_ERRNO(error), nr, 1, test));
  }
  bool Load() { return m_ok && seccomp_load(m_ctx) == 0; }

 private:
  void Check(int rc) {
    if (rc != 0) m_ok = false;
  }
  scmp_filter_ctx m_ctx;
  bool m_ok = true;
};

bool EnterSeccomp() {
  CFilter f;
  if (!f.Valid()) return false;
  // No other program, no new process. Threads are clones with CLONE_THREAD;
  // clone3 hides its flags in memory, so it is "not there" and the C
  // library falls back to clone.
  for (const char* call : {"execve", "execveat", "fork", "vfork"}) f.Refuse(call);
  f.RefuseWhen("clone", SCMP_A0(SCMP_CMP_MASKED_EQ, CLONE_THREAD, 0));
  f.Refuse("clone3", ENOSYS);
  // No network, nor local sockets.
  for (const char* call : {"socket", "socketpair", "connect", "bind", "listen", "accept", "accept4"}) f.Refuse(call);
  // Files are only read: open for reading only, nothing made, renamed,
  // linked, removed or changed. openat2 hides its flags in memory.
  for (const scmp_datum_t flag : {scmp_datum_t{O_WRONLY}, scmp_datum_t{O_RDWR}, scmp_datum_t{O_CREAT}, scmp_datum_t{O_TRUNC},
                                  scmp_datum_t{O_APPEND}, scmp_datum_t{__O_TMPFILE}}) {
    f.RefuseWhen("open", SCMP_A1(SCMP_CMP_MASKED_EQ, flag, flag), EACCES);
    f.RefuseWhen("openat", SCMP_A2(SCMP_CMP_MASKED_EQ, flag, flag), EACCES);
  }
  f.Refuse("openat2", ENOSYS);
  for (const char* call :
       {"creat", "rename", "renameat", "renameat2", "unlink", "unlinkat", "rmdir", "mkdir", "mkdirat", "link",
        "linkat", "symlink", "symlinkat", "mknod", "mknodat", "chmod", "fchmod", "fchmodat", "fchmodat2", "chown",
        "fchown", "lchown", "fchownat", "truncate", "ftruncate", "fallocate", "utime", "utimes", "utimensat",
        "futimesat", "setxattr", "lsetxattr", "fsetxattr", "removexattr", "lremovexattr", "fremovexattr",
        "open_by_handle_at", "name_to_handle_at", "memfd_create", "copy_file_range", "splice", "tee", "sendfile",
        "io_uring_setup", "io_uring_enter", "io_uring_register"})
    f.Refuse(call);
  // No other process reached, no limit raised, nothing of the system changed.
  f.RefuseWhen("tgkill", SCMP_A0(SCMP_CMP_NE, static_cast<scmp_datum_t>(::getpid())));
  for (const char* call :
       {"kill", "tkill", "ptrace", "process_vm_readv", "process_vm_writev", "pidfd_open", "pidfd_send_signal",
        "pidfd_getfd", "setrlimit", "mount", "umount2", "pivot_root", "chroot", "unshare", "setns", "move_mount",
        "fsopen", "fsmount", "fsconfig", "open_tree", "mount_setattr", "bpf", "perf_event_open", "userfaultfd",
        "kexec_load", "kexec_file_load", "reboot", "init_module", "finit_module", "delete_module", "swapon",
        "swapoff", "acct", "settimeofday", "clock_settime", "clock_adjtime", "adjtimex", "sethostname",
        "setdomainname", "keyctl", "add_key", "request_key", "setuid", "setgid", "setreuid", "setregid",
        "setresuid", "setresgid", "setgroups", "ioperm", "iopl", "quotactl"})
    f.Refuse(call);
  f.RefuseWhen("prlimit64", SCMP_A2(SCMP_CMP_NE, 0));
  f.RefuseWhen("ioctl", SCMP_A1(SCMP_CMP_MASKED_EQ, 0xFFFFFFFFu, TIOCSTI));
  return f.Load();
}

}  // namespace

bool EnterGmshSandbox(const std::string& inputFolder, std::size_t memoryBytes, long cpuSeconds, std::size_t outputBytes,
                      std::string& why) {
  if (memoryBytes > 0 && !SetLimit(RLIMIT_AS, memoryBytes)) {
    why = "address-space limit";
    return false;
  }
  if (!SetLimit(RLIMIT_CPU, static_cast<rlim_t>(cpuSeconds)) || !SetLimit(RLIMIT_FSIZE, outputBytes) ||
      !SetLimit(RLIMIT_CORE, 0)) {
    why = "limits";
    return false;
  }
  if (!EnterLandlock(inputFolder)) {
    why = "Landlock";
    return false;
  }
  if (!EnterSeccomp()) {
    why = "seccomp";
    return false;
  }
  return true;
}

bool Landlocked() { return g_landlocked; }
