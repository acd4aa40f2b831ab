// The file boundary: how reads fail, and saves that replace a file whole.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ios>
#include <new>
#include <thread>

#include "FileBoundary.h"
#include "Messages.h"
#include "TestModels.h"

namespace {

// The names in the folder (a save leaves none of its own behind).
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // Directory order is unspecified, so the names are sorted before they are compared with a fixed
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

mode_t ModeOf(const std::string& path) {
  struct stat st;
  // The mask drops the file-type bits and keeps the permission bits. stat follows links, so a link
  // reports the mode of its target; a failed stat gives 0.
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Runs fn in a child process and returns its wait status.
template <class Fn>
int InChild(Fn fn) {
  // The child leaves through _exit, so it never returns into the test and runs no destructors,
  // such as that of the parent's temporary folder.
  const pid_t pid = ::fork();
  if (pid == 0) {
    fn();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // This is the raw status of waitpid; callers take it apart with WIFEXITED or WIFSIGNALED.
  return status;
}

}  // namespace

TEST(FileBoundary, ReadsRefuseWhatIsNotAWholeRegularFile) {
  CTempFolder folder;
  WriteFileBytes(folder.Path("file"), "content");
  ASSERT_EQ(::mkfifo(folder.Path("pipe").c_str(), 0600), 0);
  // A path that runs through a regular file, as file/below does, counts as missing, while a folder
  // or a pipe exists but cannot be opened as a file.
  const struct {
    std::string path;
    FileOutcome outcome;
  } cases[] = {
      {folder.Path("file"), FileOutcome::Ok},
      {folder.Path("missing"), FileOutcome::Missing},
      {folder.Path("file/below"), FileOutcome::Missing},
      {folder.Root(), FileOutcome::CannotOpen},
      {folder.Path("pipe"), FileOutcome::CannotOpen},  // refused without waiting for a writer
      // Its size says 0, and then it holds bytes: as a file that grows
      // while it is read.
      {"/proc/self/status", FileOutcome::Changed},
  };
  for (const auto& c : cases) {
    // The old content shows that a failed read empties the buffer and leaves no stale or partial
    // bytes in it.
    std::string bytes = "old";
    EXPECT_EQ(ReadFileBytes(c.path, bytes), c.outcome) << c.path;
    EXPECT_EQ(bytes, c.outcome == FileOutcome::Ok ? "content" : "") << c.path;
  }
}

TEST(FileBoundary, ExceptionsOfTheWorkBecomeOutcomes) {
  // The writing flag decides only what a stream or file-system error means: ios_base::failure
  // becomes ReadFailed or WriteFailed. Both bad_alloc and length_error become OutOfMemory, and an
  // outcome that is returned passes through unchanged.
  const struct {
    std::function<FileOutcome()> work;
    bool writing;
    FileOutcome outcome;
  } cases[] = {
      {[]() -> FileOutcome { throw std::bad_alloc(); }, false, FileOutcome::OutOfMemory},
      {[]() -> FileOutcome { throw std::length_error("vector"); }, true, FileOutcome::OutOfMemory},
      {[]() -> FileOutcome { throw std::ios_base::failure("read"); }, false, FileOutcome::ReadFailed},
      {[]() -> FileOutcome { throw std::ios_base::failure("write"); }, true, FileOutcome::WriteFailed},
      {[]() -> FileOutcome {
         throw std::filesystem::filesystem_error("rename", std::make_error_code(std::errc::io_error));
       },
       true, FileOutcome::WriteFailed},
      {[] { return FileOutcome::Corrupt; }, false, FileOutcome::Corrupt},
  };
  for (const auto& c : cases) EXPECT_EQ(RunAtFileBoundary(c.work, c.writing), c.outcome);
  EXPECT_EQ(FileOutcomeMessage(FileOutcome::CannotOpen), msg::kCannotOpenFile);
  EXPECT_EQ(FileOutcomeMessage(FileOutcome::WriteFailed), msg::kCannotWriteFile);
  EXPECT_EQ(FileOutcomeMessage(FileOutcome::Ok), "");
}

TEST(FileBoundary, SaveKeepsPermissionsAndWritesThroughLinks) {
  CTempFolder folder;
  const std::string target = folder.Path("private.velk");
  WriteFileBytes(target, "old");
  // A save puts a new file in place of the old one by a rename, so the old permissions survive
  // only if they are carried over to the new file.
  ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
  ASSERT_EQ(WriteFileAtomically(target, "new"), FileOutcome::Ok);
  EXPECT_EQ(ReadFileBytes(target), "new");
  EXPECT_EQ(ModeOf(target), 0600u) << "a private project stays private";

  // An absolute link, a relative one, and one whose file does not exist yet.
  std::filesystem::create_directory(folder.Path("sub"));
  std::filesystem::create_symlink(target, folder.Path("absolute"));
  std::filesystem::create_symlink("private.velk", folder.Path("relative"));
  // A relative target counts from the folder of the link, not from the working directory: from
  // sub, this one leads back to private.velk.
  std::filesystem::create_symlink("../private.velk", folder.Path("sub/up"));
  std::filesystem::create_symlink("later.velk", folder.Path("dangling"));
  for (const char* link : {"absolute", "relative", "sub/up"}) {
    // The link's own name is the content, so each pass writes different bytes and cannot succeed
    // on what the pass before left.
    ASSERT_EQ(WriteFileAtomically(folder.Path(link), link), FileOutcome::Ok) << link;
    // A rename onto the link's path would replace the link by a plain file and leave the target
    // with its old content.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path(link))) << link;
    EXPECT_EQ(ReadFileBytes(target), link) << link;
    EXPECT_EQ(ModeOf(target), 0600u) << link;
  }
  // Saving through a dangling link creates the file it names and keeps the link.
  ASSERT_EQ(WriteFileAtomically(folder.Path("dangling"), "created"), FileOutcome::Ok);
  EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("dangling")));
  EXPECT_EQ(ReadFileBytes(folder.Path("later.velk")), "created");
  EXPECT_EQ(Names(folder.Root()),
            (std::vector<std::string>{"absolute", "dangling", "later.velk", "private.velk", "relative", "sub"}));
}

