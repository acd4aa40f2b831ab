#include "Profile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <strings.h>

#include "ShiftJis.h"

namespace {

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

bool SameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

}  // namespace

CProfile::CProfile(std::string path) : m_path(std::move(path)) { Reload(); }

void CProfile::Reload() {
  m_sections.clear();
  if (m_path.empty()) return;
  std::ifstream in(m_path, std::ios::binary);
  if (!in) return;
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::istringstream lines(FromShiftJis(buffer.str()));
  std::string line;
  while (std::getline(lines, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      m_sections.push_back({Trim(line.substr(1, line.size() - 2)), {}});
      continue;
    }
    size_t eq = line.find('=');
    if (eq == std::string::npos || m_sections.empty()) continue;
    m_sections.back().entries.push_back({Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))});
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
  long n = std::strtol(v->c_str(), &end, 10);
  return end == v->c_str() ? def : static_cast<int>(n);
}

std::string CProfile::GetString(const std::string& section, const std::string& key, const std::string& def) const {
  const std::string* v = Find(section, key);
  return v ? *v : def;
}

void CProfile::WriteInt(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

void CProfile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  Section* target = nullptr;
  for (auto& s : m_sections)
    if (SameName(s.name, section)) target = &s;
  if (!target) {
    m_sections.push_back({section, {}});
    target = &m_sections.back();
  }
  bool found = false;
  for (auto& e : target->entries)
    if (SameName(e.key, key)) {
      e.value = value;
      found = true;
    }
  if (!found) target->entries.push_back({key, value});
  Save();
}

void CProfile::Save() const {
  if (m_path.empty()) return;
  std::string text;
  for (const auto& s : m_sections) {
    text += "[" + s.name + "]\r\n";
    for (const auto& e : s.entries) text += e.key + "=" + e.value + "\r\n";
  }
  std::error_code ec;
  std::filesystem::path path(m_path);
  std::filesystem::create_directories(path.parent_path(), ec);
  std::string temp = m_path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return;
    out << ToShiftJis(text);
    if (!out.flush()) return;
  }
  std::filesystem::rename(temp, path, ec);
}

std::string DataFolder() {
  std::string base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.local/share";
  } else {
    base = ".";
  }
  std::string folder = base + "/velk/data/";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return folder;
}

CProfile& AppProfile() {
  static CProfile profile(DataFolder() + "setting.ini");
  return profile;
}
