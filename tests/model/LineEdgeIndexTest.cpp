#include <gtest/gtest.h>

#include <random>

#include "LineEdgeIndex.h"
#include "MeshGenerator.h"
#include "TestModels.h"

namespace {

// The index must give exactly the full scan's edges for every line.
void ExpectSameAsFullScan(CAnalysis& a) {
  CLineEdgeIndex index(a);
  std::vector<CLineEdge> fast, full;
  int found = 0;
  for (int l = 0; l < a.LineCount(); ++l) {
    index.EdgesOnLine(l, fast);
    CLineEdgeIndex::EdgesOnLineByFullScan(a, l, full);
    ASSERT_EQ(fast.size(), full.size()) << "line " << l;
    for (size_t k = 0; k < fast.size(); ++k) {
      EXPECT_EQ(fast[k].element, full[k].element) << "line " << l;
      EXPECT_EQ(fast[k].side, full[k].side) << "line " << l;
    }
    found += static_cast<int>(full.size());
  }
  EXPECT_GT(found, 0);
}

}  // namespace

TEST(LineEdgeIndex, SameEdgesAsTheFullScanOnTheOutline) {
  auto a = FlowModel(ChannelMesh(8.0, 2.0, 0.5, 8, 6));
  ExpectSameAsFullScan(*a);
}

TEST(LineEdgeIndex, SameEdgesAsTheFullScanOnManyKindsOfLines) {
  CImportedMesh mesh = RectangleMesh(40, 20, 4.0, 2.0);
  // Degenerate and repeated elements find their edges as the scan does.
  mesh.elements.push_back({1, 2, 3});
  mesh.elements.push_back({1, 1, 2});
  std::vector<std::array<double, 2>> points;
  auto segment = [&](double xs, double ys, double xe, double ye) {
    points.push_back({xs, ys});
    points.push_back({xe, ye});
    points.push_back({xs, ys});  // close the contour so the next line starts anew
  };
  segment(0, 0, 4, 0);          // the whole bottom: 40 edges
  segment(0, 0, 4, 2);          // the long diagonal, through grid points
  segment(2, 0, 2, 2);          // an inner vertical line
  segment(0, 1, 4, 1);          // an inner horizontal line: edges of two elements
  segment(0.3, 0.3, 0.3, 0.3);  // no length
  segment(10, 10, 12, 12);      // outside the mesh
  segment(0, 0, 4.0000001, 2);  // slightly slanted: the tolerance decides
  std::mt19937 random(5);
  std::uniform_int_distribution<int> ix(0, 40), iy(0, 20);
  for (int k = 0; k < 300; ++k) {
    const double x = ix(random) * 0.1, y = iy(random) * 0.1;
    switch (k % 3) {
      case 0: segment(x, y, x + 0.1 * (1 + k % 7), y); break;
      case 1: segment(x, y, x, y + 0.1 * (1 + k % 5)); break;
      default: segment(x, y, x + 0.1, y + 0.1); break;
    }
  }
  mesh.outline = points;
  auto a = FlowModel(mesh);
  ExpectSameAsFullScan(*a);
}

TEST(LineEdgeIndex, LinesFarLongerThanTheMeshKeepEveryCountInRange) {
  // Lines reaching -1e13 or 1e15 (within what a file may hold) and lines
  // between such far points: the band and the walk along them are far
  // beyond any int, and the index still gives what the scan gives.
  CImportedMesh mesh = RectangleMesh(8, 4, 2.0, 1.0);
  mesh.outline = {{0, 0},     {-1e13, 0}, {0, 0},    {2, 1},   {2, 1e15}, {2, 1},  {0, 0},
                  {1e15, 0},  {0, 0},     {-1e15, -1e15}, {1e15, 1e15}, {-1e15, -1e15}, {0, 0}, {2, 0}};
  auto a = FlowModel(mesh);
  ExpectSameAsFullScan(*a);
}
