#pragma once
#include <functional>

#include "SparsePattern.h"

class CProgressBar;
#include "SystemMatrix.h"

// A global matrix on the pattern of the element connectivity, solved by
// CHOLMOD (supernodal Cholesky, AMD ordering) when the caller says it is
// symmetric positive definite, else by UMFPACK. A Cholesky that meets a
// non-positive pivot falls back to UMFPACK, so an indefinite system that the
// dense reference would solve is solved here too. Singular: the factor's
// reciprocal condition estimate (after symmetric diagonal scaling) is below
// kSingularPivotRatio, UMFPACK reports a singular matrix, or the solution is
// not finite.
class CSparseSystem : public CSystemMatrix {
 public:
  explicit CSparseSystem(std::shared_ptr<const CSparsePattern> pattern);

  int Size() const override { return m_pattern->size; }
  void Add(int r, int c, double v) override;
  double At(int r, int c) const override;
  void AddElement(const int* dofs, int count, const CMatrix& e) override;
  void Accumulate(const CSystemMatrix& other, double sign) override;
  void EliminatePrescribed(const CMatrix& u, CMatrix& F, const std::vector<int>& flags) override;
  CSolveResult Solve(const CMatrix& F, MatrixKind kind) override;
  std::unique_ptr<CSystemMatrix> NewLike() const override;

  const CSparsePattern& Pattern() const { return *m_pattern; }
  std::vector<double>& Values() { return m_values; }
  const std::vector<double>& Values() const { return m_values; }

 private:
  int Position(int r, int c) const;

  std::shared_ptr<const CSparsePattern> m_pattern;  // shared by NewLike copies
  std::vector<double> m_values;                     // one per pattern entry
};

// Direct solvers on a compressed-column matrix with sorted rows and both
// triangles stored; they return false for a singular matrix and add their
// times to LastSolveStats(). The Cholesky reads the upper triangle; its
// condition estimate is meaningful for a matrix scaled to unit diagonal.
// The bar (when given) moves with their phases; between the phases they
// return false when the user has cancelled the work (work_cancel::Stopped()
// then tells it from a singular matrix).
bool SolveByCholesky(const CSparsePattern& pattern, const std::vector<double>& values, const CMatrix& F,
                     CMatrix& x, bool& notPositiveDefinite, CProgressBar* bar = nullptr);
bool SolveByLU(const CSparsePattern& pattern, const std::vector<double>& values, const CMatrix& F,
               CMatrix& x, CProgressBar* bar = nullptr);

// One BLAS thread and no OpenMP parallelism: measured fastest for these
// factorisations on two cores and on many alike (more threads gave no gain
// in wall time and cost CPU time). Called before every sparse solve; it
// applies to the whole process.
void ConfigureSolverThreads();
