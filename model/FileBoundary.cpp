#include "FileBoundary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>
#include <random>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "Messages.h"

namespace {

std::function<void(SaveStage)> g_stageHook;
std::function<int(int)> g_flush;  // fsync, unless a test put its own in
thread_local int t_writeError = 0;

struct CWriteReason {
  int error;
  const char* reason;
  const char* gloss;
};
constexpr CWriteReason kWriteReasons[] = {
    {ENOENT, "保存先のフォルダがありません", "the folder does not exist"},
    {ENOTDIR, "保存先のフォルダがありません", "the folder does not exist"},
    {EACCES, "書き込む権限がありません", "no permission to write there"},
    {EPERM, "書き込む権限がありません", "no permission to write there"},
    {EROFS, "読み取り専用の場所には書き込めません", "the file system is read-only"},
    {ENOSPC, "ディスクの空き容量が足りません", "no space left on the disk"},
    {EDQUOT, "ディスクの使用量の上限を超えています", "the disk quota is exceeded"},
    {EISDIR, "同じ名前のフォルダがあります", "a folder of that name is there"},
    {EFBIG, "ファイルが大きすぎます", "the file is too large"},
    {ENAMETOOLONG, "ファイル名が長すぎます", "the file name is too long"},
    {EIO, "ディスクの入出力エラーが発生しました", "input/output error"},
};

void Stage(SaveStage stage) {
  if (g_stageHook) g_stageHook(stage);
}

class CFd {
 public:
  explicit CFd(int fd) : m_fd(fd) {}
  ~CFd() {
    if (m_fd >= 0) ::close(m_fd);
  }
  CFd(const CFd&) = delete;
  CFd& operator=(const CFd&) = delete;
  int Get() const { return m_fd; }
  // Closes now and reports the error that close may be the first to see.
  bool Close() {
    const int fd = m_fd;
    m_fd = -1;
    return ::close(fd) == 0;
  }

