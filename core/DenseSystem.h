#pragma once
#include "SystemMatrix.h"

// The reference system: a full n x n CMatrix solved by the LU of
// CMatrix::Solve. Singular when a pivot is zero or tiny against its row;
// checked as the sparse solves are (SolveCheck.h), its nonzeros kept for
// the residual since the elimination overwrites the matrix.
class CDenseSystem : public CSystemMatrix {
 public:
  explicit CDenseSystem(int n) : m_K(n, n) {}

  int Size() const override { return m_K.Rows(); }
  void Add(int r, int c, double v) override { m_K.At(r, c) += v; }
  double At(int r, int c) const override { return m_K.At(r, c); }
  void Accumulate(const CSystemMatrix& other, double sign) override;
  void EliminatePrescribed(const CMatrix& u, CMatrix& F, const std::vector<int>& flags) override;
  CSolveResult Solve(const CMatrix& F, MatrixKind kind) override;
  std::unique_ptr<CSystemMatrix> NewLike() const override;

  CMatrix& Matrix() { return m_K; }

 private:
  CMatrix m_K;
};
