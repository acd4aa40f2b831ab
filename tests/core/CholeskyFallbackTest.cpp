#include <gtest/gtest.h>

#include <cmath>

#include "DenseSystem.h"
#include "SolveStats.h"
#include "SparseSystem.h"

TEST(CholeskyFallback, APositiveDiagonalOfAnIndefiniteMatrixTakesTheLUPath) {
  // Every diagonal entry is positive, yet the eigenvalues are 5, -1 and -1:
  // a test of the diagonal alone would keep Cholesky, which has to fail here.
  const double k[3][3] = {{1, 2, 2}, {2, 1, 2}, {2, 2, 1}};
  CMatrix e(3, 3);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) e.At(r, c) = k[r][c];
  const int dofs[3] = {0, 1, 2};
  CSparseSystem sparse(std::make_shared<CSparsePattern>(CSparsePattern::FromElements(3, 1, {{1, 2, 3}})));
  sparse.AddElement(dofs, 3, e);
  CDenseSystem dense(3);
  dense.AddElement(dofs, 3, e);
  CMatrix F(3);
  F.At(0) = 5, F.At(1) = 1, F.At(2) = -1;

  const CSolveResult s = sparse.Solve(F, MatrixKind::SymmetricPositiveDefinite);
  ASSERT_TRUE(s.solved);
  EXPECT_EQ(LastSolveStats().method, "UMFPACK");
  const CSolveResult d = dense.Solve(F, MatrixKind::SymmetricPositiveDefinite);
  ASSERT_TRUE(d.solved);
  // K = 2 J - I (J all ones): u = 2 sum(u) - F with sum(u) = sum(F) / 5.
  const double u[3] = {-3, 1, 3};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(s.u.At(i), u[i], 1e-12);
    EXPECT_NEAR(d.u.At(i), u[i], 1e-12);
  }
}
