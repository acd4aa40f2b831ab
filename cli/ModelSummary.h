#pragma once
#include <string>
#include <vector>

class CAnalysis;

// Mode, counts and calculated flag of a model, one "name: value" per line;
// with the ranges of the node results once it is calculated, and the
// groups of named lines and elements with their counts.
std::string ModelFacts(const CAnalysis& analysis);
// The same facts as one JSON object (the summary's first members).
std::string ModelFactsJson(const CAnalysis& analysis);
// The facts plus the solver used, the time taken and, for an acoustic
// frequency sweep, its figures.
std::string ModelSummary(const CAnalysis& analysis);
// The same summary as one JSON object.
std::string ModelSummaryJson(const CAnalysis& analysis);

// The smallest and the largest value of one node result over the nodes.
struct CResultRange {
  std::string name;
  double minimum = 0, maximum = 0;
};
std::vector<CResultRange> NodeResultRanges(const CAnalysis& analysis);
// The same of every element result (stresses, velocities, fluxes; each
// component of a vector), named as the VTK export names them.
std::vector<CResultRange> ElementResultRanges(CAnalysis& analysis);
