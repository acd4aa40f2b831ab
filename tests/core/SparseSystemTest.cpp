/*
 * Holds the sparse system matrix to the dense one: both are assembled from the same element
 * matrices and must then agree through elimination of prescribed values, accumulation and solving.
 * Matrix entries are compared with exact equality, which asks both forms to round alike, while
 * solutions are compared within a tolerance because the two solvers work differently. Further
 * tests cover the coupling pattern, indefinite and singular systems, and assembly on threads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "DenseSystem.h"
#include "MeshGenerator.h"
#include "SparseSystem.h"

namespace {

// Both forms of one global matrix, assembled from the same random symmetric
// element matrices on a rectangle mesh; the diagonal is made dominant so the
// matrix is positive definite.
struct Pair {
  std::unique_ptr<CDenseSystem> dense;
  std::unique_ptr<CSparseSystem> sparse;
};

// The same seed gives the same matrices, so a system can be built again after a solve. The mesh
// must have three-node elements with node numbers from 1.
Pair Assemble(const CImportedMesh& mesh, int dofs, unsigned seed, double diagonal) {
  const int n = static_cast<int>(mesh.nodes.size());
  Pair p;
  p.dense = std::make_unique<CDenseSystem>(n * dofs);
  p.sparse = std::make_unique<CSparseSystem>(
      std::make_shared<CSparsePattern>(CSparsePattern::FromElements(n, dofs, mesh.elements)));
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  const int size = 3 * dofs;
  for (const auto& e : mesh.elements) {
    CMatrix k(size, size);
    // Drawing the lower triangle and mirroring it keeps k exactly symmetric. With 2 dofs a row has
    // five other entries of size 1 at most, so a diagonal of 8, at least 7 after the random part,
    // dominates; 0.5 does not.
    for (int a = 0; a < size; ++a)
      for (int b = 0; b <= a; ++b) k.At(a, b) = k.At(b, a) = value(random) + (a == b ? diagonal : 0.0);
    // Node numbers start at 1 and dofs at 0: node 3 with 2 dofs maps to 4 and 5.
    std::vector<int> map;
    for (int c = 0; c < 3; ++c)
      for (int d = 0; d < dofs; ++d) map.push_back((e[c] - 1) * dofs + d);
    p.dense->AddElement(map.data(), size, k);
    p.sparse->AddElement(map.data(), size, k);
  }
  return p;
}

void ExpectSameEntries(CDenseSystem& dense, CSparseSystem& sparse) {
  const int n = dense.Size();
  // Pairs outside the sparse pattern are compared too, so sparse.At has to give 0 there.
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) ASSERT_EQ(dense.At(r, c), sparse.At(r, c)) << r << "," << c;
}

}  // namespace

TEST(SparseSystem, PatternHasEveryCouplingAndDiagonal) {
  CImportedMesh mesh = RectangleMesh(2, 1, 2, 1);  // 6 nodes, 4 triangles
  mesh.nodes.push_back({5, 5});                     // a node no element uses
  CSparsePattern p = CSparsePattern::FromElements(7, 2, mesh.elements);
  EXPECT_EQ(p.size, 14);
  for (int i = 0; i < 14; ++i) EXPECT_GE(p.Find(i, i), 0);
  // With 2 dofs, nodes 1, 2 and 3 start at 0, 2 and 4.
  EXPECT_GE(p.Find(0, 2), 0) << "nodes 1 and 2 share an element";
  EXPECT_LT(p.Find(0, 4), 0) << "nodes 1 and 3 share none";
  EXPECT_EQ(p.colStart[13] - p.colStart[12], 2) << "the lone node couples only with itself";
}

TEST(SparseSystem, AssemblyAndEliminationMatchTheDenseFormBitForBit) {
  for (int dofs : {1, 2}) {
    CImportedMesh mesh = RectangleMesh(5, 4, 1.0, 1.0);
    Pair p = Assemble(mesh, dofs, 7 + dofs, 8.0);
    ExpectSameEntries(*p.dense, *p.sparse);

    const int n = p.dense->Size();
    // Elimination works on the right side too, so each form gets its own copy.
    CMatrix u(n), Fd(n), Fs(n);
    std::vector<int> flags(n, 0);
    for (int i = 0; i < n; ++i) Fd.At(i) = Fs.At(i) = std::sin(i + 1.0);
    for (int i : {0, 3, 7, n - 1}) {
      // Flags 1 and 2 both mark a prescribed entry: 7 carries the 2 and must still come back as
      // 0.25 * 7 = 1.75.
      flags[i] = i == 7 ? 2 : 1;
      u.At(i) = 0.25 * i;
    }
    p.dense->EliminatePrescribed(u, Fd, flags);
    p.sparse->EliminatePrescribed(u, Fs, flags);
    ExpectSameEntries(*p.dense, *p.sparse);
    for (int i = 0; i < n; ++i) ASSERT_EQ(Fd.At(i), Fs.At(i)) << i;

    CSolveResult rd = p.dense->Solve(Fd, MatrixKind::SymmetricPositiveDefinite);
    CSolveResult rs = p.sparse->Solve(Fs, MatrixKind::SymmetricPositiveDefinite);
    ASSERT_TRUE(rd.solved);
    ASSERT_TRUE(rs.solved);
    for (int i = 0; i < n; ++i) EXPECT_NEAR(rd.u.At(i), rs.u.At(i), 1e-12 * (1 + std::fabs(rd.u.At(i))));
    for (int i : {0, 3, 7, n - 1}) EXPECT_EQ(rs.u.At(i), u.At(i)) << "prescribed values come back exactly";
  }
}

TEST(SparseSystem, AccumulateAddsAndSubtractsEntryByEntry) {
  CImportedMesh mesh = RectangleMesh(2, 2, 1.0, 1.0);
  Pair a = Assemble(mesh, 1, 1, 0.0), b = Assemble(mesh, 1, 2, 0.0);
  a.dense->Accumulate(*b.dense, -1.0);
  a.sparse->Accumulate(*b.sparse, -1.0);
  ExpectSameEntries(*a.dense, *a.sparse);
}

TEST(SparseSystem, IndefiniteSystemsAreSolvedAfterAFailedCholesky) {
  CImportedMesh mesh = RectangleMesh(4, 4, 1.0, 1.0);
  Pair p = Assemble(mesh, 1, 3, 0.5);  // not diagonally dominant: indefinite
  const int n = p.dense->Size();
  CMatrix F(n);
  for (int i = 0; i < n; ++i) F.At(i) = 1.0 + i % 3;
  CSolveResult rd = p.dense->Solve(F, MatrixKind::SymmetricPositiveDefinite);
  for (MatrixKind kind : {MatrixKind::SymmetricPositiveDefinite, MatrixKind::SymmetricIndefinite}) {
    // Assembled afresh for each kind, with the seed of p, so that both start from the same entries
    // whatever a solve leaves behind.
    Pair q = Assemble(mesh, 1, 3, 0.5);
    CSolveResult rs = q.sparse->Solve(F, kind);
    ASSERT_TRUE(rs.solved);
    EXPECT_EQ(LastSolveStats().method, "UMFPACK");
    if (rd.solved) {
      for (int i = 0; i < n; ++i) EXPECT_NEAR(rd.u.At(i), rs.u.At(i), 1e-8 * (1 + std::fabs(rd.u.At(i))));
    }
  }
}

TEST(SparseSystem, SingularSystemsAreReportedByBothSolvers) {
  // A Laplace matrix without any prescribed value: constant vectors are in
  // its null space.
  CImportedMesh mesh = RectangleMesh(6, 3, 2.0, 1.0);
  const int n = static_cast<int>(mesh.nodes.size());
  auto build = [&](CSystemMatrix& K) {
    for (const auto& e : mesh.elements) {
      CMatrix k(3, 3);
      for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) k.At(a, b) = a == b ? 2.0 : -1.0;
      int map[3] = {e[0] - 1, e[1] - 1, e[2] - 1};
      K.AddElement(map, 3, k);
    }
  };
  CMatrix F(n);
  // The load sums to zero, so solutions do exist, though not a unique one; the refusal has to come
  // from the matrix and not from the load.
  F.At(0) = 1;
  F.At(n - 1) = -1;
  for (MatrixKind kind : {MatrixKind::SymmetricPositiveDefinite, MatrixKind::SymmetricIndefinite}) {
    CDenseSystem dense(n);
    build(dense);
    EXPECT_FALSE(dense.Solve(F, kind).solved);
    CSparseSystem sparse(std::make_shared<CSparsePattern>(CSparsePattern::FromElements(n, 1, mesh.elements)));
    build(sparse);
    CSolveResult r = sparse.Solve(F, kind);
    EXPECT_FALSE(r.solved);
    EXPECT_TRUE(r.u.IsEmpty());
  }
}

TEST(SparseSystem, ElementsMadeOnThreadsAddUpAsOneByOneBitForBit) {
  // 45000 elements: two blocks of the threaded assembly. Every element's
  // matrix holds values of different magnitudes, so that another order of
  // the additions would change the sums' last bits.
  const CImportedMesh mesh = RectangleMesh(150, 150, 1.0, 1.0);
  const int n = static_cast<int>(mesh.nodes.size());
  auto pattern = std::make_shared<CSparsePattern>(CSparsePattern::FromElements(n, 1, mesh.elements));
  auto matrixOf = [](int i, CMatrix& k) {
    k.Resize(3, 3);
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) k.At(a, b) = std::sin(i + 3.0 * a + b) * std::pow(10.0, (i + a) % 9 - 4);
  };
  // Sharing the pattern makes index k of Values() mean the same entry in both.
  CSparseSystem one(pattern), blocks(pattern);
  CMatrix k;
  for (int i = 0; i < static_cast<int>(mesh.elements.size()); ++i) {
    int dofs[3];
    for (int c = 0; c < 3; ++c) dofs[c] = mesh.elements[i][c] - 1;
    matrixOf(i, k);
    one.AddElement(dofs, 3, k);
  }
  // The callback may run on several threads at once, so it writes only to the dofs and e it is
  // given and leaves the outer k alone.
  blocks.AddElements(static_cast<int>(mesh.elements.size()), 3, [&](int i, int* dofs, CMatrix& e) {
    for (int c = 0; c < 3; ++c) dofs[c] = mesh.elements[i][c] - 1;
    matrixOf(i, e);
  });
  ASSERT_EQ(one.Values().size(), blocks.Values().size());
  for (size_t k = 0; k < one.Values().size(); ++k) ASSERT_EQ(one.Values()[k], blocks.Values()[k]) << k;
}
