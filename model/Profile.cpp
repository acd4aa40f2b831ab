/*
 * Keeps INI settings in memory as sections of entries and merges them with the file on disk at
 * each save. A write changes m_sections through Put and is also logged in m_written. Save then
 * rebuilds m_sections from the disk copy and replays the log over it, so m_written is what carries
 * a change across that rebuild. Reload and Save share LoadText as their parser, and lookups,
 * loading and writing all compare names through SameName.
 */
#include "Profile.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "FileBoundary.h"
#include "Format.h"
#include "Messages.h"
#include "ShiftJis.h"
#include "UserInterface.h"

namespace {

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// Letter case is ignored, so "[View]" and "[VIEW]" name one section. The spelling met first is the
// one stored.
bool SameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

}  // namespace

CProfile::CProfile(std::string path) : m_path(std::move(path)) { Reload(); }

void CProfile::Reload() {
  m_sections.clear();
  m_unreadable = false;
  if (m_path.empty()) return;
  std::string bytes;
  const FileOutcome outcome = RunAtFileBoundary([&] { return ReadFileBytes(m_path, bytes); }, false);
  if (outcome == FileOutcome::Missing) return;
  if (outcome != FileOutcome::Ok) {
    // m_sections is empty at this point, so a save would replace the file with nothing but the
    // newly written keys. The flag makes Save refuse until a later Reload succeeds or finds no
    // file.
    m_unreadable = true;
    return;
  }
  LoadText(bytes);
}

// Adds the section at the end when no name matches. The reference points into m_sections and may
// dangle once another section is added.
CProfile::Section& CProfile::SectionNamed(const std::string& name) {
  for (auto& s : m_sections)
    if (SameName(s.name, name)) return s;
  return m_sections.emplace_back(Section{name, {}});
}

void CProfile::LoadText(const std::string& sjis) {
  m_sections.clear();
  // Decoding comes before parsing because the second byte of a Shift-JIS character can equal '['
  // or ']'.
  std::istringstream lines(FromShiftJis(sjis));
  std::string line;
  // Points into m_sections, which grows here only through SectionNamed; each heading assigns it
  // anew, so it stays valid. While it is null, before the first heading, entries are skipped.
  Section* current = nullptr;
  while (std::getline(lines, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      // A section listed again continues the first copy.
      current = &SectionNamed(Trim(line.substr(1, line.size() - 2)));
      continue;
    }
    // The first '=' splits the line, so "a=b=c" gives key "a" and value "b=c".
    size_t eq = line.find('=');
    if (eq == std::string::npos || !current) continue;
    std::string key = Trim(line.substr(0, eq));
    bool known = false;
    for (const auto& e : current->entries) known = known || SameName(e.key, key);
    if (!known) current->entries.push_back({std::move(key), Trim(line.substr(eq + 1))});
  }
}

const std::string* CProfile::Find(const std::string& section, const std::string& key) const {
  for (const auto& s : m_sections)
    if (SameName(s.name, section))
      for (const auto& e : s.entries)
        if (SameName(e.key, key)) return &e.value;
  return nullptr;
}

int CProfile::GetInt(const std::string& section, const std::string& key, int def) const {
  const std::string* v = Find(section, key);
  if (!v) return def;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would look
  // like a failure here. Leading digits are enough: "12px" gives 12, while "px" gives def.
  errno = 0;
  long n = std::strtol(v->c_str(), &end, 10);
  if (end == v->c_str() || errno == ERANGE || n < INT_MIN || n > INT_MAX) return def;
  return static_cast<int>(n);
}

std::string CProfile::GetString(const std::string& section, const std::string& key, const std::string& def) const {
  const std::string* v = Find(section, key);
  return v ? *v : def;
}

bool CProfile::WriteInt(const std::string& section, const std::string& key, int value) {
  return WriteString(section, key, std::to_string(value));
}

