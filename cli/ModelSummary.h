#pragma once
#include <string>

class CAnalysis;

// Mode, counts and calculated flag of a model, one "name: value" per line.
std::string ModelFacts(const CAnalysis& analysis);
// The facts plus the solver used, the time taken and the range of the node
// results.
std::string ModelSummary(const CAnalysis& analysis);
