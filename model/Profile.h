#pragma once
#include <map>
#include <string>
#include <vector>

// Integer and string values by section and key in one INI file (Shift-JIS on
// disk). Reads give the default when the file, the section or the key is
// missing; every write saves the whole file at once (a temporary file renamed
// over the old one), and a failed write is not reported.
class CProfile {
 public:
  CProfile() = default;  // a profile without a file: writes are kept in memory
  explicit CProfile(std::string path);

  int GetInt(const std::string& section, const std::string& key, int def) const;
  std::string GetString(const std::string& section, const std::string& key, const std::string& def) const;
  void WriteInt(const std::string& section, const std::string& key, int value);
  void WriteString(const std::string& section, const std::string& key, const std::string& value);

  const std::string& Path() const { return m_path; }
  // Reads the file again (another object may have written it).
  void Reload();

 private:
  struct Entry {
    std::string key, value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };
  const std::string* Find(const std::string& section, const std::string& key) const;
  void Save() const;

  std::string m_path;
  std::vector<Section> m_sections;  // in file order
};

// The application's data folder: $XDG_DATA_HOME/velk/data/ (by default
// ~/.local/share/velk/data/), created when missing; with a trailing '/'.
std::string DataFolder();
// The settings file "setting.ini" in the data folder, shared by the whole
// program.
CProfile& AppProfile();
