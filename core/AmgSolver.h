#pragma once
#include <string>
#include <vector>

#include "Matrix.h"
#include "SparsePattern.h"
#include "SystemMatrix.h"

class CProgressBar;

// Conjugate gradients preconditioned by one V-cycle of hypre's BoomerAMG,
// for a symmetric positive definite matrix on the symmetric pattern of
// CSparsePattern (compressed columns, both triangles): column c, read as a
// row, is row c of the symmetric matrix, so the columns go to hypre as its
// rows without a conversion. Systems of two unknowns per node are coarsened
// node by node (hypre's num_functions and nodal settings), the two unknowns
// of a node kept together.
//
// Under mpirun the rows are spread over all processes in blocks of whole
// nodes: process 0 holds the assembled matrix and sends each process its
// rows once; every process keeps only its own rows in hypre; the solution
// comes back to process 0 at the end. Without mpirun MPI is started as a
// group of one.
//
// Converged: the relative residual ||F - K x|| / ||F|| reached the
// tolerance within maxIterations and x is finite. The values are released
// as soon as hypre holds the rows (they are the consumed matrix of a
// solve). Adds its set-up time to stats.factorise and its iterations to
// stats.solve; sets stats.iterations and stats.residual. The bar (when
// given) moves through the set-up and the iterations; the work stops when
// the user has cancelled it, before the set-up and (in one process) before
// the iterations.
//
// hypre's messages never reach standard output: they are captured on every
// process, and process 0's become libraryText when hypre reports an error
// (LibraryError; its error flag is cleared for the next solve). residual
// (when given) gets F - K x in the pattern's numbering, of this scaled
// system, as hypre's own product makes it.
enum class AmgOutcome { Converged, NotConverged, Cancelled, Unavailable, LibraryError };
AmgOutcome SolveByAmg(const CSparsePattern& pattern, std::vector<double>& values, const CMatrix& F,
                      double tolerance, int maxIterations, CMatrix& x, CSolveStats& stats,
                      CProgressBar* bar = nullptr, CMatrix* residual = nullptr, std::string* libraryText = nullptr);

// The row blocks of a distributed solve: process r holds rows
// starts[r] ... starts[r + 1] - 1, whole nodes of dofsPerNode rows each.
std::vector<int> RowBlocks(int rows, int dofsPerNode, int processes);
