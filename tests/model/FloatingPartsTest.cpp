// The connected parts of a mesh, and which of them the prescribed values of
// a mode leave floating, on fixtures small enough to check by hand.
#include <gtest/gtest.h>

#include <algorithm>

#include "AnalysisStructure.h"
#include "ConnectedParts.h"
#include "Format.h"
#include "MeshGenerator.h"
#include "Messages.h"
#include "ScriptedInterface.h"
#include "TestModels.h"

namespace {

// Two unit squares of two triangles each, 1 apart, a triangle hanging on the
// right square's corner (2, 1) by that node alone, and a node of no element.
//   elements 0, 1: the left square; 2, 3: the right one; 4: the hanging triangle.
CImportedMesh TwoSquaresAndAHinge() {
  CImportedMesh mesh;
  mesh.nodes = {{0, 0}, {1, 0}, {1, 1}, {0, 1},    // 1-4
                {2, 0}, {3, 0}, {3, 1}, {2, 1},    // 5-8
                {2, 2}, {1.5, 2}, {9, 9}};         // 9, 10, the lone node 11
  mesh.elements = {{1, 2, 3}, {1, 3, 4}, {5, 6, 7}, {5, 7, 8}, {8, 9, 10}};
  mesh.outline = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
  return mesh;
}

}  // namespace

TEST(ConnectedParts, ElementsSharingANodeFormOnePartNumberedByTheirFirstElement) {
  CScriptedInterface ui;
  auto a = FlowModel(TwoSquaresAndAHinge());
  const CConnectedParts parts = FindConnectedParts(*a);
  ASSERT_EQ(parts.Count(), 2);
  EXPECT_EQ(parts.firstElement, (std::vector<int>{0, 2}));
  EXPECT_EQ(parts.elementCount, (std::vector<int>{2, 3})) << "the hanging triangle joins the right square";
  EXPECT_EQ(parts.partOfNode, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 1, -1}));
}

TEST(ConnectedParts, AShuffledMeshIsOnePart) {
  CScriptedInterface ui;
  auto a = FlowModel(ShuffledNodes(RectangleMesh(30, 20, 3.0, 2.0)));
  const CConnectedParts parts = FindConnectedParts(*a);
  ASSERT_EQ(parts.Count(), 1);
  EXPECT_EQ(parts.elementCount[0], 1200);
}

TEST(FloatingParts, OneUnknownPerNodeNeedsAHeldNodeInEveryPart) {
  CScriptedInterface ui;
  auto a = FlowModel(TwoSquaresAndAHinge());
  auto held = [](std::initializer_list<int> nodeNumbers) {
    std::vector<int> flags(11, 0);
    for (int n : nodeNumbers) flags[n - 1] = 1;
    return flags;
  };
  const std::string rightFloats = Format(msg::kFloatingPart, a->Element(2).m_id, 3, "R");
  const std::string loneNode = Format(msg::kNodeOfNoElement, a->Node(10).m_id);
  const struct {
    const char* what;
    std::vector<int> flags;
    std::string message;
  } cases[] = {
      {"the left square only", held({1, 11}), rightFloats},
      {"both squares", held({4, 5, 11}), ""},
      {"the right part by its hanging triangle", held({2, 10, 11}), ""},
      {"everything but the lone node", held({1, 5}), loneNode},
  };
  for (const auto& c : cases)
    EXPECT_EQ(a->FloatingPartMessage(c.flags, CAnalysis::PartHold::Level, "R"), c.message) << c.what;
}

