/*
 * Standard output comes through a pipe and standard error through a temporary file, which is read
 * once pclose has waited for the command to end.
 */
#include "CommandRunner.h"

#include <sys/wait.h>

#include <cstdio>

#include "TestModels.h"

CCommandResult RunCommand(const std::string& command) {
  CTempFolder folder;
  CCommandResult run;
  FILE* pipe = popen((command + " 2>'" + folder.Path("err") + "'").c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = ReadFileBytes(folder.Path("err"));
  return run;
}
