#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Matrix.h"
#include "SolveCheck.h"

// What the caller knows of the matrix it assembled, so the sparse path can pick
// its factorisation: Cholesky for the symmetric positive definite systems of
// flow, heat and structure; a pivoting LU for the indefinite Helmholtz system.
enum class MatrixKind { SymmetricPositiveDefinite, SymmetricIndefinite };

// Which solver every calculation uses. Automatic (the default) takes the
// sparse direct solver unless the system is positive definite and either
// large enough for multigrid to be faster or too large for the direct
// factor to fit into memory; then AMG. Sparse, Dense and Amg are the
// user's explicit choices and are kept whatever the size. Dense is the
// reference (LU without pivoting on a full n x n matrix). AMG solves only
// positive definite systems; the others go to the sparse direct solver.
enum class SolverKind { Automatic, Sparse, Dense, Amg };
// The kind a command line names: "auto", "sparse", "dense" or "amg"; false
// for any other name (the kind is then left as it was).
bool SolverKindFromName(const std::string& name, SolverKind& kind);

// The solver settings of all calculations (the settings file's values in
// the program, set by the command-line options and tests).
struct CSolverSettings {
  SolverKind kind = SolverKind::Automatic;
  double tolerance = 1e-10;  // AMG: relative residual ||F - K x|| / ||F|| of the scaled system
  int maxIterations = 1000;  // AMG: conjugate-gradient iterations before it counts as not converged
  double memoryLimit = 0;    // automatic: bytes a direct factor may take at most; 0 for what the process may use
};
void SetSolverSettings(const CSolverSettings& settings);
CSolverSettings GetSolverSettings();
void SetSolverKind(SolverKind kind);
SolverKind GetSolverKind();

// Why a solve ran with the solver it did: as the settings say, or by the
// automatic choice for multigrid because of the model's size or because
// the direct factor would not fit into memory.
enum class SolverChoice { AsSet, AmgForSize, AmgForMemory };

// Timings of the last solve on this thread (seconds), for benchmarks, and
// what the summary of a calculation tells about the solver.
struct CSolveStats {
  double analyse = 0, factorise = 0, solve = 0;  // AMG: set-up in factorise, iterations in solve
  double rcond = 0;        // reciprocal condition estimate of the factor
  double memory = 0;       // peak bytes of the factorisation when the solver tells (UMFPACK), else 0
  std::string method;      // "dense LU", "CHOLMOD", "UMFPACK", "AMG"
  int iterations = 0;      // AMG: conjugate-gradient iterations
  double residual = 0;     // AMG: final relative residual
  SolverChoice choice = SolverChoice::AsSet;
  double factorBytes = 0;     // CHOLMOD: the factor's size as its analysis plans it
  double availableBytes = 0;  // what the process could still allocate when the automatic choice looked
  std::string libraryError;   // what a direct solver's library reported of an error; empty for none
};
const CSolveStats& LastSolveStats();

struct CSolveResult {
  bool solved = false;        // false: a check failed or the work was cancelled; u is then empty
  bool notConverged = false;  // AMG stopped at its iteration limit above the tolerance
  bool cancelled = false;     // the user cancelled the work between two phases (work_cancel)
  CMatrix u;
  // What failed (SolveCheck.h), where, and what was measured.
  SolveFault fault = SolveFault::None;
  int faultRow = -1;           // the first row of a value that is not finite
  double faultValue = 0;       // that value
  double residual = 0;         // the relative residual of the assembled system (when solved or Residual)
  double residualBound = 0;    // the bound it was held to
  std::string libraryText;     // what the library said of its error
};

// The checks every solve makes of its input and its outcome (SolveCheck.h).
// False, with the fault and the first row noted, when F holds a value that
// is not finite.
bool CheckLoadFinite(const CMatrix& F, CSolveResult& result);
// A solution stands when it is finite and its residual within the bound;
// else the fault is noted, solved cleared and u freed.
void CheckSolution(CSolveResult& result, double residual, double bound);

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
  // Adds the matrices of elements 0 ... elements - 1 (each of `size`
  // unknowns) exactly as AddElement would one after the other. element(i,
  // dofs, e) gives element i's unknowns and matrix; the sparse form calls
  // it from several threads at once, for different elements.
  using ElementSource = std::function<void(int i, int* dofs, CMatrix& e)>;
  virtual void AddElements(int elements, int size, const ElementSource& element);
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
