#pragma once
#include <string>
#include <vector>

class CTerminalInterface;

// The velk-cli commands; each returns the process exit status.
int SolveCommand(const std::vector<std::string>& args, CTerminalInterface& terminal);
int InfoCommand(const std::vector<std::string>& args);
int ImportCommand(const std::vector<std::string>& args);