 private:
  int m_fd;
};

bool SameState(const struct stat& a, const struct stat& b) {
  return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// The file a path names, following symbolic links (also one that names a
// file not yet there), so that a save replaces the file and keeps the link.
std::string ResolveLinks(std::string path) {
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0 || static_cast<size_t>(n) >= target.size()) return path;
    target.resize(static_cast<size_t>(n));
    if (target.empty() || target[0] == '/') {
      path = target;
    } else {
      const size_t slash = path.rfind('/');
      path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + target;
    }
  }
  return path;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The bytes of the target's name kept in the hidden names beside it, which
// add up to 34 bytes of their own.
constexpr size_t kHiddenBaseBytes = 180;

// A name beside the target that no other save uses: the target's name
// hidden, with the process and a random part; `make` creates the file
// (failing with EEXIST on a clash, which is retried) and returns
// whether it did.
template <class Make>
bool MakeHiddenSibling(const std::string& target, const char* suffix, std::string& name, Make make) {
  static std::atomic<unsigned> counter{0};
  static thread_local std::mt19937_64 random{std::random_device{}()};
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  // The added parts must not push a long name past the file system's limit
  // (255 bytes): the name is cut, at the start of a UTF-8 character.
  if (base.size() > kHiddenBaseBytes) {
    size_t cut = kHiddenBaseBytes;
    while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) --cut;
    base.resize(cut);
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = folder + "." + base + "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(random() % 1000000000ULL) + suffix;
    if (make(name)) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

int CreateTemporary(const std::string& target, std::string& name) {
  int fd = -1;
  MakeHiddenSibling(target, ".tmp", name, [&fd](const std::string& n) {
    fd = ::open(n.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return fd >= 0;
  });
  return fd;
}

bool WriteAll(int fd, const char* bytes, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// The replaced file's permissions (and, where allowed, its owner) go to the
// new one; a new file keeps what the umask gave it.
bool KeepPermissions(int fd, const std::string& target) {
  struct stat st;
  if (::stat(target.c_str(), &st) != 0) return true;
  if ((st.st_uid != ::geteuid() || st.st_gid != ::getegid()) && ::fchown(fd, st.st_uid, st.st_gid) != 0) {
    // Not ours to give away: the file then belongs to whoever saves it.
  }
  return ::fchmod(fd, st.st_mode & 07777) == 0;
}

bool Flush(int fd) { return (g_flush ? g_flush(fd) : ::fsync(fd)) == 0; }

// Makes the rename itself survive a power loss. A folder that cannot be
// opened for reading cannot be flushed by us at all, and a file system
// that cannot flush folders (EINVAL) has nothing to flush; neither is a
// failed flush.
bool FlushFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  const bool flushed = Flush(fd) || errno == EINVAL;
  ::close(fd);
  return flushed;
}

// Renames the flushed temporary file over the target and flushes the
// folder. Until the folder is flushed the old file keeps a second, hidden
// name, so that a failed flush can put it back (a new file is removed
// again): the save then fails and the path holds what it held before.
// Where the file system has no hard links the old file cannot be kept
// this way; a failed flush is still reported.
bool ReplaceTarget(const std::string& temporary, const std::string& target) {
  std::string kept;
  struct stat st;
  const bool hadOld = ::lstat(target.c_str(), &st) == 0;
  const bool keeping = hadOld && MakeHiddenSibling(target, ".old", kept, [&target](const std::string& n) {
                         return ::link(target.c_str(), n.c_str()) == 0;
                       });
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    if (keeping) ::unlink(kept.c_str());
    return false;
  }
  Stage(SaveStage::Renamed);
  if (FlushFolder(FolderOf(target))) {
    if (keeping) ::unlink(kept.c_str());
    return true;
  }
  if (keeping) {
    ::rename(kept.c_str(), target.c_str());
  } else if (!hadOld) {
    ::unlink(target.c_str());
  }
  return false;
}

}  // namespace

std::string FileOutcomeMessage(FileOutcome outcome) {
  switch (outcome) {
    case FileOutcome::Ok: return "";
    case FileOutcome::Missing:
    case FileOutcome::CannotOpen: return msg::kCannotOpenFile;
    case FileOutcome::ReadFailed: return msg::kReadFailed;
    case FileOutcome::Changed: return msg::kFileChanged;
    case FileOutcome::OutOfMemory: return msg::kOutOfMemory;
    case FileOutcome::Corrupt: return msg::kCorruptFile;
    case FileOutcome::WriteFailed: return msg::kCannotWriteFile;
  }
  return msg::kCannotOpenFile;
}

int LastWriteError() { return t_writeError; }

std::string WriteFailureReason(int error) {
  if (error == 0) return "";
  for (const CWriteReason& r : kWriteReasons)
    if (r.error == error) return r.reason;
  return std::strerror(error);
}

std::string WriteReasonGloss(const std::string& message) {
  for (const CWriteReason& r : kWriteReasons)
    if (message.find(r.reason) != std::string::npos) return r.gloss;
  return "";
}

std::string PathAndWriteReason(const std::string& path) {
  const std::string reason = WriteFailureReason(t_writeError);
  return reason.empty() ? path : path + "\r\n" + reason;
}

std::string FileWriteMessage(FileOutcome outcome, const std::string& path) {
  if (outcome == FileOutcome::Ok) return "";
  if (outcome != FileOutcome::WriteFailed) return FileOutcomeMessage(outcome) + "\r\n" + path;
  return std::string(msg::kCannotWriteFile) + "\r\n" + PathAndWriteReason(path);
}

template <class Bytes>
FileOutcome ReadFileBytes(const std::string& path, Bytes& bytes) {
  bytes.clear();
  auto fail = [&bytes](FileOutcome outcome) {
    bytes.clear();
    bytes.shrink_to_fit();
    return outcome;
  };
  // Not blocking: a named pipe must not stop the program before it is refused.
  CFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.Get() < 0) return errno == ENOENT || errno == ENOTDIR ? FileOutcome::Missing : FileOutcome::CannotOpen;
  struct stat before;
  if (::fstat(fd.Get(), &before) != 0) return FileOutcome::ReadFailed;
  if (!S_ISREG(before.st_mode)) return FileOutcome::CannotOpen;
  const size_t size = static_cast<size_t>(before.st_size);
  try {
    bytes.resize(size);
  } catch (const std::bad_alloc&) {
    return FileOutcome::OutOfMemory;
  } catch (const std::length_error&) {
    return FileOutcome::OutOfMemory;
  }
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd.Get(), bytes.data() + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(FileOutcome::ReadFailed);
    if (n == 0) return fail(FileOutcome::Changed);  // shorter than when opened
    done += static_cast<size_t>(n);
  }
  char more;
  ssize_t n;
  do n = ::read(fd.Get(), &more, 1);
  while (n < 0 && errno == EINTR);
  if (n < 0) return fail(FileOutcome::ReadFailed);
  struct stat after;
  if (n > 0 || ::fstat(fd.Get(), &after) != 0 || !SameState(before, after)) return fail(FileOutcome::Changed);
  return FileOutcome::Ok;
}

