#include <gtest/gtest.h>

#include <cmath>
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

TEST(LineEdgeIndex, AMeshFinerThanAThousandthOfTheLineFindsOnlyTheEdgesOnIt) {
  // 2000 cells along a side of length 1 and rows 0.0005 apart, turned by 30
  // degrees: the second row of nodes lies inside the line's own tolerance
  // band (a thousandth of its length across it, within its bounding box).
  CImportedMesh mesh = RectangleMesh(2000, 4, 1.0, 0.002);
  mesh.outline = {{0, 0}, {1, 0}, {1, 0.002}, {0, 0.002}, {0, 0}};
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  auto turn = [&](std::array<double, 2>& p) { p = {c * p[0] - s * p[1], s * p[0] + c * p[1]}; };
  for (auto& p : mesh.nodes) turn(p);
  for (auto& p : mesh.outline) turn(p);
  auto a = FlowModel(mesh);
  CLineEdgeIndex index(*a);
  std::vector<CLineEdge> fast, full;
  index.EdgesOnLine(0, fast);
  CLineEdgeIndex::EdgesOnLineByFullScan(*a, 0, full);
  ASSERT_EQ(fast.size(), 2000u);
  ASSERT_EQ(full.size(), 2000u);
  double length = 0;
  for (size_t k = 0; k < fast.size(); ++k) {
    EXPECT_EQ(fast[k].element, full[k].element);
    EXPECT_EQ(fast[k].side, full[k].side);
    const CElement& e = a->Element(fast[k].element);
    for (const CNode* n : {e.Node(fast[k].first()), e.Node(fast[k].second())})
      EXPECT_NEAR(a->Line(0).DistanceAcross(n->X(), n->Y()), 0.0, 1e-12) << "edge " << k;
    length += fast[k].Length(e);
  }
  EXPECT_NEAR(length, 1.0, 1e-9);
}
