#pragma once
#include <vector>

#include "Matrix.h"

class CAnalysisAcoustic;

// A frequency sweep spread over the processes of an mpirun run. Process 0
// holds the model it read and sends a copy of it (its project body) to the
// others once; every process then solves its share of the frequencies with
// its own worker threads, and the rows of the table come back to process 0
// at the end. Each frequency is solved by the same code from the same bytes
// wherever it runs, so the table is the one a single process makes, bit for
// bit. Without mpirun (or with one process) everything stays local.

// The jobs of a sweep of `steps` frequencies that this process solves, in
// increasing order: job j < steps is frequency j, job `steps` the final
// frequency. Frequency j goes to process j mod P; the final frequency to
// process 0, whose field is the one shown.
std::vector<int> SweepJobsOfThisProcess(int steps);

// Process 0, before its own share: makes the other processes join the sweep
// of `steps` frequencies of the model. Nothing on the others.
void StartDistributedSweep(CAnalysisAcoustic& model, int steps);

// Every process, after its own share: process 0 receives the rows the
// others solved into its table (k rows per frequency). Returns the first
// failed job over all processes, -1 when none failed, and a negative code
// other than -1 of process 0 (a stop) as it is.
int FinishDistributedSweep(CMatrix& table, int k, int steps, int failedHere);
