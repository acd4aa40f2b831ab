/*
 * Solves small systems with F.Solve(K), which returns the solution and leaves the triangular
 * factors of K in K itself. A test that needs the matrix afterwards therefore copies it first. The
 * last test watches the progress bar the solver drives through the interface.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Matrix.h"
#include "ScriptedInterface.h"

TEST(DenseSolve, DiagonalSystemLeavesMatrixUnchanged) {
  CMatrix K(3, 3), F = CMatrix::Point(2, 6, -3);
  K.At(0, 0) = 2;
  K.At(1, 1) = 3;
  K.At(2, 2) = 4;
  CMatrix original = K;
  CMatrix u = F.Solve(K);
  EXPECT_EQ(u.At(0), 1.0);
  EXPECT_EQ(u.At(1), 2.0);
  EXPECT_EQ(u.At(2), -0.75);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(K.At(i), original.At(i));
}

// K is invertible but has 0 as its first pivot, and rows are not exchanged, so the division shows
// up as infinite or NaN entries instead of an error.
TEST(DenseSolve, ZeroPivotGivesNonFiniteValues) {
  CMatrix K(2, 2), F(2);
  K.At(0, 1) = 1;
  K.At(1, 0) = 1;
  F.At(0) = 1;
  F.At(1) = 1;
  CMatrix u = F.Solve(K);
  EXPECT_FALSE(std::isfinite(u.At(0)) && std::isfinite(u.At(1)));
}

TEST(DenseSolve, LeavesFactorsWhoseProductIsTheMatrix) {
  CMatrix K(3, 3);
  const double values[9] = {4, 2, 1, 2, 5, 3, 1, 3, 6};
  for (int i = 0; i < 9; ++i) K.At(i) = values[i];
  CMatrix original = K, F = CMatrix::Point(1, 2, 3);
  CMatrix u = F.Solve(K);
  CMatrix L(3, 3), U(3, 3);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      if (r > c) L.At(r, c) = K.At(r, c);
      // The unit diagonal of L is not stored in K, whose diagonal belongs to U.
      if (r == c) L.At(r, c) = 1;
      if (r <= c) U.At(r, c) = K.At(r, c);
    }
  CMatrix product = L * U;
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(product.At(i), original.At(i), 1e-14);
  CMatrix check = original * u;
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(check.At(i), F.At(i), 1e-14);
}

TEST(DenseSolve, ProgressPositions) {
  struct Case {
    int n;
    std::vector<int> positions;
  };
  // The positions fit a 0 at the start, then 100 * k / (n - 1) in whole numbers for k below n - 1:
  // 0, 33 and 66 for n = 4.
  for (const Case& c : {Case{2, {0, 0}}, Case{4, {0, 0, 33, 66}}, Case{1, {0}}}) {
    CScriptedInterface ui;
    CMatrix K(c.n, c.n), F(c.n);
    for (int i = 0; i < c.n; ++i) {
      K.At(i, i) = 2;
      F.At(i) = 1;
    }
    F.Solve(K);
    std::vector<int> seen;
    for (auto [pane, pos] : ui.positions) {
      EXPECT_EQ(pane, 1);
      seen.push_back(pos);
    }
    EXPECT_EQ(seen, c.positions) << "n = " << c.n;
    EXPECT_EQ(ui.createdBars, std::vector<int>{1});
    EXPECT_EQ(ui.destroyedBars, std::vector<int>{1});
  }
}
