#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "GmshMesh.h"
#include "GmshMessages.h"
#include "Messages.h"

namespace {

using Kind = CGmshArrays::CElementKind;

// A w x h rectangle of nx x ny cells, each cut into two triangles, nodes
// tagged 1.. row by row from the bottom left; `physical` names the side
// curves (bottom, right, top, left) by tag, 0 for none.
CGmshArrays Grid(int nx, int ny, double w, double h, std::array<int, 4> physical = {0, 0, 0, 0}) {
  CGmshArrays a;
  auto tag = [&](int i, int j) { return static_cast<std::size_t>(j * (nx + 1) + i + 1); };
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) {
      a.nodeTags.push_back(tag(i, j));
      a.coordinates.insert(a.coordinates.end(), {w * i / nx, h * j / ny, 0.0});
    }
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      a.triangles.insert(a.triangles.end(), {tag(i, j), tag(i + 1, j), tag(i + 1, j + 1)});
      a.triangles.insert(a.triangles.end(), {tag(i, j), tag(i + 1, j + 1), tag(i, j + 1)});
    }
  auto side = [&](int p, int i0, int j0, int di, int dj, int steps) {
    if (!p) return;
    for (int s = 0; s < steps; ++s) {
      a.curveLines.insert(a.curveLines.end(), {tag(i0 + s * di, j0 + s * dj), tag(i0 + (s + 1) * di, j0 + (s + 1) * dj)});
      a.curvePhysicals.push_back(p);
    }
  };
  side(physical[0], 0, 0, 1, 0, nx);
  side(physical[1], nx, 0, 0, 1, ny);
  side(physical[2], nx, ny, -1, 0, nx);
  side(physical[3], 0, ny, 0, -1, ny);
  a.kinds = {{"Triangle 3", 2, 1, 3, a.triangles.size() / 3}, {"Line 2", 1, 1, 2, a.curvePhysicals.size()}};
  return a;
}

std::vector<std::array<double, 2>> Points(std::initializer_list<std::array<double, 2>> p) { return p; }

}  // namespace

TEST(GmshMesh, RectangleSidesBecomeOneLineEachWithTheirPhysicalNames) {
  CGmshArrays a = Grid(4, 2, 2.0, 1.0, {1, 2, 1, 3});
  a.physicalNames = {{1, "wall"}, {2, "outlet"}};  // 3 has no name
  CImportedMesh mesh;
  ASSERT_EQ(BuildGmshMesh(a, mesh), "");
  EXPECT_EQ(mesh.nodes.size(), 15u);
  EXPECT_EQ(mesh.elements.size(), 16u);
  EXPECT_EQ(mesh.outline, Points({{0, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0}}));
  EXPECT_EQ(mesh.lineNames, (std::vector<std::string>{"wall", "outlet", "wall", "3"}));
}

TEST(GmshMesh, LinesBreakWhereThePhysicalCurveChangesAndEdgesOfNoCurveMerge) {
  // The bottom's first two edges are "left", the other two "right"; the
  // other sides lie on no physical curve.
  CGmshArrays a = Grid(4, 1, 4.0, 1.0);
  for (int s = 0; s < 4; ++s) {
    a.curveLines.insert(a.curveLines.end(), {static_cast<std::size_t>(s + 1), static_cast<std::size_t>(s + 2)});
    a.curvePhysicals.push_back(s < 2 ? 7 : 8);
  }
  a.physicalNames = {{7, "left"}, {8, "right"}};
  CImportedMesh mesh;
  ASSERT_EQ(BuildGmshMesh(a, mesh), "");
  EXPECT_EQ(mesh.outline, Points({{0, 0}, {2, 0}, {4, 0}, {4, 1}, {0, 1}, {0, 0}}));
  EXPECT_EQ(mesh.lineNames, (std::vector<std::string>{"left", "right", "", "", ""}));
}

TEST(GmshMesh, UnusedNodesAreDroppedAndNodesKeepTheOrderOfTheirTags) {
  // Tags 30, 10, 20 given out of order, 15 used by nothing (a point), 40 by
  // a line only.
  CGmshArrays a;
  a.nodeTags = {30, 15, 10, 40, 20};
  a.coordinates = {0, 1, 0, 9, 9, 0, 0, 0, 0, 5, 5, 0, 1, 0, 0};
  a.triangles = {10, 30, 20};  // clockwise: (0,0), (0,1), (1,0)
  a.kinds = {{"Triangle 3", 2, 1, 3, 1}, {"Point", 0, 1, 1, 1}, {"Line 2", 1, 1, 2, 1}};
  CImportedMesh mesh;
  ASSERT_EQ(BuildGmshMesh(a, mesh), "");
  EXPECT_EQ(mesh.nodes, Points({{0, 0}, {1, 0}, {0, 1}}));  // tags 10, 20, 30
  ASSERT_EQ(mesh.elements.size(), 1u);
  EXPECT_EQ(mesh.elements[0], (std::array<int, 3>{1, 3, 2}));  // as given; the analysis turns it
  EXPECT_EQ(mesh.outline.size(), 4u);
  EXPECT_EQ(mesh.lineNames.size(), 3u);
}

