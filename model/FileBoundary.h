#pragma once
#include <cstddef>
#include <functional>
#include <string>

// Every file the program reads or writes passes through here, so that every
// way a file can fail ends as one of these outcomes and then as one message
// to the user, never as an exception that ends the program.
enum class FileOutcome {
  Ok,
  Missing,       // no such file (a missing settings file or library is normal)
  CannotOpen,    // not a regular file (a folder, a device), or no permission
  ReadFailed,    // the system reported an error while reading
  Changed,       // the file changed its size while it was read
  OutOfMemory,   // what the file asks for does not fit into memory
  Corrupt,       // the bytes cannot be what the program wrote
  WriteFailed,   // creating, writing, flushing or renaming failed
};

// The user's message for an outcome at the boundary (empty for Ok): the
// fixed texts for opening, writing and damaged files, our own for the rest.
std::string FileOutcomeMessage(FileOutcome outcome);

// The user's message for a write of `path` that ended with `outcome` (empty
// for Ok): the outcome's message, then the path and, when the system
// reported why, the reason (WriteFailureReason).
std::string FileWriteMessage(FileOutcome outcome, const std::string& path);
// The path, and on a line of its own the reason of the last failed write of
// this thread when there is one: for messages of their own wording.
std::string PathAndWriteReason(const std::string& path);
// Why the last write of this thread failed (WriteFileAtomically, or a
// stream or file-system error at RunAtFileBoundary): the system's error
// number, 0 when it gave none.
int LastWriteError();
// A short Japanese reason for a system error ("保存先のフォルダがありません"),
// the system's own text for one without; "" for 0.
std::string WriteFailureReason(int error);
// The English meaning of the reason in a message, for the command line;
// "" when the message holds none of the reasons above.
std::string WriteReasonGloss(const std::string& message);

// The whole content of a regular file (into a std::string or a
// std::vector<uint8_t>). Refuses folders and other special files before
// reading, and a file whose size changes while it is read.
template <class Bytes>
FileOutcome ReadFileBytes(const std::string& path, Bytes& bytes);

// Runs the work of a file boundary and turns the exceptions it may raise
// into outcomes: std::bad_alloc and std::length_error become OutOfMemory,
// stream and file-system errors ReadFailed (or WriteFailed when writing).
// Exceptions of the readers' own kinds are left to the caller.
FileOutcome RunAtFileBoundary(const std::function<FileOutcome()>& work, bool writing);

// Replaces the file at path by bytes so that, at any moment, the path holds
// either the whole old content or the whole new one: the bytes go to a
// temporary file of a name of its own next to the target (created with
// O_EXCL), are flushed to the disk, the temporary file is renamed over the
// target, and the folder is flushed so that the rename lasts too; a failed
// flush fails the save and leaves the old file. A symbolic link is written
// through to the file it names, and a replaced file keeps its permissions.
// On failure nothing is left behind and the old file is untouched.
FileOutcome WriteFileAtomically(const std::string& path, const void* bytes, size_t size);
inline FileOutcome WriteFileAtomically(const std::string& path, const std::string& bytes) {
  return WriteFileAtomically(path, bytes.data(), bytes.size());
}
// The same for bytes made while they are written, so that a big file needs
// no copy of itself in memory: `produce` passes them to `write` block by
// block (write returns false when a block could not be written) and returns
// whether the file is complete. When it returns false, or throws, the old
// file stays and the temporary one is removed.
using FileBlockWriter = std::function<bool(const void* bytes, size_t size)>;
FileOutcome WriteFileAtomically(const std::string& path, const std::function<bool(const FileBlockWriter& write)>& produce);

// Stages of WriteFileAtomically, for tests that stop a writer in the middle.
enum class SaveStage { TemporaryCreated, Written, Flushed, Renamed };
void SetSaveStageHook(std::function<void(SaveStage)> hook);
// For tests that watch what a save flushes or make a flush fail: replaces
// fsync for the temporary file and for the folder (empty: fsync again).
void SetFlushFunction(std::function<int(int fd)> flush);
