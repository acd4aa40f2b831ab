/*
 * Checks the parts a model is made of, mostly on small flow models built from a rectangle mesh:
 * outline lines, triangles, property sets, nodes with their names, selection, and the check before
 * a calculation. Geometry is tested through tables of points on, near and off a shape, which fix
 * the tolerances. Property sets are tied to elements by id alone, so those tests change ids and
 * sets and then look at what an element finds. Nodes are stored to an archive in memory and read
 * back, which fixes the byte form of their names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "AnalysisFlow.h"
#include "Archive.h"
#include "MeshGenerator.h"
#include "Messages.h"
#include "ScriptedInterface.h"
#include "TestModels.h"

namespace {
// Gives the nested braces at the call a type, so that they can be passed on as a vector.
std::vector<std::array<double, 2>> Points(std::initializer_list<std::array<double, 2>> p) { return p; }
}  // namespace

TEST(Outline, ContoursAreJoinedByOneInvisibleLine) {
  CAnalysisFlow a;
  // Square a0..a0, then triangle b0..b0.
  a.CreateOutline(Points({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {5, 5}, {6, 5}, {5, 6}, {5, 5}}));
  ASSERT_EQ(a.OutlinePointCount(), 9);
  ASSERT_EQ(a.LineCount(), 8);
  int invisible = 0;
  for (int i = 0; i < a.LineCount(); ++i) invisible += a.Line(i).m_visible == 0;
  EXPECT_EQ(invisible, 1);
  EXPECT_EQ(a.Line(4).m_visible, 0) << "the line from the closing a0 to b0";
  EXPECT_EQ(a.Line(4).m_end.At(0), 5.0);
  // The ids run on without a gap, so the invisible line takes one like the others.
  EXPECT_EQ(a.Line(0).m_id + 7, a.Line(7).m_id);
}

TEST(Outline, OneOrNoPointsGiveNoLines) {
  for (int n : {0, 1}) {
    CAnalysisFlow a;
    // For n = 1 the single point is kept although no line can be made from it; lines number one
    // less than points, but not below zero.
    std::vector<std::array<double, 2>> points(n, {1.0, 2.0});
    a.CreateOutline(points);
    EXPECT_EQ(a.OutlinePointCount(), n);
    EXPECT_EQ(a.LineCount(), 0);
  }
}

TEST(Outline, PointOnLineTolerances) {
  COutlineLine line;
  auto set = [&](double xs, double ys, double xe, double ye) {
    line.m_start = CMatrix::Point(xs, ys);
    line.m_end = CMatrix::Point(xe, ye);
  };
  struct Case {
    double xs, ys, xe, ye, x, y;
    bool on;
    const char* what;
  };
  // The upright line is 2 long, so its tolerance is 0.001 x 2 = 0.002: an offset of 0.0019 is on
  // it and 0.002 is not. On the slanted line a point 0.001 off counts and one 0.01 off does not.
  // The range test has no margin, so a level line, whose y range is a single value, takes only
  // points with exactly that y.
  const Case cases[] = {
      {0, 0, 2, 0, 1, 0, true, "on a horizontal line"},
      {0, 0, 2, 0, 1, 1e-12, false, "a hair above a horizontal line: the range test has no tolerance"},
      {0, 0, 2, 0, 2, 0, true, "an end point"},
      {0, 0, 2, 2, 1, 1.001, true, "close to a slanted line"},
      {0, 0, 2, 2, 2.0000001, 2.0000001, false, "beyond the end of a slanted line"},
      {0, 0, 2, 2, 1, 1.01, false, "off a slanted line"},
      {1, 0, 1, 2, 1.0019, 1, true, "within 0.001 L of a vertical line"},
      {1, 0, 1, 2, 1.002, 1, false, "the vertical tolerance is strict"},
      {1, 0, 1, 2, 1, 2.1, false, "past a vertical line's end"},
      {1, 1, 1, 1, 1, 1, false, "a line of no length holds nothing"},
  };
  for (const Case& c : cases) {
    set(c.xs, c.ys, c.xe, c.ye);
    EXPECT_EQ(line.ContainsPoint(CMatrix::Point(c.x, c.y)), c.on) << c.what;
  }
}

TEST(Element, PointInTriangleIncludesEdgesAndCorners) {
  auto a = FlowModel(RectangleMesh(1, 1, 1.0, 1.0));
  const CElement& e = a->Element(0);  // (0,0) (1,0) (1,1)
  struct Case {
    double x, y;
    bool in;
    const char* what;
  };
  // The shared diagonal belongs to both triangles, so a point on it is found in either. The margin
  // that forgives rounding lies between 1e-12 and 1e-6. The last point is in line with the lower
  // edge but beyond (1,0), so being level with one edge must not be enough.
  const Case cases[] = {
      {0.7, 0.3, true, "inside"},
      {0.0, 0.0, true, "a corner"},
      {1.0, 1.0, true, "another corner"},
      {0.5, 0.0, true, "an edge"},
      {0.5, 0.5, true, "the diagonal shared with the other triangle"},
      {0.5, 0.5 + 1e-12, true, "rounding off the diagonal"},
      {0.5, 0.5 + 1e-6, false, "beyond the rounding margin"},
      {0.3, 0.7, false, "the other triangle"},
      {1.5, 0.0, false, "on the edge's line, past the corner"},
  };
  for (const Case& c : cases) EXPECT_EQ(e.ContainsPoint(CMatrix::Point(c.x, c.y)), c.in) << c.what;
}

TEST(Element, ClockwiseTrianglesAreTurnedCounterClockwise) {
  CImportedMesh mesh = RectangleMesh(1, 1, 1.0, 1.0);
  // Element 0 was 1, 2, 4, counter-clockwise; the swap makes it 1, 4, 2, which is clockwise.
  // Building the model must turn it back by exchanging the last two numbers and keeping the first,
  // so that the area is positive.
  std::swap(mesh.elements[0][1], mesh.elements[0][2]);
  auto a = FlowModel(mesh);
  const CElement& e = a->Element(0);
  EXPECT_GT(e.Area(), 0.0);
  EXPECT_EQ(e.m_nodeNumbers[0], 1);
  EXPECT_EQ(e.m_nodeNumbers[1], 2);
  EXPECT_EQ(e.m_nodeNumbers[2], 4);
  // The node pointers must follow the turned numbers: the third corner is node number 4, at index
  // 3.
  EXPECT_EQ(e.Node(2), &a->Node(3));
}

TEST(Properties, LastSetWithTheIdWinsAndDeletingClearsOnlyItsElements) {
  auto a = FlowModel(RectangleMesh(2, 1, 2.0, 1.0));
  const int water = a->AddMaterial("water", 0, 0, 1000, 0, "");
  const int oil = a->AddMaterial("oil", 0, 0, 900, 0, "");
  CMaterialProperty copy = a->m_materials[0];
  copy.m_constant1 = 999;
  // Two sets now share one id. The lookup must give the later one, so element 0 sees 999 and not
  // 1000.
  a->m_materials.push_back(copy);  // a second set with the id of water
  a->Element(0).m_materialId = water;
  a->Element(1).m_materialId = oil;
  EXPECT_EQ(a->Element(0).GetMaterial()->m_constant1, 999);
  a->DeleteMaterial(oil);
  // Three sets less oil leave two: both sets with the id of water stay.
  EXPECT_EQ(a->m_materials.size(), 2u);
  EXPECT_EQ(a->Element(0).m_materialId, water) << "another set's elements keep it";
  EXPECT_EQ(a->Element(1).m_materialId, 0);
  a->Element(1).m_thicknessId = a->AddThickness("t", 2);
  a->Element(0).m_thicknessId = a->AddThickness("u", 3);
  a->DeleteThickness(a->Element(1).m_thicknessId);
  EXPECT_EQ(a->Element(1).m_thicknessId, 0);
  EXPECT_NE(a->Element(0).m_thicknessId, 0);
  a->DeleteMaterial(water);
  // Deleting by id must leave neither the first water set nor its copy within the element's reach.
  EXPECT_EQ(a->Element(0).GetMaterial(), nullptr);
}

TEST(Node, NamedByItsIdAndKeepsALaterNameThroughTheFile) {
  CNode node;
  node.SetId(7);
  EXPECT_EQ(node.m_name, "観測点7");
  node.m_name = "入口";
  node.m_coordinates = CMatrix::Point(1.5, -2);
  CArchive out;
  node.Serialize(out);
  // An archive made without bytes stores and one made from bytes loads; Serialize is the same call
  // for both.
  CArchive in(out.Bytes());
  CNode back;
  back.Serialize(in);
  EXPECT_EQ(back.m_name, "入口");
  EXPECT_EQ(back.m_id, 7);
  EXPECT_EQ(back.Y(), -2.0);
}

// Default names are kept by their id alone; every name, default or not,
// must reach the file as the bytes of its text and come back as that text.
TEST(Node, EveryNameIsStoredAsItsTextAndReadBackTheSame) {
  // These are names that look like a default name but would change if they were read as a number
  // and written again: 007 would become 7, -0 would become 0, +5 would lose its sign, and
  // 2147483648 does not fit an int. They must be kept as text.
  const std::string names[] = {"観測点7", "観測点007", "観測点-3", "観測点-0", "観測点0", "観測点+5", "観測点",
                               "観測点2147483648", "観測点12x", "入口", "", "Node 1"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    CNode node;
    node.SetId(7);
    node.m_name = name;
    EXPECT_EQ(node.m_name, name);
    EXPECT_EQ(node.m_name.Str(), name);
    CArchive out, expected;
    node.Serialize(out);
    // Writes the start of a node record field by field with the name as a plain string, as the
    // pattern for what the node itself must store. The order of the fields is that of the file, so
    // a change to it here or in the node breaks old files.
    expected << node.m_id << node.m_visible << node.m_reserved << node.m_bcId << name << node.m_observation;
    // The record is longer than the pattern, so only its beginning is compared. The size has to be
    // checked first, because std::equal reads as many bytes from the output as the pattern has.
    ASSERT_GE(out.Bytes().size(), expected.Bytes().size());
    EXPECT_TRUE(std::equal(expected.Bytes().begin(), expected.Bytes().end(), out.Bytes().begin()));
    CArchive in(out.Bytes());
    CNode back;
    back.Serialize(in);
    EXPECT_EQ(back.m_name, name);
    EXPECT_EQ(std::string(back.m_name), name);
  }
}

TEST(Node, DefaultNameBelongsToTheIdItWasGivenFor) {
  CNode node;
  node.SetId(7);
  // Writing m_id directly does not rename the node; only SetId does. The name therefore has to
  // remember the id it was made from, 7, and not look at the current one.
  node.m_id = 9;  // as loading does before it reads the stored name
  EXPECT_EQ(node.m_name, "観測点7");
  EXPECT_FALSE(node.m_name == "観測点9");
  CNode copy = node;
  // The copy was taken before this call and must keep its own name when the original is renamed.
  node.SetId(12);
  EXPECT_EQ(copy.m_name, "観測点7");
  EXPECT_EQ(node.m_name, "観測点12");
  copy.m_name = "入口";
  CNode moved = std::move(copy);
  EXPECT_EQ(moved.m_name, "入口");
}

TEST(Selection, SetAndToggleOnlyVisibleEntities) {
  auto a = FlowModel(RectangleMesh(2, 2, 1.0, 1.0));
  a->Line(0).m_visible = 0;
  // The line is hidden and unselected first, so the 0 expected after selecting shows that it was
  // skipped.
  a->Line(0).m_selected = 0;
  // Category 10 reaches nodes and elements alike, as the counts below show.
  a->SetSelection(10, 1);
  EXPECT_EQ(a->Line(0).m_selected, 0);
  EXPECT_EQ(a->CountSelectedNodes(), a->NodeCount());
  EXPECT_EQ(a->CountSelectedElements(), a->ElementCount());
  a->SetSelection(10, 0);
  EXPECT_EQ(a->CountSelectedNodes() + a->CountSelectedLines() + a->CountSelectedElements(), 0);
  a->ToggleSelection(a->Line(0).m_id, 3);
  EXPECT_EQ(a->Line(0).m_selected, 0) << "an invisible line cannot be picked";
  a->ToggleSelection(a->Node(4).m_id, 10);
  EXPECT_EQ(a->Node(4).m_selected, 1);
  // The id is that of a node, but category 2 stands for elements, so the id alone does not decide
  // what is toggled.
  a->ToggleSelection(a->Node(4).m_id, 2);
  EXPECT_EQ(a->Node(4).m_selected, 1) << "the element category leaves nodes alone";
}

TEST(Calculation, ModelWithoutOutlineIsRefused) {
  CScriptedInterface ui;
  CImportedMesh mesh = RectangleMesh(1, 1, 1.0, 1.0);
  mesh.outline.clear();
  auto a = FlowModel(mesh);
  EXPECT_EQ(a->CheckModel(), 1);
  a->Calculate();
  // One message after both calls: CheckModel only returns its code, and Calculate is what tells
  // the user. The model then stays marked as not calculated.
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kCannotCalculate});
  EXPECT_EQ(a->m_calculated, 0);
}
