/*
 * Answers the options that need no window by scanning the arguments in order; the first one
 * recognised prints its text to stdout and gives status 0. Other arguments, such as a project
 * path, are passed over.
 */
#include "StartOptions.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr const char* kUsage =
    "usage: velk [PROJECT.velk]\n"
    "       velk --help | velk --version\n"
    "\n"
    "The VELK workbench: two-dimensional finite-element analysis on linear\n"
    "triangle meshes (structural plates, acoustics, steady heat, potential\n"
    "flow) in a window. It opens the project when one is named.\n"
    "\n"
    "Options:\n"
    "  --help, -h    print this text and end\n"
    "  --version     print the version and end\n"
    "\n"
    "The window needs a display (X11 or Wayland); without one it says so\n"
    "and ends with status 1. Under a virtual X server: xvfb-run -a velk.\n"
    "velk-cli runs the same calculations without a window.\n"
    "\n"
    "Exit status: 0 when the window was closed, 1 when it could not start.\n";
}  // namespace

int AnswerStartOptions(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    // After "--" nothing counts as an option: "velk -- --help" returns -1 and the window starts.
    if (std::strcmp(argv[i], "--") == 0) break;
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("velk %s\n", VELK_VERSION);
      return 0;
    }
  }
  return -1;
}
