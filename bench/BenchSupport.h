#pragma once
#include <string>

#include "Analysis.h"

class CAnalysisFlow;
class CAnalysisHeat;

// Shared parts of the calculation benchmarks: one model size per process, so
// that the peak memory belongs to that size alone.

// The side of a square grid with about `nodes` nodes.
int GridSide(int nodes);

// The benchmark models on a unit square of side x side cells, every boundary
// edge an outline line. Flow: potential 0 on the left side, 1 on the right.
// Heat: temperature 0 on the left side, convection to 20 (Alpha 10) on every
// side, conductivity 1 and heat generation 100 in every element.
void BuildFlowBenchModel(CAnalysisFlow& flow, int side);
// Its conditions alone, on a unit square built otherwise.
void AddFlowBenchConditions(CAnalysisFlow& flow);
void BuildHeatBenchModel(CAnalysisHeat& heat, int side);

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
