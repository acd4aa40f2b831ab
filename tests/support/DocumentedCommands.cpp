#include "DocumentedCommands.h"

#include <unistd.h>

#include <fstream>

namespace {
bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }
}  // namespace

std::vector<std::string> DocumentedCommandLines(const std::string& textPath) {
  std::ifstream in(textPath);
  std::vector<std::string> lines;
  std::string line;
  bool inShell = false;
  while (std::getline(in, line)) {
    if (StartsWith(line, "```")) {
      inShell = line == "```sh";
      continue;
    }
    if (inShell && (StartsWith(line, "velk-cli ") || StartsWith(line, "mpirun "))) lines.push_back(line);
  }
  return lines;
}

std::string MpirunHere() {
  std::string line = "mpirun --oversubscribe " + std::string(geteuid() == 0 ? "--allow-run-as-root " : "");
#if defined(__SANITIZE_ADDRESS__)
  // The launcher's event thread in each process keeps a block in a component
  // it unloads at the end, where the leak check cannot tell whose it is.
  line += "-x ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 ";
#endif
  return line;
}

std::string RunnableHere(const std::string& line) {
  return StartsWith(line, "mpirun ") ? MpirunHere() + line.substr(7) : line;
}
