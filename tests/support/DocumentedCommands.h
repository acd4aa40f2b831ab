#pragma once
#include <string>
#include <vector>

// The command lines that a text (the README, an example page) gives in its
// ```sh blocks for VELK's own programs: those beginning with "velk-cli " or
// "mpirun ".
std::vector<std::string> DocumentedCommandLines(const std::string& textPath);

// "mpirun " with what this machine needs: more processes than cores, and as
// root Open MPI must be told that this is meant.
std::string MpirunHere();

// The documented line as it runs here: a leading "mpirun " becomes
// MpirunHere().
std::string RunnableHere(const std::string& line);
