#pragma once
#include "CommandLine.h"

// The commands that read a calculated project's results: the values at a
// point (probe), along a line (line) and integrated over the elements
// (integrate).
int ProbeCommand(const CParsedCommand& line, CTerminalInterface& terminal);
int LineCommand(const CParsedCommand& line, CTerminalInterface& terminal);
int IntegrateCommand(const CParsedCommand& line, CTerminalInterface& terminal);
// The reactions at the held nodes, per node and summed per condition.
int ReactionsCommand(const CParsedCommand& line, CTerminalInterface& terminal);
