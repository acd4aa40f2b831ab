// The program's own check of a solve: the residual of the assembled system,
// and the refusal of systems that are not finite by every solver.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "DenseSystem.h"
#include "OutputCapture.h"
#include "SolveCheck.h"
#include "SolverSettingsScope.h"
#include "SparseSystem.h"

namespace {

// Two triangles on four nodes, a stiffness-like symmetric matrix with a
// dominant diagonal of very different sizes (so that the scaling matters).
const std::vector<std::array<int, 3>> kTriangles = {{1, 2, 3}, {1, 3, 4}};
const double kDiagonal[4] = {4.0, 3e5, 2.0, 7e-3};

double Entry(int r, int c) {
  if (r == c) return kDiagonal[r];
  if ((r == 1 && c == 3) || (r == 3 && c == 1)) return 0.0;  // nodes 2 and 4 share no triangle
  return -0.001 * (r + c + 1);
}

void Fill(CSystemMatrix& K) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) K.Add(r, c, Entry(r, c));
}

CSparsePattern Pattern() { return CSparsePattern::FromElements(4, 1, kTriangles); }

}  // namespace

TEST(SolveCheck, TheResidualIsThatOfTheAssembledSystemScaledOrNot) {
  const CSparsePattern p = Pattern();
  CSparseSystem K(std::make_shared<CSparsePattern>(p));
  Fill(K);
  CMatrix x(4), F(4);
  for (int i = 0; i < 4; ++i) x.At(i) = 1.0 + i;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) F.At(r) += Entry(r, c) * x.At(c);
  EXPECT_LT(RelativeResidual(p, K.Values(), {}, F, x), 1e-16);

  // One value off by d: the residual is d times its column, against ||F||.
  const double d = 1.0;
  CMatrix spoiled = x;
  spoiled.At(2) += d;
  double column = 0, f = 0;
  for (int r = 0; r < 4; ++r) {
    column += Entry(r, 2) * Entry(r, 2);
    f += F.At(r) * F.At(r);
  }
  const double expected = d * std::sqrt(column / f);
  EXPECT_NEAR(RelativeResidual(p, K.Values(), {}, F, spoiled), expected, 1e-9 * expected);

  // The same from the unit-diagonal values and the scaled solution.
  std::vector<double> scale(4), scaled = K.Values();
  for (int i = 0; i < 4; ++i) scale[i] = 1 / std::sqrt(kDiagonal[i]);
  for (int c = 0; c < 4; ++c)
    for (int k = p.colStart[c]; k < p.colStart[c + 1]; ++k) scaled[k] *= scale[p.rowIndex[k]] * scale[c];
  CMatrix y = spoiled;
  for (int i = 0; i < 4; ++i) y.At(i) /= scale[i];
  EXPECT_NEAR(RelativeResidual(p, scaled, scale, F, y), expected, 1e-9 * expected);

  // The dense system's entries give the same figure.
  CDenseSystem dense(4);
  Fill(dense);
  EXPECT_NEAR(CMatrixEntries::Of(dense.Matrix()).RelativeResidual(F, spoiled), expected, 1e-9 * expected);

  // A zero right-hand side: only the zero solution satisfies it.
  const CMatrix zero(4);
  EXPECT_EQ(RelativeResidual(p, K.Values(), {}, zero, zero), 0.0);
  EXPECT_TRUE(std::isinf(RelativeResidual(p, K.Values(), {}, zero, x)));
  // Squares beyond double's range still give the ratio.
  CMatrix huge = F, hugeX = spoiled;
  for (int i = 0; i < 4; ++i) {
    huge.At(i) *= 1e200;
    hugeX.At(i) *= 1e200;
  }
  EXPECT_NEAR(RelativeResidual(p, K.Values(), {}, huge, hugeX), expected, 1e-9 * expected);
}

TEST(SolveCheck, EverySolverRefusesASystemThatIsNotFiniteNamingItsRow) {
  struct Case {
    SolverKind solver;
    bool inMatrix;
    double value;
  } cases[] = {
      {SolverKind::Sparse, true, INFINITY}, {SolverKind::Sparse, false, NAN}, {SolverKind::Amg, true, NAN},
      {SolverKind::Amg, false, -INFINITY},  {SolverKind::Dense, true, INFINITY}, {SolverKind::Dense, false, NAN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.solver) << (c.inMatrix ? " matrix " : " load ") << c.value);
    CSolverSettingsScope settings(c.solver);
    std::unique_ptr<CSystemMatrix> K;
    if (c.solver == SolverKind::Dense)
      K = std::make_unique<CDenseSystem>(4);
    else
      K = std::make_unique<CSparseSystem>(std::make_shared<CSparsePattern>(Pattern()));
    Fill(*K);
    CMatrix F(4);
    F.At(0) = 1;
    if (c.inMatrix)
      K->Add(2, 2, c.value);
    else
      F.At(2) = c.value;
    const CSolveResult r = K->Solve(F, MatrixKind::SymmetricPositiveDefinite);
    EXPECT_FALSE(r.solved);
    EXPECT_TRUE(r.u.IsEmpty());
    EXPECT_EQ(r.fault, c.inMatrix ? SolveFault::MatrixNotFinite : SolveFault::LoadNotFinite);
    EXPECT_EQ(r.faultRow, 2);
  }
}

TEST(SolveCheck, ASolutionOutsideTheBoundIsRefusedAndFreed) {
  CSolveResult r;
  r.solved = true;
  r.u = CMatrix(3);
  CheckSolution(r, 2e-6, kDirectResidualBound);
  EXPECT_FALSE(r.solved);
  EXPECT_EQ(r.fault, SolveFault::Residual);
  EXPECT_TRUE(r.u.IsEmpty());
  EXPECT_EQ(r.residual, 2e-6);

  r = {};
  r.solved = true;
  r.u = CMatrix(3);
  r.u.At(1) = NAN;
  CheckSolution(r, NAN, kDirectResidualBound);
  EXPECT_EQ(r.fault, SolveFault::SolutionNotFinite);
  EXPECT_EQ(r.faultRow, 1);

  r = {};
  r.solved = true;
  r.u = CMatrix(3);
  CheckSolution(r, 1e-12, kDirectResidualBound);
  EXPECT_TRUE(r.solved);
  EXPECT_EQ(r.fault, SolveFault::None);
  EXPECT_EQ(r.u.Count(), 3);
}

TEST(OutputCapture, KeepsWhatIsPrintedMeanwhileOffStandardOutput) {
  testing::internal::CaptureStdout();
  {
    COutputCapture capture;
    std::printf("a library's note\n");
    EXPECT_EQ(capture.Finish(), "a library's note\n");
    EXPECT_EQ(capture.Finish(), "");
  }
  std::printf("the program's own");
  std::fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "the program's own");
}
