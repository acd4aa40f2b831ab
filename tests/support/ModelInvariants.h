#pragma once
#include <string>
#include <vector>

class CAnalysis;

// What must hold of every model between two commands, whatever the commands
// were: the counts agree with the arrays; ids are positive, below
// g_nextEntityId, unique across all kinds and increasing within each array
// and list (each is made in creation order); elements point at the nodes
// their numbers name; every BC id of a line or node names a condition of
// the mode; every material and thickness id of an element is 0 or names a
// set; and a calculated model (flag 1, never anything but 0 or 1) holds a
// finite result of three values at every node (an acoustic sweep also its
// table, three columns, one row per frequency and observation point).
// One text per fault found, at most a few of each kind; empty when all hold.
// Not const: conditions are looked up through the mode's FindBC.
std::vector<std::string> ModelInvariantFaults(CAnalysis& model);

// The faults joined by line ends, for a test's failure message.
std::string JoinedFaults(const std::vector<std::string>& faults);
