// AMG-preconditioned conjugate gradients behind the sparse system, and the
// automatic choice between it and the direct Cholesky.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "AmgSolver.h"
#include "CommandRunner.h"
#include "MeshGenerator.h"
#include "SolverChoice.h"
#include "SolverSettingsScope.h"
#include "SparseSystem.h"
#include "TestModels.h"

namespace {

// A plate-like system on a rectangle mesh: per element a stiffness that
// couples the unknowns of its nodes (Laplacian blocks, and for two unknowns
// per node a coupling between them), scaled per element so that the
// coefficients jump; the unknowns of the left column of nodes prescribed.
struct CPlate {
  std::unique_ptr<CSparseSystem> K;
  CMatrix F;
};

CPlate Plate(int dofs, int nx = 24, int ny = 16, bool shuffled = false) {
  const CImportedMesh rows = RectangleMesh(nx, ny, 3.0, 2.0);
  const CImportedMesh mesh = shuffled ? ShuffledNodes(rows) : rows;
  const int nodes = static_cast<int>(mesh.nodes.size());
  CPlate p;
  p.K = std::make_unique<CSparseSystem>(
      std::make_shared<CSparsePattern>(CSparsePattern::FromElements(nodes, dofs, mesh.elements)));
  const int size = 3 * dofs;
  for (size_t k = 0; k < mesh.elements.size(); ++k) {
    const double c = k % 7 == 0 ? 1e3 : 1.0 + 0.1 * (k % 5);
    CMatrix e(size, size);
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b)
        for (int d = 0; d < dofs; ++d) {
          e.At(a * dofs + d, b * dofs + d) = c * (a == b ? 2.0 : -1.0);
          if (dofs == 2) e.At(a * dofs + d, b * dofs + 1 - d) = c * (a == b ? 0.3 : -0.15);
        }
    std::vector<int> map;
    for (int node : mesh.elements[k])
      for (int d = 0; d < dofs; ++d) map.push_back((node - 1) * dofs + d);
    p.K->AddElement(map.data(), size, e);
  }
  const int n = nodes * dofs;
  p.F.Resize(n);
  CMatrix u(n);
  std::vector<int> flags(n, 0);
  for (int i = 0; i < nodes; ++i) {
    const auto& xy = mesh.nodes[i];
    for (int d = 0; d < dofs; ++d) {
      p.F.At(i * dofs + d) = std::sin(xy[0] + 2 * xy[1] + d);
      if (xy[0] == 0.0) {
        flags[i * dofs + d] = 1;
        u.At(i * dofs + d) = 0.5 + d;
      }
    }
  }
  p.K->EliminatePrescribed(u, p.F, flags);
  return p;
}

double LargestMagnitude(const CMatrix& x) {
  double m = 0;
  for (int i = 0; i < x.Count(); ++i) m = std::max(m, std::fabs(x.At(i)));
  return m;
}

}  // namespace

TEST(AmgSolver, AgreesWithTheDirectSolverForOneAndTwoUnknownsPerNodeInAnyNodeOrder) {
  // Shuffled: the multigrid solver works in its own order of the nodes and
  // must give the results back in the model's. The plate of 72 x 48 cells
  // stalls the hierarchy with aggressive coarsening, which then gives way
  // to the plain one.
  struct Case {
    int dofs, nx, ny;
    bool shuffled;
  } cases[] = {{1, 24, 16, false}, {2, 24, 16, false}, {1, 24, 16, true}, {2, 24, 16, true}, {1, 72, 48, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dofs << " " << c.nx << (c.shuffled ? " shuffled" : ""));
    const int dofs = c.dofs;
    CMatrix direct, amg;
    {
      CSolverSettingsScope s(SolverKind::Sparse);
      CPlate p = Plate(dofs, c.nx, c.ny, c.shuffled);
      CSolveResult r = p.K->Solve(p.F, MatrixKind::SymmetricPositiveDefinite);
      ASSERT_TRUE(r.solved);
      direct = r.u;
    }
    {
      CSolverSettingsScope s(SolverKind::Amg);
      CPlate p = Plate(dofs, c.nx, c.ny, c.shuffled);
      CSolveResult r = p.K->Solve(p.F, MatrixKind::SymmetricPositiveDefinite);
      ASSERT_TRUE(r.solved) << LastSolveStats().iterations << " " << LastSolveStats().residual;
      const CSolveStats& stats = LastSolveStats();
      EXPECT_EQ(stats.method, "AMG");
      EXPECT_GT(stats.iterations, 0);
      EXPECT_LE(stats.residual, 1e-10);
      EXPECT_EQ(stats.choice, SolverChoice::AsSet);
      amg = r.u;
    }
    const double scale = LargestMagnitude(direct);
    for (int i = 0; i < direct.Count(); ++i) ASSERT_NEAR(amg.At(i), direct.At(i), 1e-8 * scale) << i;
  }
}

