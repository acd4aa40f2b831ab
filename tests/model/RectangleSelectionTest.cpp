// Selecting the entities of a category inside a region.
#include <gtest/gtest.h>

#include "AnalysisFlow.h"
#include "MeshGenerator.h"
#include "RectangleSelection.h"
#include "TestModels.h"

TEST(RectangleSelection, EachCategoryByItsPointsReplacingAddingRemoving) {
  // A 2 x 1 rectangle of two cells; the region holds the left cell.
  auto a = FlowModel(RectangleMesh(2, 1, 2.0, 1.0));
  const int bc = a->AddVelocityPotentialBC(1, 0, CMatrix::Point(1, 0));
  AttachToLines(*a, bc, [](double x, double) { return x == 0.0; });
  // The bound includes x = 1, so the column of nodes between the two cells counts as inside.
  const RegionTest left = [](double x, double, double) { return x <= 1.0; };
  // Takes a function that returns entity i, so the same loop serves nodes, elements and lines.
  auto count = [](auto begin, int n) {
    int s = 0;
    for (int i = 0; i < n; ++i) s += begin(i).m_selected;
    return s;
  };
  auto nodes = [&] { return count([&](int i) -> CEntity& { return a->Node(i); }, a->NodeCount()); };
  auto elements = [&] { return count([&](int i) -> CEntity& { return a->Element(i); }, a->ElementCount()); };
  auto lines = [&] { return count([&](int i) -> CEntity& { return a->Line(i); }, a->LineCount()); };

  // The columns at x = 0 and x = 1 have two nodes each. Category 1 is nodes, 2 elements, 3 lines,
  // 4 conditions and 10 everything.
  EXPECT_EQ(SelectInRegion(*a, 1, left, SelectionChange::Replace), 4);
  EXPECT_EQ(nodes(), 4);
  EXPECT_EQ(elements() + lines(), 0) << "only the category";
  EXPECT_EQ(SelectInRegion(*a, 2, left, SelectionChange::Add), 2) << "the left cell's two triangles";
  EXPECT_EQ(elements(), 2);
  EXPECT_EQ(nodes(), 4) << "Add keeps the other categories";
  EXPECT_EQ(SelectInRegion(*a, 3, left, SelectionChange::Replace), 3) << "left side, lower and upper left lines";
  EXPECT_EQ(SelectInRegion(*a, 1, [](double x, double, double) { return x == 0.0; }, SelectionChange::Remove), 2);
  // Two of the four nodes remain, which also shows that replacing the lines before did not clear
  // the nodes.
  EXPECT_EQ(nodes(), 2);
  EXPECT_EQ(SelectInRegion(*a, 2, [](double, double, double) { return false; }, SelectionChange::Replace), 0);
  EXPECT_EQ(elements(), 0) << "an empty region replaces the selection by nothing";

  // A condition by a line that carries it.
  EXPECT_EQ(SelectInRegion(*a, 4, left, SelectionChange::Replace), 1);
  EXPECT_EQ(a->FindBC(bc)->m_selected, 1);
  // The line carrying the condition lies at x = 0, outside this region, so Replace clears the
  // condition.
  EXPECT_EQ(SelectInRegion(*a, 4, [](double x, double, double) { return x >= 1.0; }, SelectionChange::Replace), 0);
  EXPECT_EQ(a->FindBC(bc)->m_selected, 0);

  // Everything, but not what is hidden.
  a->Element(0).m_visible = 0;
  // 6 nodes, 3 of the 4 triangles, 6 lines and the one condition make 16.
  EXPECT_EQ(SelectInRegion(*a, 10, [](double, double, double) { return true; }, SelectionChange::Replace),
            a->NodeCount() + a->ElementCount() - 1 + a->LineCount() + 1);
  EXPECT_EQ(a->Element(0).m_selected, 0);
}
