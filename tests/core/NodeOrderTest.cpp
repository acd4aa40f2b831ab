// The banded order in which the multigrid solver holds a scattered mesh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "MeshGenerator.h"
#include "NodeOrder.h"
#include "TestModels.h"

namespace {

CSparsePattern PatternOf(const CImportedMesh& mesh, int dofs, int extraNodes = 0) {
  return CSparsePattern::FromElements(static_cast<int>(mesh.nodes.size()) + extraNodes, dofs, mesh.elements);
}

// The largest distance in the order between two nodes of one element.
int Bandwidth(const CImportedMesh& mesh, const std::vector<int>& order) {
  std::vector<int> position(order.size());
  for (size_t k = 0; k < order.size(); ++k) position[order[k]] = static_cast<int>(k);
  int width = 0;
  for (const auto& e : mesh.elements)
    for (int a : e)
      for (int b : e) width = std::max(width, std::abs(position[a - 1] - position[b - 1]));
  return width;
}

}  // namespace

TEST(NodeOrder, OnlyAScatteredNumberingCountsAsScattered) {
  const CImportedMesh rows = RectangleMesh(60, 40, 3.0, 2.0);
  for (int dofs : {1, 2}) {
    SCOPED_TRACE(dofs);
    EXPECT_FALSE(NodeOrderIsScattered(PatternOf(rows, dofs)));
    EXPECT_TRUE(NodeOrderIsScattered(PatternOf(ShuffledNodes(rows), dofs)));
  }
}

TEST(NodeOrder, TheBandedOrderPlacesEveryNodeOnceAndKeepsElementsClose) {
  // Two separate rectangles, shuffled together, and two nodes of no element.
  CImportedMesh mesh = RectangleMesh(30, 20, 3.0, 2.0);
  const CImportedMesh second = RectangleMesh(10, 10, 1.0, 1.0);
  const int offset = static_cast<int>(mesh.nodes.size());
  for (const auto& xy : second.nodes) mesh.nodes.push_back({xy[0] + 5.0, xy[1]});
  for (auto e : second.elements) {
    for (int& n : e) n += offset;
    mesh.elements.push_back(e);
  }
  mesh = ShuffledNodes(mesh, 7);
  for (int dofs : {1, 2}) {
    SCOPED_TRACE(dofs);
    const std::vector<int> order = BandedNodeOrder(PatternOf(mesh, dofs, 2));
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(static_cast<int>(sorted.size()), offset + static_cast<int>(second.nodes.size()) + 2);
    for (size_t k = 0; k < sorted.size(); ++k) ASSERT_EQ(sorted[k], static_cast<int>(k));
    // About one front of the search (the short side, 21 nodes) apart, where
    // the shuffled numbering had elements across the whole mesh.
    EXPECT_LE(Bandwidth(mesh, order), 2 * 21);
  }
}
