#pragma once
#include <string>

// What a shell command line did: its exit status (-1 when a signal ended it)
// and what it printed on standard output and on standard error.
struct CCommandResult {
  int status = -1;
  std::string out, err;
};

// Runs the command line through the shell and waits for it.
CCommandResult RunCommand(const std::string& command);

// The text holds the part somewhere (in a command's output, say).
inline bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