TEST(FileBoundary, FailedSavesLeaveTheOldFileAndNoTemporaryFile) {
  CTempFolder folder;
  const std::string target = folder.Path("p.velk");
  WriteFileBytes(target, "old");
  std::filesystem::create_directory(folder.Path("folder.velk"));
  EXPECT_EQ(WriteFileAtomically(folder.Path("missing/p.velk"), "x"), FileOutcome::WriteFailed);
  EXPECT_EQ(WriteFileAtomically(folder.Path("folder.velk"), "x"), FileOutcome::WriteFailed)
      << "a folder is not replaced";
  // Past the file-size limit the write fails instead of ending the process.
  const int status = InChild([&] {
    struct rlimit limit = {1024, 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::_exit(WriteFileAtomically(target, std::string(4096, 'n')) == FileOutcome::WriteFailed ? 0 : 1);
  });
  // Checking WIFEXITED first tells a refused write from a child ended by the signal for passing
  // the size limit.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(ReadFileBytes(target), "old");
  EXPECT_EQ(Names(folder.Root()), (std::vector<std::string>{"folder.velk", "p.velk"}));
}

// A failed write names the file and why, in the words of the reason table,
// and the command line's gloss of it; the fixed text stays first.
TEST(FileBoundary, AFailedWriteNamesTheFileAndTheReason) {
  CTempFolder folder;
  WriteFileBytes(folder.Path("plain"), "a file");
  std::filesystem::create_directory(folder.Path("folder.velk"));
  const struct {
    std::string path;
    int error;
    const char* reason;
    const char* gloss;
  } cases[] = {
      {folder.Path("missing/p.velk"), ENOENT, "保存先のフォルダがありません", "the folder does not exist"},
      {folder.Path("plain/p.velk"), ENOTDIR, "保存先のフォルダがありません", "the folder does not exist"},
      {folder.Path("folder.velk"), EISDIR, "同じ名前のフォルダがあります", "a folder of that name is there"},
      {folder.Path(std::string(300, 'n')), ENAMETOOLONG, "ファイル名が長すぎます", "the file name is too long"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(WriteFileAtomically(c.path, "x"), FileOutcome::WriteFailed) << c.path;
    EXPECT_EQ(LastWriteError(), c.error) << c.path;
    const std::string message = FileWriteMessage(FileOutcome::WriteFailed, c.path);
    EXPECT_EQ(message, std::string(msg::kCannotWriteFile) + "\r\n" + c.path + "\r\n" + c.reason);
    EXPECT_EQ(WriteReasonGloss(message), c.gloss);
  }
  // Past the file-size limit (in a child, which the limit does not outlive).
  const int status = InChild([&] {
    struct rlimit limit = {1024, 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const bool failed = WriteFileAtomically(folder.Path("big"), std::string(4096, 'n')) == FileOutcome::WriteFailed;
    ::_exit(failed && FileWriteMessage(FileOutcome::WriteFailed, "big") ==
                          std::string(msg::kCannotWriteFile) + "\r\nbig\r\nファイルが大きすぎます"
                ? 0
                : 1);
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  // A write that works forgets the last failure; an error of the file
  // system met by the work is the reason too.
  ASSERT_EQ(WriteFileAtomically(folder.Path("ok"), "x"), FileOutcome::Ok);
  EXPECT_EQ(LastWriteError(), 0);
  EXPECT_EQ(FileWriteMessage(FileOutcome::WriteFailed, "p"), std::string(msg::kCannotWriteFile) + "\r\np");
  EXPECT_EQ(RunAtFileBoundary(
                []() -> FileOutcome {
                  throw std::filesystem::filesystem_error("rename", std::make_error_code(std::errc::io_error));
                },
                true),
            FileOutcome::WriteFailed);
  EXPECT_EQ(PathAndWriteReason("p"), "p\r\nディスクの入出力エラーが発生しました");
  // A reason outside the table is the system's own text; other outcomes
  // name the file too.
  EXPECT_EQ(WriteFailureReason(ETXTBSY), std::strerror(ETXTBSY));
  EXPECT_EQ(WriteReasonGloss(WriteFailureReason(ETXTBSY)), "");
  EXPECT_EQ(FileWriteMessage(FileOutcome::OutOfMemory, "p"), std::string(msg::kOutOfMemory) + "\r\np");
  EXPECT_EQ(FileWriteMessage(FileOutcome::Ok, "p"), "");
}

// A file made while it is written: blocks in order make the file; a
// producer that gives up, meets a refused block or throws leaves the old
// file and no temporary one.
TEST(FileBoundary, ProducedSavesWriteTheirBlocksOrKeepTheOldFile) {
  CTempFolder folder;
  const std::string target = folder.Path("p.velk");
  WriteFileBytes(target, "old");
  ASSERT_EQ(WriteFileAtomically(target, [](const FileBlockWriter& write) {
              return write("first ", 6) && write("second", 6);
            }),
            FileOutcome::Ok);
  EXPECT_EQ(ReadFileBytes(target), "first second");

  WriteFileBytes(target, "old");
  // The first block is accepted before the producer gives up, so there is a partly written
  // temporary file to remove.
  EXPECT_EQ(WriteFileAtomically(target, [](const FileBlockWriter& write) { return write("half", 4) && false; }),
            FileOutcome::WriteFailed);
  // An exception from the producer passes through WriteFileAtomically to the caller, after the
  // temporary file is gone; it is not turned into an outcome here.
  EXPECT_THROW(WriteFileAtomically(target,
                                   [](const FileBlockWriter& write) -> bool {
                                     write("half", 4);
                                     throw std::bad_alloc();
                                   }),
               std::bad_alloc);
  const int status = InChild([&] {
    struct rlimit limit = {1024, 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    bool refused = false;
    const FileOutcome outcome = WriteFileAtomically(target, [&](const FileBlockWriter& write) {
      // The writer returns false for a block that could not be written, and the producer has to
      // pass that on. The 4096 bytes exceed the limit of 1024.
      refused = !write(std::string(4096, 'n').data(), 4096);
      return !refused;
    });
    ::_exit(outcome == FileOutcome::WriteFailed && refused ? 0 : 1);
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // Since the file was reset to its old content above, this one check covers the three failed
  // saves together.
  EXPECT_EQ(ReadFileBytes(target), "old");
  EXPECT_EQ(Names(folder.Root()), std::vector<std::string>{"p.velk"});
}

TEST(FileBoundary, SavesAtOnceToOnePathEachWriteAWholeFileOfTheirOwn) {
  CTempFolder folder;
  const std::string target = folder.Path("p.velk");
  std::vector<std::string> contents;
  // Each content has its own letter and its own length, so a mixture of two saves or a cut one
  // matches none of the eight.
  for (int i = 0; i < 8; ++i) contents.push_back(std::string(200000 + i, static_cast<char>('a' + i)));
  std::vector<std::thread> savers;
  // Sized before the threads start, so each thread writes only its own element and the vector
  // never moves.
  std::vector<int> outcomes(contents.size(), -1);
  for (size_t i = 0; i < contents.size(); ++i)
    savers.emplace_back([&, i] { outcomes[i] = static_cast<int>(WriteFileAtomically(target, contents[i])); });
  for (auto& s : savers) s.join();
  for (int o : outcomes) EXPECT_EQ(o, static_cast<int>(FileOutcome::Ok));
  const std::string result = ReadFileBytes(target);
  // Any of the eight may be the last to be renamed into place, so the test accepts each of them,
  // but only whole.
  EXPECT_NE(std::find(contents.begin(), contents.end(), result), contents.end()) << "one save's bytes, whole";
  EXPECT_EQ(Names(folder.Root()), std::vector<std::string>{"p.velk"});
}

TEST(FileBoundary, AWriterKilledAtAnyPointLeavesAWholeFile) {
  CTempFolder folder;
  const std::string target = folder.Path("p.velk");
  // Different letters and lengths, 1 MiB against 3 MiB, make a partly replaced file unequal to
  // both.
  const std::string before(1 << 20, 'o'), after(3 << 20, 'n');
  // Killed at each stage of the save: before the rename the old file is
  // there, after it the new one.
  const struct {
    SaveStage stage;
    const std::string* expected;
  } stages[] = {{SaveStage::TemporaryCreated, &before},
                {SaveStage::Written, &before},
                {SaveStage::Flushed, &before},
                {SaveStage::Renamed, &after}};
  for (const auto& s : stages) {
    WriteFileBytes(target, before);
    const int status = InChild([&] {
      // The hook is set inside the child, so the parent's saves stay without one.
      SetSaveStageHook([&](SaveStage stage) {
        // SIGKILL cannot be caught, so no cleanup runs and the file must be whole by the order of
        // the steps alone.
        if (stage == s.stage) ::raise(SIGKILL);
      });
      WriteFileAtomically(target, after);
    });
    // A child that ends normally never reached the stage, and the comparison below would then
    // prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << static_cast<int>(s.stage);
    EXPECT_TRUE(ReadFileBytes(target) == *s.expected) << static_cast<int>(s.stage);
  }
  // And killed from outside at moments of its own choosing.
  for (int delayMicroseconds : {0, 200, 1000, 5000, 20000}) {
    WriteFileBytes(target, before);
    // Forks directly because InChild would wait for the save to end before the parent could kill
    // it. A child that finishes early keeps its pid until waitpid, so the kill cannot hit another
    // process.
    const pid_t pid = ::fork();
    if (pid == 0) {
      WriteFileAtomically(target, after);
      ::_exit(0);
    }
    ::usleep(delayMicroseconds);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    const std::string now = ReadFileBytes(target);
    // The moment of the kill is not known, so either whole content is accepted.
    EXPECT_TRUE(now == before || now == after) << delayMicroseconds << " us: " << now.size() << " bytes";
  }
}

namespace {

// What a descriptor names, as the system sees it.
std::string PathOfDescriptor(int fd) {
  return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd)).string();
}

// Puts a flush of its own in for the test's life and takes it out after.
struct CFlushScope {
  explicit CFlushScope(std::function<int(int)> flush) { SetFlushFunction(std::move(flush)); }
  ~CFlushScope() { SetFlushFunction({}); }
};

}  // namespace

// The temporary file is flushed under a hidden name beside the file the save
// replaces (through a link in another folder too, never in the working
// folder), and then that folder is flushed, so that the rename lasts.
TEST(FileBoundary, SaveFlushesAHiddenTemporaryBesideTheTargetAndThenItsFolder) {
  CTempFolder folder;
  const std::string root = std::filesystem::canonical(folder.Root()).string();
  ASSERT_NE(root, std::filesystem::current_path().string());
  std::filesystem::create_directory(folder.Path("links"));
  std::filesystem::create_symlink("../p.velk", folder.Path("links/p-link.velk"));
  WriteFileBytes(folder.Path("p.velk"), "old");
  for (const char* saved : {"p.velk", "links/p-link.velk"}) {
    std::vector<std::string> flushed;
    {
      CFlushScope scope([&](int fd) {
        flushed.push_back(PathOfDescriptor(fd));
        return ::fsync(fd);
      });
      ASSERT_EQ(WriteFileAtomically(folder.Path(saved), saved), FileOutcome::Ok) << saved;
    }
    ASSERT_EQ(flushed.size(), 2u) << saved;
    const std::filesystem::path temporary(flushed[0]);
    EXPECT_EQ(temporary.parent_path().string(), root) << saved;
    EXPECT_EQ(temporary.filename().string().rfind(".p.velk.", 0), 0u) << flushed[0];
    EXPECT_EQ(flushed[1], root) << saved;
    EXPECT_EQ(ReadFileBytes(folder.Path("p.velk")), saved);
  }
  EXPECT_EQ(Names(folder.Root()), (std::vector<std::string>{"links", "p.velk"}));
}

// A flush the system refuses fails the save: the old file stays whole (or,
// for a new file, none is left), and no temporary or kept name remains. A
// folder the file system cannot flush at all (EINVAL) is no failure.
TEST(FileBoundary, AFailedFlushOfTheFileOrTheFolderIsReportedAndKeepsTheOldFile) {
  const struct {
    const char* what;
    bool failFile, failFolder;
    int error;
    FileOutcome outcome;
  } cases[] = {
      {"file", true, false, EIO, FileOutcome::WriteFailed},
      {"folder", false, true, EIO, FileOutcome::WriteFailed},
      {"folder of a file system without folder flushes", false, true, EINVAL, FileOutcome::Ok},
  };
  for (const auto& c : cases) {
    for (const bool hadOld : {true, false}) {
      CTempFolder folder;
      const std::string target = folder.Path("p.velk");
      if (hadOld) WriteFileBytes(target, "old");
      FileOutcome outcome;
      {
        CFlushScope scope([&](int fd) {
          struct stat st;
          const bool isFolder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
          if (isFolder ? c.failFolder : c.failFile) {
            errno = c.error;
            return -1;
          }
          return ::fsync(fd);
        });
        outcome = WriteFileAtomically(target, "new");
      }
      const std::string what = std::string(c.what) + (hadOld ? ", replacing a file" : ", a new file");
      EXPECT_EQ(outcome, c.outcome) << what;
      if (c.outcome == FileOutcome::Ok) {
        EXPECT_EQ(ReadFileBytes(target), "new") << what;
      } else if (hadOld) {
        EXPECT_EQ(ReadFileBytes(target), "old") << what;
      }
      EXPECT_EQ(Names(folder.Root()),
                (hadOld || c.outcome == FileOutcome::Ok ? std::vector<std::string>{"p.velk"} : std::vector<std::string>{}))
          << what;
    }
  }
}

// A name near the file system's limit of 255 bytes (85 Japanese characters
// of 3 bytes each) still saves: the hidden names beside it are cut short.
TEST(FileBoundary, ANameNearTheLengthLimitSavesAndKeepsTheOldFileOnAFailedFlush) {
  CTempFolder folder;
  std::string name;
  for (int i = 0; i < 82; ++i) name += "鋼";
  name += ".velk";
  ASSERT_EQ(name.size(), 251u);
  const std::string target = folder.Path(name);
  WriteFileBytes(target, "old");
  ASSERT_EQ(WriteFileAtomically(target, "new"), FileOutcome::Ok);
  EXPECT_EQ(ReadFileBytes(target), "new");
  {
    CFlushScope scope([](int fd) {
      struct stat st;
      if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) return errno = EIO, -1;
      return ::fsync(fd);
    });
    EXPECT_EQ(WriteFileAtomically(target, "newer"), FileOutcome::WriteFailed);
  }
  EXPECT_EQ(ReadFileBytes(target), "new");
  EXPECT_EQ(Names(folder.Root()), std::vector<std::string>{name});
}
