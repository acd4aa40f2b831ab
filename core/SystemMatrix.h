#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Matrix.h"

// What the caller knows of the matrix it assembled, so the sparse path can pick
// its factorisation: Cholesky for the symmetric positive definite systems of
// flow, heat and structure; a pivoting LU for the indefinite Helmholtz system.
enum class MatrixKind { SymmetricPositiveDefinite, SymmetricIndefinite };

// Which solver every calculation uses. Sparse is the default; dense is the
// reference (LU without pivoting on a full n x n matrix).
enum class SolverKind { Sparse, Dense };
void SetSolverKind(SolverKind kind);
SolverKind GetSolverKind();

// Timings of the last solve on this thread (seconds), for benchmarks.
struct CSolveStats {
  double analyse = 0, factorise = 0, solve = 0;
  double rcond = 0;        // reciprocal condition estimate of the factor
  double memory = 0;       // peak bytes of the factorisation when the solver tells (UMFPACK), else 0
  std::string method;      // "dense LU", "CHOLMOD", "UMFPACK"
};
const CSolveStats& LastSolveStats();

struct CSolveResult {
  bool solved = false;     // false: the system is singular (or the solve was cancelled); u is then empty
  bool cancelled = false;  // the user cancelled the work between two phases (work_cancel)
  CMatrix u;
};

// The global matrix of one calculation. The dense form keeps exactly the
// specified full storage; the sparse form stores the pattern of the element
// connectivity. Both accumulate entries in the order they are added, so the
// assembled values are identical bit for bit.
class CSystemMatrix {
 public:
  virtual ~CSystemMatrix() = default;
  virtual int Size() const = 0;
  // K(r, c) += v
  virtual void Add(int r, int c, double v) = 0;
  virtual double At(int r, int c) const = 0;
  // Adds an element matrix: K(dofs[a], dofs[b]) += e(a, b), row by row.
  virtual void AddElement(const int* dofs, int count, const CMatrix& e);
  // this(i, j) = this(i, j) + sign * other(i, j) for every entry; other has
  // the same size (and pattern).
  virtual void Accumulate(const CSystemMatrix& other, double sign) = 0;
  // Symmetric elimination of the prescribed unknowns, in increasing order:
  // F(j) -= u(i) K(j, i) for all j; row and column i set to 0; K(i, i) = 1;
  // F(i) = u(i).
  virtual void EliminatePrescribed(const CMatrix& u, CMatrix& F, const std::vector<int>& flags) = 0;
  // Solves K x = F. The matrix is consumed (its values are overwritten).
  virtual CSolveResult Solve(const CMatrix& F, MatrixKind kind) = 0;
  // A zero matrix of the same size and pattern.
  virtual std::unique_ptr<CSystemMatrix> NewLike() const = 0;
};

// Relative size below which a pivot counts as zero: a singular system.
constexpr double kSingularPivotRatio = 1e-12;