TEST(GmshMesh, AHoleIsASecondContourAfterAHiddenJump) {
  // A 3 x 3 grid of cells with the middle cell's two triangles left out.
  CGmshArrays a = Grid(3, 3, 3.0, 3.0);
  a.triangles.erase(a.triangles.begin() + 4 * 3 * 2, a.triangles.begin() + 5 * 3 * 2);  // cell (1, 1)
  a.kinds[0].count = a.triangles.size() / 3;
  CImportedMesh mesh;
  ASSERT_EQ(BuildGmshMesh(a, mesh), "");
  // Outer square: 5 points; the hole: 5 points; 9 lines of which the one
  // from the outer contour's end to the hole's start is the jump.
  ASSERT_EQ(mesh.outline.size(), 10u);
  EXPECT_EQ(mesh.outline[0], mesh.outline[4]);
  EXPECT_EQ(mesh.outline[5], mesh.outline[9]);
  for (int k = 5; k < 9; ++k) {
    EXPECT_GE(mesh.outline[k][0], 1.0);
    EXPECT_LE(mesh.outline[k][0], 2.0);
  }
  EXPECT_EQ(mesh.lineNames.size(), 9u);
}

TEST(GmshMesh, SquaresTouchingAtACornerGiveTwoContoursThatDoNotPassTheCornerTwice) {
  CGmshArrays a;
  a.nodeTags = {1, 2, 3, 4, 5, 6, 7};
  a.coordinates = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 2, 1, 0, 2, 2, 0, 1, 2, 0};
  a.triangles = {1, 2, 3, 1, 3, 4, 3, 5, 6, 3, 6, 7};
  a.kinds = {{"Triangle 3", 2, 1, 3, 4}};
  CImportedMesh mesh;
  ASSERT_EQ(BuildGmshMesh(a, mesh), "");
  ASSERT_EQ(mesh.outline.size(), 10u);
  // Each contour closes on its own start, and the shared corner (1, 1) is in
  // each once.
  for (int c = 0; c < 2; ++c) {
    EXPECT_EQ(mesh.outline[5 * c], mesh.outline[5 * c + 4]);
    int corner = 0;
    for (int k = 0; k < 4; ++k) corner += mesh.outline[5 * c + k] == std::array<double, 2>{1, 1};
    EXPECT_EQ(corner, 1) << "contour " << c;
  }
}

TEST(GmshMesh, RefusesWhatIsNoPlanarFirstOrderTriangleMesh) {
  const CGmshArrays good = Grid(1, 1, 1, 1);
  struct Case {
    const char* what;
    std::function<void(CGmshArrays&)> change;
    std::string message;
  } cases[] = {
      {"quadrilaterals", [](CGmshArrays& a) { a.kinds.push_back({"Quadrilateral 4", 2, 1, 4, 5}); },
       "ﾒｯｼｭの要素: Triangle 3: 2, Quadrilateral 4: 5"},
      {"tetrahedra", [](CGmshArrays& a) { a.kinds.push_back({"Tetrahedron 4", 3, 1, 4, 1}); }, "Tetrahedron 4: 1"},
      {"second order",
       [](CGmshArrays& a) {
         a.kinds = {{"Triangle 6", 2, 2, 6, 2}, {"Line 3", 1, 2, 3, 4}};
       },
       "2次要素"},
      {"lines only",
       [](CGmshArrays& a) {
         a.triangles.clear();
         a.kinds = {{"Line 2", 1, 1, 2, 4}, {"Point", 0, 1, 1, 4}};
       },
       "三角形要素がありません。\r\nﾒｯｼｭの要素: Line 2: 4, Point: 4"},
      {"empty", [](CGmshArrays& a) { a = {}; }, "三角形要素がありません。\r\nﾒｯｼｭの要素: なし"},
      {"out of plane", [](CGmshArrays& a) { a.coordinates[2] = 0.5; }, msg::kGmshNotPlanar},
      {"coordinates short", [](CGmshArrays& a) { a.coordinates.pop_back(); }, msg::kWrongFormat},
      {"unknown node", [](CGmshArrays& a) { a.triangles[0] = 99; }, msg::kWrongFormat},
      {"tag twice", [](CGmshArrays& a) { a.nodeTags[1] = 1; }, msg::kWrongFormat},
      {"repeated corner", [](CGmshArrays& a) { a.triangles[1] = a.triangles[0]; }, msg::kWrongFormat},
      {"not finite", [](CGmshArrays& a) { a.coordinates[0] = std::nan(""); }, "1番目の節点の座標値(nan , "},
      {"beyond the coordinate limit", [](CGmshArrays& a) { a.coordinates[4] = -2e15; }, "2番目の節点の座標値("},
      // The last node's height: the nodes before it must not stay behind.
      {"height not finite", [](CGmshArrays& a) { a.coordinates.back() = INFINITY; }, msg::kWrongFormat},
      {"a surface for some triangles only", [](CGmshArrays& a) { a.trianglePhysicals = {1}; }, msg::kWrongFormat},
  };
  for (const auto& c : cases) {
    CGmshArrays a = good;
    c.change(a);
    CImportedMesh mesh;
    const std::string message = BuildGmshMesh(a, mesh);
    EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    EXPECT_TRUE(mesh.nodes.empty() && mesh.elements.empty() && mesh.outline.empty() && mesh.elementGroups.empty())
        << c.what;
  }
}