TEST(AmgSolver, AnUnconvergedSolveIsReportedWithoutASolution) {
  CSolverSettingsScope s(SolverKind::Amg, 1);
  CPlate p = Plate(1);
  CSolveResult r = p.K->Solve(p.F, MatrixKind::SymmetricPositiveDefinite);
  EXPECT_FALSE(r.solved);
  EXPECT_TRUE(r.notConverged);
  EXPECT_TRUE(r.u.IsEmpty());
  EXPECT_EQ(LastSolveStats().iterations, 1);
  EXPECT_GT(LastSolveStats().residual, 1e-10);
}

TEST(AmgSolver, AZeroRightHandSideGivesZeroWithoutIterations) {
  CSolverSettingsScope s(SolverKind::Amg);
  CPlate p = Plate(2, 6, 4);
  p.F.Zero();
  CSolveResult r = p.K->Solve(p.F, MatrixKind::SymmetricPositiveDefinite);
  ASSERT_TRUE(r.solved);
  EXPECT_EQ(LastSolveStats().iterations, 0);
  for (int i = 0; i < r.u.Count(); ++i) ASSERT_EQ(r.u.At(i), 0.0) << i;
}

TEST(AmgSolver, HypresErrorIsReportedWithItsWordsAndNothingReachesStandardOutput) {
  CSolverSettingsScope s(SolverKind::Amg);
  // Finite, but the squares of its norm overflow: hypre flags infinities.
  CPlate p = Plate(1, 6, 4);
  for (int i = 0; i < p.F.Count(); ++i) p.F.At(i) = 1e160 * (1 + i % 3);
  testing::internal::CaptureStdout();
  const CSolveResult r = p.K->Solve(p.F, MatrixKind::SymmetricPositiveDefinite);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_FALSE(r.solved);
  EXPECT_TRUE(r.u.IsEmpty());
  EXPECT_EQ(r.fault, SolveFault::LibraryError);
  EXPECT_NE(r.libraryText.find("INFs and/or NaNs detected in input"), std::string::npos) << r.libraryText;
  // The flag was cleared: the next solve is not blamed for it.
  CPlate healthy = Plate(1, 6, 4);
  EXPECT_TRUE(healthy.K->Solve(healthy.F, MatrixKind::SymmetricPositiveDefinite).solved);
}

TEST(AmgSolver, MpiStartsWhateverStandsWhereTheSessionFoldersUsedToBeShared) {
  // Open MPI's programs of one process shared the folder TMPDIR/ompi.HOST.UID
  // for their session files: where another one had just removed it, or
  // anything else stood in its way, the start aborted the process. Here a
  // file stands in its way, and a zero right-hand side solved in a program
  // of its own must still start MPI.
  CTempFolder folder;
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  const std::string shortHost = std::string(host).substr(0, std::string(host).find('.'));
  WriteFileBytes(folder.Path("ompi." + shortHost + "." + std::to_string(getuid())), "in the way");
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const CCommandResult run = RunCommand("TMPDIR=" + folder.Root() + " " + self +
                                        " --gtest_filter=AmgSolver.AZeroRightHandSideGivesZeroWithoutIterations");
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  // Its own session folder went with it.
  size_t left = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Root())) left += entry.path().filename().string().rfind("velk-mpi-", 0) == 0;
  EXPECT_EQ(left, 0u);
}

