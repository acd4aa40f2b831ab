#include "AppSettings.h"

#include <algorithm>
#include <filesystem>

#include "Format.h"
#include "Messages.h"
#include "Profile.h"
#include "ShareFolder.h"
#include "ShiftJis.h"
#include "UserInterface.h"

namespace app_settings {

namespace {
constexpr const char* kRecentSection = "Recent File List";

// Only an address the user entered is kept in the file: the default follows
// the installation that runs.
std::string UrlSetting(const char* key, const std::string& fallback) {
  const std::string url = AppProfile().GetString("VELK", key, "");
  return url.empty() ? fallback : url;
}

// A help page that comes with the program: in its share folder or, where
// that lacks it, in the data folder (the shell puts its built-in copy there).
std::string BundledPage(const char* page) {
  const std::string shared = ShareFolder() + "manual/" + page;
  std::error_code ec;
  return "file://" + (std::filesystem::exists(shared, ec) ? shared : DataFolder() + "manual/" + page);
}
}  // namespace

void WriteDirectoryKeys(const std::string& moduleFolder) {
  CProfile& p = AppProfile();
  p.WriteString("Directory", "Module", moduleFolder);
  p.WriteString("Directory", "INI", p.Path());
  p.WriteString("Directory", "data", DataFolder());
}

int LoadAnalysisMode(int current) { return AppProfile().GetInt("VELK", "AnaMode", current); }

void SaveAnalysisMode(int mode) { AppProfile().WriteInt("VELK", "AnaMode", mode); }

std::string RecentFilePath(const std::string& path) {
  if (path.empty()) return path;
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute.lexically_normal().string();
}

std::vector<std::string> RecentFiles() {
  std::vector<std::string> files;
  for (int i = 1; i <= kRecentFileCount; ++i) {
    std::string f = AppProfile().GetString(kRecentSection, Format("File%d", i), "");
    if (!f.empty() && std::find(files.begin(), files.end(), f) == files.end()) files.push_back(f);
  }
  return files;
}

namespace {
void StoreRecent(const std::vector<std::string>& files) {
  for (int i = 1; i <= kRecentFileCount; ++i)
    AppProfile().WriteString(kRecentSection, Format("File%d", i),
                             i <= static_cast<int>(files.size()) ? files[i - 1] : "");
}
}  // namespace

void AddRecentFile(const std::string& given) {
  const std::string path = RecentFilePath(given);
  // The settings file is Shift-JIS: a path it cannot hold would come back
  // as another path, so it stays out of the list.
  if (!RepresentableInShiftJis(path)) {
    ShowMessage(Format(msg::kRecentPathNotStored, path.c_str()));
    return;
  }
  std::vector<std::string> files = RecentFiles();
  std::erase(files, path);
  files.insert(files.begin(), path);
  if (files.size() > kRecentFileCount) files.resize(kRecentFileCount);
  StoreRecent(files);
}

void RemoveRecentFile(const std::string& path) {
  std::vector<std::string> files = RecentFiles();
  std::erase(files, RecentFilePath(path));
  StoreRecent(files);
}

std::string ManualUrl() { return UrlSetting("ManualURL", BundledPage("index.html")); }

std::string HomePageUrl() { return UrlSetting("HomePageURL", BundledPage("home.html")); }

}  // namespace app_settings
