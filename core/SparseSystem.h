#pragma once
#include <functional>

#include "SparsePattern.h"
#include "SystemMatrix.h"

class CProgressBar;

// A global matrix on the pattern of the element connectivity. When the
// caller says it is symmetric positive definite it is scaled to a unit
// diagonal and solved by CHOLMOD (supernodal Cholesky, AMD ordering) or, as
// the solver settings choose (SolverChoice.h), by AMG-preconditioned
// conjugate gradients; else by UMFPACK. A non-positive diagonal entry or a
// Cholesky that meets a non-positive pivot falls back to UMFPACK, so an
// indefinite system that the dense reference would solve is solved here
// too. Singular: the factor's reciprocal condition estimate (after the
// scaling) is below kSingularPivotRatio, UMFPACK reports a singular matrix,
// or the solution is not finite. AMG that stops at its iteration limit above
// the tolerance reports notConverged. Before solving, a matrix or load that
// is not finite is refused; after it, the library's errors and the residual
// of the assembled system are checked (SolveCheck.h); result.fault tells.
class CSparseSystem : public CSystemMatrix {
 public:
  explicit CSparseSystem(std::shared_ptr<const CSparsePattern> pattern);

  int Size() const override { return m_pattern->size; }
  void Add(int r, int c, double v) override;
  double At(int r, int c) const override;
  void AddElement(const int* dofs, int count, const CMatrix& e) override;
  // Element matrices and the positions of their entries are made on several
  // threads, a block of elements at a time; the additions then run in the
  // elements' order, so the sums are those of one thread bit for bit.
  void AddElements(int elements, int size, const ElementSource& element) override;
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

// UMFPACK's LU of a compressed-column matrix with sorted rows and both
// triangles stored; false for a singular matrix. Adds its times to
// LastSolveStats(). The bar (when given) moves with its phases; between the
// phases it returns false when the user has cancelled the work
// (work_cancel::Stopped() then tells it from a singular matrix).
bool SolveByLU(const CSparsePattern& pattern, const std::vector<double>& values, const CMatrix& F,
               CMatrix& x, CProgressBar* bar = nullptr);

// One BLAS thread and no OpenMP parallelism: measured fastest for these
// factorisations on two cores and on many alike (more threads gave no gain
// in wall time and cost CPU time). Called before every sparse solve; it
// applies to the whole process.
void ConfigureSolverThreads();