void CProfile::Put(const std::string& section, const std::string& key, const std::string& value) {
  Section& target = SectionNamed(section);
  bool found = false;
  for (auto& e : target.entries)
    if (SameName(e.key, key)) {
      e.value = value;
      found = true;
    }
  if (!found) target.entries.push_back({key, value});
}

bool CProfile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  Put(section, key, value);
  // Logged before Save, which discards m_sections when it reads the file again.
  m_written.push_back({section + "\n" + key, value});
  return Save();
}

std::string CProfile::FileText() const {
  std::string text;
  for (const auto& s : m_sections) {
    text += "[" + s.name + "]\r\n";
    for (const auto& e : s.entries) text += e.key + "=" + e.value + "\r\n";
  }
  return ToShiftJis(text);
}

namespace {
// An exclusive lock on a folder for as long as it lives (none when the folder
// cannot be opened: the save then fails on its own).
class CFolderLock {
 public:
  explicit CFolderLock(const std::filesystem::path& folder)
      : m_fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (m_fd >= 0) ::flock(m_fd, LOCK_EX);
  }
  ~CFolderLock() {
    if (m_fd >= 0) ::close(m_fd);  // closing releases the lock
  }
  CFolderLock(const CFolderLock&) = delete;
  CFolderLock& operator=(const CFolderLock&) = delete;

 private:
  int m_fd;
};
}  // namespace

bool CProfile::Save() {
  if (m_path.empty()) return true;
  // This starting value stands when the file is unreadable, so the save counts as failed without
  // touching the disk.
  FileOutcome outcome = FileOutcome::WriteFailed;
  if (!m_unreadable) {
    outcome = RunAtFileBoundary(
        [&] {
          const std::filesystem::path folder = std::filesystem::path(m_path).parent_path();
          // The folder must exist before it can be locked. The error code is not examined, as a
          // missing folder makes the write below fail.
          std::error_code ec;
          std::filesystem::create_directories(folder, ec);
          // Held until the lambda returns, so reading, merging and writing form one step for
          // programs that take the same lock. A bare file name has an empty parent path, hence
          // ".".
          CFolderLock lock(folder.empty() ? "." : folder);
          // What another program saved meanwhile stays; our own changes go
          // over it.
          std::string bytes;
          const FileOutcome read = ReadFileBytes(m_path, bytes);
          if (read == FileOutcome::Ok) {
            LoadText(bytes);
            // Replayed in the order written, so the last write of a key wins: 1 followed by 2
            // leaves 2.
            for (const Entry& e : m_written) {
              const size_t split = e.key.find('\n');
              Put(e.key.substr(0, split), e.key.substr(split + 1), e.value);
            }
          } else if (read != FileOutcome::Missing) {
            return read;
          }
          return WriteFileAtomically(m_path, FileText());
        },
        true);
  }
  const bool saved = outcome == FileOutcome::Ok;
  // After a failure the log is kept, and the next save writes those changes too.
  if (saved) m_written.clear();
  // A file that exists but could not be read is not written over.
  if (!saved && !m_saveFailed) {
    const std::string where = m_unreadable ? m_path + "\r\n" + msg::kSettingsNotWrittenOver : PathAndWriteReason(m_path);
    ShowMessage(Format(msg::kCannotWriteSettings, where.c_str()));
  }
  m_saveFailed = !saved;
  return saved;
}

std::string DataFolder() {
  std::string base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.local/share";
  } else {
    base = ".";
  }
  return base + "/velk/data/";
}

namespace {
// chosen is separate from path because an empty path is itself a valid choice.
struct CSettingsChoice {
  bool chosen = false;
  std::string path;
};
CSettingsChoice& SettingsChoice() {
  static CSettingsChoice choice;
  return choice;
}
}  // namespace

void UseSettingsFile(const std::string& path) { SettingsChoice() = {true, path}; }

CProfile& AppProfile() {
  // The path is settled when this static is first built; later calls to UseSettingsFile do not
  // affect it.
  static CProfile profile(SettingsChoice().chosen ? SettingsChoice().path : DataFolder() + "setting.ini");
  return profile;
}
