#pragma once
#include <string>

#include "Analysis.h"

// Shared parts of the calculation benchmarks: one model size per process, so
// that the peak memory belongs to that size alone.

// The side of a square grid with about `nodes` nodes.
int GridSide(int nodes);

// Prints the step timings of the last calculation, the total and the peak
// memory of the process as "name value" lines, and the ratio of the total to
// the factorise-and-solve time. Given the resident memory before the
// calculation, also what the calculation took beyond it at its peak.
void PrintCalculationFigures(const std::string& label, const CAnalysis& analysis, double wallSeconds,
                             double memoryBeforeMB = -1);

// Resident memory of this process now, in MB.
double CurrentMemoryMB();

// Sets the solver of the calculations from "sparse", "dense", "amg" or
// "auto"; false (after a message) for another name.
bool ChooseSolver(const std::string& name);

// Peak resident memory of this process in MB.
double PeakMemoryMB();
