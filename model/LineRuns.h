#pragma once
#include <vector>

class CAnalysis;

// Runs of outline lines that carry one condition: visible lines in array
// order, each beginning where the one before ends, all with the condition's
// id. A contour that closes on itself is one run even where its first line
// is not the first of the run (the run wraps round to it). A condition on
// the lines of a side shows one label per side, not one per line.
struct CLineRun {
  std::vector<int> lines;  // line indices, in the order the run is walked
};

// The runs of the lines carrying the condition, in the order of their first
// line.
std::vector<CLineRun> CarryingLineRuns(const CAnalysis& analysis, int bcId);

// The point halfway along the run's length, as (x, y, z).
void RunMiddle(const CAnalysis& analysis, const CLineRun& run, double middle[3]);