TEST(FloatingParts, APlateIsHeldWhenNoRigidMotionIsLeft) {
  // The unit square of 2 x 2 cells: nodes 1-3 along the bottom, 4-6 across
  // the middle, 7-9 along the top, left to right.
  CScriptedInterface ui;
  CAnalysisStructure plate;
  BuildModel(plate, RectangleMesh(2, 2, 1.0, 1.0));
  struct Hold {
    int node;
    bool x, y;
  };
  const struct {
    const char* what;
    std::vector<Hold> holds;
    bool held;
  } cases[] = {
      {"nothing", {}, false},
      {"the left side in x", {{1, true, false}, {4, true, false}, {7, true, false}}, false},
      {"one node in x and y: it turns about the node", {{1, true, true}}, false},
      {"two nodes of one height in x, one of them in y too", {{1, true, true}, {3, true, false}}, false},
      {"one node in x and y, one above it in y", {{1, true, true}, {7, false, true}}, false},
      {"a pin and a roller", {{1, true, true}, {3, false, true}}, true},
      {"a pin and a node above it in x", {{1, true, true}, {7, true, false}}, true},
      {"the left side in x, one node in y", {{1, true, false}, {4, true, false}, {7, false, true}}, true},
      {"the bottom in y, one node in x", {{1, false, true}, {2, false, true}, {3, true, false}}, true},
  };
  const std::string floating = Format(msg::kFloatingPart, plate.Element(0).m_id, 8, "R");
  for (const auto& c : cases) {
    std::vector<int> flags(2 * plate.NodeCount(), 0);
    for (const Hold& h : c.holds) {
      flags[2 * (h.node - 1)] = h.x;
      flags[2 * (h.node - 1) + 1] = h.y;
    }
    EXPECT_EQ(plate.FloatingPartMessage(flags, CAnalysis::PartHold::Rigid, "R"), c.held ? "" : floating) << c.what;
  }
}

TEST(FloatingParts, PiecesPinnedAtOneNodeTurnUnlessTheirPinsHoldThem) {
  // Two unit squares of two triangles each, side by side with a gap of 1
  // (nodes 1-4 and 5-8), and a triangle on top of them (nodes 9-11) that
  // may share their corners.
  auto mesh = [](std::array<int, 3> top) {
    CImportedMesh m;
    m.nodes = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {2, 0}, {3, 0}, {3, 1}, {2, 1}, {1, 1.5}, {2, 1.5}, {1.5, 2.5}};
    m.elements = {{1, 2, 3}, {1, 3, 4}, {5, 6, 7}, {5, 7, 8}, top};
    m.outline = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    return m;
  };
  auto pinAt = [](std::initializer_list<int> nodes) {
    std::vector<int> flags(22, 0);
    for (int k : nodes) flags[2 * (k - 1)] = flags[2 * (k - 1) + 1] = 1;
    return flags;
  };
  const struct {
    const char* what;
    std::array<int, 3> top;
    std::vector<int> held;
    int freeElement;  // the first element of the free piece, -1 when all are held
    int count;
  } cases[] = {
      // Each square is then a bar between its two pins: the triangle on the two bars turns...
      {"a triangle on two squares pinned to the ground", {3, 8, 11}, pinAt({1, 6}), 4, 1},
      // ... unless it is pinned too, and the three hold one another, as an arch does.
      {"the triangle pinned at its top as well", {3, 8, 11}, pinAt({1, 6, 11}), -1, 0},
      {"a triangle hanging on one held square's corner", {3, 10, 11}, pinAt({1, 2, 5, 6}), 4, 1},
      {"a square hanging on the held square through the triangle", {3, 8, 11}, pinAt({1, 2}), 2, 2},
      {"a triangle bolted to the left square by two corners", {2, 9, 4}, pinAt({1, 2, 5, 6}), -1, 0},
      {"the same, the left square held at one node", {2, 9, 4}, pinAt({1, 5, 6}), 0, 3},
  };
  for (const auto& c : cases) {
    CScriptedInterface ui;
    CAnalysisStructure plate;
    BuildModel(plate, mesh(c.top));
    std::vector<int> held = c.held;
    for (int k : {9, 10, 11})  // the spare nodes of the top triangle are held out of the way
      if (std::find(c.top.begin(), c.top.end(), k) == c.top.end()) held[2 * (k - 1)] = held[2 * (k - 1) + 1] = 1;
    const std::string expected =
        c.freeElement < 0 ? "" : Format(msg::kFloatingPart, plate.Element(c.freeElement).m_id, c.count, "R");
    EXPECT_EQ(plate.FloatingPartMessage(held, CAnalysis::PartHold::Rigid, "R"), expected) << c.what;
  }
}