template FileOutcome ReadFileBytes(const std::string&, std::string&);
template FileOutcome ReadFileBytes(const std::string&, std::vector<uint8_t>&);

FileOutcome RunAtFileBoundary(const std::function<FileOutcome()>& work, bool writing) {
  if (writing) t_writeError = 0;
  try {
    return work();
  } catch (const std::bad_alloc&) {
    return FileOutcome::OutOfMemory;
  } catch (const std::length_error&) {
    return FileOutcome::OutOfMemory;
  } catch (const std::system_error& e) {  // streams and the file system
    if (!writing) return FileOutcome::ReadFailed;
    // A stream's own failure carries no system error: then the write that
    // failed under it (WriteFileAtomically) has recorded why, or nothing has.
    if (e.code().category() == std::system_category() || e.code().category() == std::generic_category())
      t_writeError = e.code().value();
    return FileOutcome::WriteFailed;
  }
}

FileOutcome WriteFileAtomically(const std::string& path, const void* bytes, size_t size) {
  return WriteFileAtomically(path, [&](const FileBlockWriter& write) { return write(bytes, size); });
}

FileOutcome WriteFileAtomically(const std::string& path, const std::function<bool(const FileBlockWriter&)>& produce) {
  // A write past the file-size limit then fails with EFBIG, which is
  // reported and cleaned up, instead of ending the process with the
  // temporary file left behind.
  static const bool sizeSignalIgnored = (std::signal(SIGXFSZ, SIG_IGN), true);
  (void)sizeSignalIgnored;

  // The error of the first step that fails, for the message.
  t_writeError = 0;
  auto failed = [](bool ok) {
    if (!ok && t_writeError == 0) t_writeError = errno;
    return ok;
  };
  const std::string target = ResolveLinks(path);
  std::string temporary;
  CFd fd(CreateTemporary(target, temporary));
  if (!failed(fd.Get() >= 0)) return FileOutcome::WriteFailed;
  Stage(SaveStage::TemporaryCreated);
  bool ok = failed(KeepPermissions(fd.Get(), target));
  try {
    ok = ok && produce([&](const void* bytes, size_t size) {
      return failed(WriteAll(fd.Get(), static_cast<const char*>(bytes), size));
    });
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
  if (ok) Stage(SaveStage::Written);
  ok = ok && failed(Flush(fd.Get()));
  if (ok) Stage(SaveStage::Flushed);
  ok = failed(fd.Close()) && ok;
  ok = ok && failed(ReplaceTarget(temporary, target));
  if (!ok) {
    ::unlink(temporary.c_str());
    return FileOutcome::WriteFailed;
  }
  return FileOutcome::Ok;
}

void SetSaveStageHook(std::function<void(SaveStage)> hook) { g_stageHook = std::move(hook); }
void SetFlushFunction(std::function<int(int fd)> flush) { g_flush = std::move(flush); }
