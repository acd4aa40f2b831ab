#pragma once
#include <string>
#include <vector>

#include "Matrix.h"
#include "SparsePattern.h"

// The program's own check of a solve, made before anything is stored: the
// system must be finite, and the solution must satisfy it. The residual is
// the relative residual ||F - K x|| / ||F|| of the system as assembled (the
// prescribed values eliminated), summed in long double; 0 when F and
// F - K x are both 0, infinite when only F is.

// What a solve found wrong, in the order the checks are made.
enum class SolveFault {
  None,
  MatrixNotFinite,    // an entry of K is infinite or not a number (row faultRow)
  LoadNotFinite,      // an entry of F (a load or a prescribed value) is not finite
  Singular,           // the factorisation found a zero pivot
  NotConverged,       // AMG stopped at its iteration limit above the tolerance
  LibraryError,       // the library reported an error (libraryText)
  SolutionNotFinite,  // an entry of the solution is not finite
  Residual,           // the solution fails the residual bound
};

// A direct factorisation (Cholesky, LU, the dense reference) is backward
// stable: its residual stays within a small multiple of the rounding error
// times the condition, which the pivot tests keep below 1e12. No model of
// the test suite, the examples or the generated benchmarks came near it.
constexpr double kDirectResidualBound = 1e-6;
// AMG watched the residual of the diagonally scaled system, another norm
// than the assembled system's; a factor 10 leaves room for the difference.
inline double AmgResidualBound(double tolerance) { return 10 * tolerance; }

// A library's error status in words: "NAME status N", "(out of memory)"
// added for the status that means it.
std::string LibraryStatusText(const char* library, int status, int outOfMemory);

// The first index whose value is not finite; -1 when all are.
int FirstNonFinite(const double* values, size_t count);

// ||F - K x|| / ||F|| for K(i, j) = S(i, j) / (s_i s_j) with the stored
// values S on the pattern (both triangles) and the solver's y, x_j = s_j y_j
// (the unit-diagonal scaling of the positive definite solves); an empty s
// stands for 1.
double RelativeResidual(const CSparsePattern& pattern, const std::vector<double>& values,
                        const std::vector<double>& scale, const CMatrix& F, const CMatrix& y);
// ||r / s|| / ||F|| for the residual r of the scaled system (AMG's), in
// the pattern's numbering; an empty s stands for 1.
double RelativeResidualNorm(const CMatrix& scaledResidual, const std::vector<double>& scale, const CMatrix& F);

// The nonzero entries of a full matrix, row by row, kept for the residual
// of a solve that overwrites the matrix.
struct CMatrixEntries {
  std::vector<int> rowStart, cols;
  std::vector<double> values;
  static CMatrixEntries Of(const CMatrix& K);
  double RelativeResidual(const CMatrix& F, const CMatrix& x) const;
};
