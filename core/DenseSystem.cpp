/*
 * Solves a full matrix by LU in place. Before the factorisation destroys the matrix, Solve rejects
 * non-finite input and saves each row's largest magnitude and the nonzeros; afterwards it judges
 * the pivots and the residual against these. Once factorised, m_K no longer holds the system, so
 * prescribed values must be eliminated beforehand.
 */
#include "DenseSystem.h"

#include <chrono>
#include <cmath>

#include "SolveStats.h"
#include "WorkCancel.h"

void CDenseSystem::Accumulate(const CSystemMatrix& other, double sign) {
  const auto& o = static_cast<const CDenseSystem&>(other);
  const int n = Size();
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c)
      m_K.At(r, c) = m_K.At(r, c) + sign * o.m_K.At(r, c);  // a + (-b) is exactly a - b
}

void CDenseSystem::EliminatePrescribed(const CMatrix& u, CMatrix& F, const std::vector<int>& flags) {
  const int n = Size();
  for (int i = 0; i < n; ++i) {
    if (flags[i] == 0) continue;
    for (int j = 0; j < n; ++j) {
      // Column i moves to the right-hand side before it is zeroed. Rows prescribed earlier already
      // hold zero in it, so their F keeps the prescribed value.
      F.At(j) = F.At(j) - u.At(i) * m_K.At(j, i);
      m_K.At(i, j) = 0.0;
      m_K.At(j, i) = 0.0;
    }
    m_K.At(i, i) = 1.0;
    F.At(i) = u.At(i);
  }
}

CSolveResult CDenseSystem::Solve(const CMatrix& F, MatrixKind) {
  const int n = Size();
  CSolveResult result;
  if (const int k = FirstNonFinite(m_K.Data(), static_cast<size_t>(n) * n); k >= 0) {
    result.fault = SolveFault::MatrixNotFinite;
    result.faultRow = k / n;
    result.faultValue = m_K.Data()[k];
    return result;
  }
  if (!CheckLoadFinite(F, result)) return result;
  std::vector<double> rowScale(n, 0.0);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) rowScale[r] = std::fmax(rowScale[r], std::fabs(m_K.At(r, c)));
  // The elimination overwrites K; its few nonzeros serve the residual.
  const CMatrixEntries entries = CMatrixEntries::Of(m_K);

  auto start = std::chrono::steady_clock::now();
  result.u = F.Solve(m_K);
  if (work_cancel::Stopped()) {
    result.cancelled = true;
    result.u.Free();
    return result;
  }
  CSolveStats& stats = MutableSolveStats();
  stats = {};
  stats.method = "dense LU";
  stats.factorise = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  // Each pivot is compared with its row's size before elimination: rows (4, 2) and (2, 1) leave
  // the second pivot 1 - 0.5 * 2 = 0, ratio 0, singular.
  double minRatio = 1.0;
  for (int k = 0; k < n; ++k) {
    double ratio = rowScale[k] > 0 ? std::fabs(m_K.At(k, k)) / rowScale[k] : 0.0;
    // fmin would skip a NaN and hide the bad pivot, so it counts as zero.
    if (!(ratio >= 0)) ratio = 0.0;  // NaN pivot
    minRatio = std::fmin(minRatio, ratio);
  }
  stats.rcond = minRatio;
  if (!(minRatio > kSingularPivotRatio)) {
    result.fault = SolveFault::Singular;
    result.u.Free();
    return result;
  }
  result.solved = true;
  CheckSolution(result, entries.RelativeResidual(F, result.u), kDirectResidualBound);
  return result;
}

std::unique_ptr<CSystemMatrix> CDenseSystem::NewLike() const {
  return std::make_unique<CDenseSystem>(Size());
}
