#pragma once
#include <string>

// The folder of the files that come with the program (help pages, icons,
// examples), with a trailing '/': PREFIX/share/velk/ beside the bin/ folder
// of an installed program, or else the checkout's res/ (a program run from
// its build tree).
std::string ShareFolder();
// The same for a program in executableFolder.
std::string ShareFolderFor(const std::string& executableFolder);
