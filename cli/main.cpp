// velk-cli: runs the engine without a window. "velk-cli --help" lists the
// commands, their options and the exit statuses.
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "AllModes.h"
#include "Commands.h"
#include "ProcessGroup.h"
#include "SparseSystem.h"
#include "TerminalInterface.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C");
  // Under mpirun process 0 runs the command; the others serve the work it
  // hands out (a distributed solve, a share of a sweep) until it ends.
  CProcessGroupScope processes;
  if (ProcessRank() > 0) {
    RegisterAllModes();
    ServeRemoteJobs();
    return kExitSuccess;
  }
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::string first = args.empty() ? "" : args[0];
  if (first == "--help" || first == "-h" || first == "help") {
    std::fputs(UsageText(Commands()).c_str(), stdout);
    return kExitSuccess;
  }
  if (first == "--version") {
    std::printf("velk-cli %s\n", VELK_VERSION);
    return kExitSuccess;
  }
  for (const CCommandSpec& command : Commands()) {
    if (command.name != first) continue;
    RegisterAllModes();
    // The solvers' thread pools would otherwise spin idle from the start,
    // slowing the reading of big files on a busy machine.
    ConfigureSolverThreads();
    CTerminalInterface terminal;
    SetUserInterface(&terminal);
    SetProgressHost(&terminal);
    const int status = RunCommand(command, {args.begin() + 1, args.end()}, terminal);
    SetProgressHost(nullptr);
    SetUserInterface(nullptr);
    return status;
  }
  if (first.empty())
    std::fputs("velk-cli: no command given\n", stderr);
  else if (first[0] == '-')
    std::fprintf(stderr, "velk-cli: unknown option '%s'\n", first.c_str());
  else
    std::fprintf(stderr, "velk-cli: unknown command '%s'\n", first.c_str());
  std::fputs(UsageText(Commands()).c_str(), stderr);
  return kExitWrongLine;
}