TEST(AmgSolver, ANonPositiveDiagonalGoesToTheDirectLU) {
  // Symmetric but indefinite: one diagonal entry negative.
  CSolverSettingsScope s(SolverKind::Amg);
  CPlate p = Plate(1, 4, 3);
  p.K->Add(5, 5, -20.0);
  CSolveResult r = p.K->Solve(p.F, MatrixKind::SymmetricPositiveDefinite);
  EXPECT_TRUE(r.solved);
  EXPECT_EQ(LastSolveStats().method, "UMFPACK");
}

TEST(AmgSolver, TheAutomaticChoiceTakesAmgWhenTheFactorDoesNotFit) {
  struct Case {
    double memoryLimit;
    const char* method;
    SolverChoice choice;
  } cases[] = {
      {0, "CHOLMOD", SolverChoice::AsSet},            // what the machine has: a small factor fits
      {1000, "AMG", SolverChoice::AmgForMemory},     // a kilobyte holds no factor of 2000 unknowns
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    CSolverSettingsScope s(SolverKind::Automatic, 1000, c.memoryLimit);
    CPlate p = Plate(2);
    CSolveResult r = p.K->Solve(p.F, MatrixKind::SymmetricPositiveDefinite);
    ASSERT_TRUE(r.solved);
    const CSolveStats& stats = LastSolveStats();
    EXPECT_EQ(stats.method, c.method);
    EXPECT_EQ(stats.choice, c.choice);
    EXPECT_GT(stats.factorBytes, 8.0 * p.K->Size()) << "the factor holds at least the diagonal";
  }
  {
    // The user's explicit choice of the direct solver wins.
    CSolverSettingsScope s(SolverKind::Sparse, 1000, 1000);
    CPlate p = Plate(2);
    ASSERT_TRUE(p.K->Solve(p.F, MatrixKind::SymmetricPositiveDefinite).solved);
    EXPECT_EQ(LastSolveStats().method, "CHOLMOD");
  }
}

TEST(AmgSolver, SizeAndMemoryRulesOfTheAutomaticChoice) {
  for (int dofs : {1, 2}) {
    const int from = AmgFasterFrom(dofs);
    EXPECT_FALSE(AmgFasterThanDirect(from - dofs, dofs));
    EXPECT_TRUE(AmgFasterThanDirect(from, dofs));
  }
  EXPECT_TRUE(FactorFits(1e9, 2e9));
  EXPECT_FALSE(FactorFits(1e9, 1.1e9)) << "the factor needs room for the rest of the work";
}

TEST(AmgSolver, RowBlocksHoldWholeNodesAndEveryRowOnce) {
  struct Case {
    int rows, dofs, processes;
  } cases[] = {{10, 1, 3}, {14, 2, 3}, {4, 2, 4}, {2000000, 2, 7}};
  for (const Case& c : cases) {
    const std::vector<int> b = RowBlocks(c.rows, c.dofs, c.processes);
    ASSERT_EQ(static_cast<int>(b.size()), c.processes + 1);
    EXPECT_EQ(b.front(), 0);
    EXPECT_EQ(b.back(), c.rows);
    for (int r = 0; r < c.processes; ++r) {
      EXPECT_LE(b[r], b[r + 1]);
      EXPECT_EQ(b[r] % c.dofs, 0);
      EXPECT_LE(b[r + 1] - b[r], (c.rows / c.dofs / c.processes + 1) * c.dofs) << "balanced";
    }
  }
}