TEST(GmshMesh, NearlyStraightEdgesMergeButARealBendBreaksTheLine) {
  // A triangle fan whose bottom runs (0,0) (1,bend) (2,0), the top bending
  // at (1, 1.05). A bend of rounding size is straight; one of 1e-4 (a
  // chamfer, a slightly tilted side) is small but real and stays a corner,
  // on a curve of no physical group and inside one physical curve alike.
  const struct {
    double bend;
    bool onPhysicalCurve;
    bool corner;
  } cases[] = {{1e-12, false, false}, {-1e-12, true, false}, {1e-4, false, true},
               {-1e-4, false, true},  {1e-4, true, true},    {1e-5, true, true}};
  for (const auto& c : cases) {
    CGmshArrays a;
    a.nodeTags = {1, 2, 3, 4, 5};
    a.coordinates = {0, 0, 0, 1, c.bend, 0, 2, 0, 0, 2, 1, 0, 1, 1.05, 0};
    a.triangles = {1, 2, 5, 2, 3, 4, 2, 4, 5};
    a.kinds = {{"Triangle 3", 2, 1, 3, 3}};
    if (c.onPhysicalCurve) {
      a.curveLines = {1, 2, 2, 3};
      a.curvePhysicals = {7, 7};
      a.kinds.push_back({"Line 2", 1, 1, 2, 2});
    }
    CImportedMesh mesh;
    ASSERT_EQ(BuildGmshMesh(a, mesh), "") << c.bend;
    if (c.corner)
      EXPECT_EQ(mesh.outline, Points({{0, 0}, {1, c.bend}, {2, 0}, {2, 1}, {1, 1.05}, {0, 0}})) << c.bend;
    else
      EXPECT_EQ(mesh.outline, Points({{0, 0}, {2, 0}, {2, 1}, {1, 1.05}, {0, 0}})) << c.bend;
  }
}

TEST(GmshMesh, PhysicalSurfacesBecomeElementGroupsNamedAsInGmsh) {
  // Three cells side by side: the left one on surface 4 "steel", the middle
  // one on the unnamed surface 2, the right one on 4 again; the groups come
  // in the order of their tags, the unnamed one named by its tag.
  CGmshArrays a = Grid(3, 1, 3.0, 1.0);
  a.trianglePhysicals = {4, 4, 2, 2, 4, 4};
  a.surfaceNames = {{4, "steel"}, {7, "unused"}};
  CImportedMesh mesh;
  ASSERT_EQ(BuildGmshMesh(a, mesh), "");
  EXPECT_EQ(mesh.elementGroupNames, (std::vector<std::string>{"2", "steel"}));
  EXPECT_EQ(mesh.elementGroups, (std::vector<int>{1, 1, 0, 0, 1, 1}));
  EXPECT_EQ(mesh.elements.size(), 6u);

  // A triangle on no surface (tag 0) belongs to no group.
  a.trianglePhysicals = {0, 0, 9, 9, 0, 0};
  a.surfaceNames = {{9, "alu"}};
  ASSERT_EQ(BuildGmshMesh(a, mesh), "");
  EXPECT_EQ(mesh.elementGroupNames, std::vector<std::string>{"alu"});
  EXPECT_EQ(mesh.elementGroups, (std::vector<int>{-1, -1, 0, 0, -1, -1}));

  // Without physical surfaces there are no groups at all, so the project
  // is the one it always was.
  a.trianglePhysicals = {0, 0, 0, 0, 0, 0};
  ASSERT_EQ(BuildGmshMesh(a, mesh), "");
  EXPECT_TRUE(mesh.elementGroupNames.empty() && mesh.elementGroups.empty());
  a.trianglePhysicals.clear();
  ASSERT_EQ(BuildGmshMesh(a, mesh), "");
  EXPECT_TRUE(mesh.elementGroupNames.empty() && mesh.elementGroups.empty());
}
