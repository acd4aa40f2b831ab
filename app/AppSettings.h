#pragma once
#include <string>
#include <vector>

// Every key of the settings file that the application shell reads or writes
// (the display settings and the selection dialog's position keep theirs in
// the engine). The file is AppProfile(): setting.ini in DataFolder().
namespace app_settings {

constexpr int kRecentFileCount = 4;

// Section "Directory": the application's folder ("Module", with its
// trailing '/'), the settings file ("INI") and the data folder ("data").
void WriteDirectoryKeys(const std::string& moduleFolder);

// Section "VELK", key "AnaMode": the mode of the last run (default: the
// current g_analysisMode).
int LoadAnalysisMode(int current);
void SaveAnalysisMode(int mode);

// Section "Recent File List", keys "File1"... (newest first), each file
// once, stored as an absolute, normalised path so that an entry opens from
// any folder.
std::string RecentFilePath(const std::string& path);
std::vector<std::string> RecentFiles();
void AddRecentFile(const std::string& path);
void RemoveRecentFile(const std::string& path);

// The help pages, section "VELK", keys "ManualURL" and "HomePageURL"; by
// default the pages installed with the program (ShareFolder()), which an
// address entered in the file replaces.
std::string ManualUrl();
std::string HomePageUrl();

}  // namespace app_settings
