// The two-phase sparse LU: one analysis for many value sets, on several
// threads, with the solvers' work memory reused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <thread>

#include <suitesparse/SuiteSparse_config.h>

#include "MeshGenerator.h"
#include "SolverMemoryReuse.h"
#include "SparseLU.h"
#include "SparseSystem.h"

namespace {

// A symmetric indefinite matrix on a mesh pattern: a Laplacian minus
// shift times a mass-like diagonal.
std::vector<double> Values(const CSparsePattern& p, double shift) {
  std::vector<double> v(p.NonZeros());
  for (int c = 0; c < p.size; ++c)
    for (int k = p.colStart[c]; k < p.colStart[c + 1]; ++k) {
      const int r = p.rowIndex[k];
      v[k] = r == c ? 6.0 - shift : -1.0 + 0.01 * std::sin(r + c);
    }
  return v;
}

}  // namespace

TEST(SparseLU, OneAnalysisServesManyValueSetsAsFreshSolvesDo) {
  const CImportedMesh mesh = RectangleMesh(12, 9, 1.0, 1.0);
  const CSparsePattern p = CSparsePattern::FromElements(static_cast<int>(mesh.nodes.size()), 1, mesh.elements);
  CMatrix F(p.size);
  for (int i = 0; i < p.size; ++i) F.At(i) = std::cos(0.3 * i);
  CSparseLU lu(p);
  ASSERT_TRUE(lu.Analyse());

  const double shifts[] = {0.5, 3.1, 7.7, 11.0};
  std::vector<CMatrix> fresh;
  for (double shift : shifts) {
    CMatrix x, y;
    CSolveStats stats;
    ASSERT_TRUE(lu.FactoriseAndSolve(Values(p, shift), F, x, stats));
    EXPECT_GT(stats.memory, 0);
    ASSERT_TRUE(SolveByLU(p, Values(p, shift), F, y));
    for (int i = 0; i < p.size; ++i) ASSERT_EQ(x.At(i), y.At(i)) << "shift " << shift << " entry " << i;
    fresh.push_back(y);
  }

  // The same on four threads at once, with the work memory reused; a block
  // the solvers' functions allocated before is freed under the reuse.
  void* before = SuiteSparse_config.malloc_func(1 << 20);
  {
    CSolverMemoryReuse reuse;
    SuiteSparse_config.free_func(before);
    std::vector<CMatrix> results(4 * 3);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
      threads.emplace_back([&, t] {
        for (int round = 0; round < 3; ++round) {
          CSolveStats stats;
          lu.FactoriseAndSolve(Values(p, shifts[t]), F, results[t * 3 + round], stats);
        }
      });
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < 4; ++t)
      for (int round = 0; round < 3; ++round)
        for (int i = 0; i < p.size; ++i) ASSERT_EQ(results[t * 3 + round].At(i), fresh[t].At(i));
  }
  EXPECT_EQ(SuiteSparse_config.malloc_func, &std::malloc) << "the functions are restored";
}

TEST(SparseLU, SingularMatrixIsReported) {
  const CImportedMesh mesh = RectangleMesh(4, 4, 1.0, 1.0);
  const CSparsePattern p = CSparsePattern::FromElements(static_cast<int>(mesh.nodes.size()), 1, mesh.elements);
  std::vector<double> v(p.NonZeros(), 0.0);  // a zero matrix
  CSparseLU lu(p);
  ASSERT_TRUE(lu.Analyse());
  CMatrix F(p.size), x;
  F.At(0) = 1;
  CSolveStats stats;
  EXPECT_FALSE(lu.FactoriseAndSolve(v, F, x, stats));
  CSparseLU unanalysed(p);
  EXPECT_FALSE(unanalysed.FactoriseAndSolve(Values(p, 0.5), F, x, stats));
}
