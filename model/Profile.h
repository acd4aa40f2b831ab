#pragma once
#include <map>
#include <string>
#include <vector>

// Integer and string values by section and key in one INI file (Shift-JIS on
// disk). Reads give the default when the file, the section or the key is
// missing; every write saves the file at once (WriteFileAtomically). Two
// programs may share the file: a save holds a lock on its folder, reads the
// file as it is on disk again and writes back only the keys this object has
// written since its last save, so neither undoes the other's changes.
// A section or key listed twice in the file is one: the first copy's values
// count, and the file is written back with one copy. A failed save is
// reported once (until a save succeeds again); a file that exists but cannot
// be read is never written over, so the settings it holds are not lost.
class CProfile {
 public:
  CProfile() = default;  // a profile without a file: writes are kept in memory
  explicit CProfile(std::string path);

  int GetInt(const std::string& section, const std::string& key, int def) const;
  std::string GetString(const std::string& section, const std::string& key, const std::string& def) const;
  // False when the file could not be saved (the value is kept in memory).
  bool WriteInt(const std::string& section, const std::string& key, int value);
  bool WriteString(const std::string& section, const std::string& key, const std::string& value);

  const std::string& Path() const { return m_path; }
  // Reads the file again (another object may have written it).
  void Reload();
  // Reads the settings from the text of a file (Shift-JIS) instead.
  void LoadText(const std::string& sjis);
  // The file's text as a save writes it (Shift-JIS, CR LF).
  std::string FileText() const;

 private:
  struct Entry {
    std::string key, value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };
  const std::string* Find(const std::string& section, const std::string& key) const;
  Section& SectionNamed(const std::string& name);
  bool Save();
  // Sets the value in m_sections, whether or not the key was there.
  void Put(const std::string& section, const std::string& key, const std::string& value);

  std::string m_path;
  std::vector<Section> m_sections;  // in file order, each name once
  std::vector<Entry> m_written;     // keys written since the last save, as "section\nkey" and value
  bool m_unreadable = false;        // the file exists but could not be read
  bool m_saveFailed = false;        // the last save failed (and was reported)
};

// The application's data folder: $XDG_DATA_HOME/velk/data/ (by default
// ~/.local/share/velk/data/; a relative XDG_DATA_HOME is ignored, as the XDG
// rules say), with a trailing '/'. Only reading it creates nothing: the
// folder is made by the first save into it.
std::string DataFolder();
// The settings file "setting.ini" in the data folder, shared by the whole
// program; or the file that UseSettingsFile named before the first call.
CProfile& AppProfile();
// Before the first AppProfile(): the settings come from this file instead
// ("" for none at all: defaults, and writes kept in memory). The command
// line reads no settings file unless it is told which.
void UseSettingsFile(const std::string& path);
