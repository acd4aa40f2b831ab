/*
 * Writes small mesh and model texts to a temporary folder and checks what the two import readers
 * make of them. The texts are kept in UTF-8 and go through WriteSjis, which turns them into
 * Shift-JIS and can give them CR LF line ends. Some tests call ReadMeshFile or ReadModelTextFile
 * directly and judge the status and the filled mesh. Others go through a document's import command
 * and also check the messages, the ids and what is left of the model; they need g_analysisMode set
 * before the document is made.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AppState.h"
#include "Document.h"
#include "MeshImport.h"
#include "Messages.h"
#include "ModelTextImport.h"
#include "ScriptedInterface.h"
#include "ShiftJis.h"
#include "TestModels.h"

namespace {

// Writes text given in UTF-8 as a Shift-JIS file, with CR LF line ends when
// asked.
std::string WriteSjis(const CTempFolder& folder, const std::string& name, const std::string& utf8, bool crlf) {
  std::string bytes = ToShiftJis(utf8);
  if (crlf) {
    std::string withCr;
    // Going byte by byte after the conversion is sound because the second byte of a Shift-JIS
    // character is never a line feed.
    for (char c : bytes) {
      if (c == '\n') withCr += '\r';
      withCr += c;
    }
    bytes = withCr;
  }
  WriteFileBytes(folder.Path(name), bytes);
  // Returning the path lets a test write the file and read it in one expression.
  return folder.Path(name);
}

// The first node line is numbered 7 though it stands first, so a reader that went by the number
// would misplace it. The outline repeats its first point to close itself, and the point after the
// text line must not be read.
const char* kExample =
    "a title line\n"
    "ノード数 4\n"
    "No. X Y\n"
    "7 2.5 3.5\n"
    "2 1.0 0.0\n"
    "3 1.0 1.0\n"
    "4 0.0 1.0\n"
    "\n"
    "要素数 2\n"
    "1 2 3\n"
    "1 3 4\n"
    "\n"
    "輪郭指定\n"
    "a heading\n"
    "1 0.0 0.0\n"
    "2 1.0 0.0\n"
    "3 1.0 1.0\n"
    "4 0.0 1.0\n"
    "5 0.0 0.0\n"
    "end of data\n"
    "6 9.0 9.0\n";

}  // namespace

TEST(MeshImport, ReadsTheSectionsAsLaidOut) {
  CTempFolder folder;
  for (bool crlf : {false, true}) {
    CImportedMesh mesh;
    // A file that cannot be read stops the test here, before the checks below index into the mesh.
    ASSERT_EQ(ReadMeshFile(WriteSjis(folder, "m.vor", kExample, crlf), mesh), ImportStatus::Ok);
    ASSERT_EQ(mesh.nodes.size(), 4u) << "crlf " << crlf;
    EXPECT_EQ(mesh.nodes[0][0], 2.5) << "the number in the line is ignored";
    EXPECT_EQ(mesh.nodes[0][1], 3.5);
    ASSERT_EQ(mesh.elements.size(), 2u);
    // Elements keep the file's node numbers, which count from 1, so 4 means nodes[3].
    EXPECT_EQ(mesh.elements[1][2], 4);
    EXPECT_EQ(mesh.outline.size(), 5u) << "the text line ends the outline";
  }
}

// Each case gives the number of nodes, elements and outline points that its line rule leads to. In
// the second, "abc" and the blank line are passed over and "stop here" ends the outline, so 2
// points count and "3 0 1" does not. In the last, the first 99 bytes serve as the heading and the
// rest, "1 5 6", is a node of its own: 1 + 2 = 3 nodes.
TEST(MeshImport, LineRules) {
  CTempFolder folder;
  struct Case {
    const char* what;
    std::string text;
    size_t nodes, elements, outline;
  };
  // The title and a complete node section of three nodes, closed by its blank line; cases that
  // test later sections start from it.
  const std::string head = "title\nノード数\nheading\n1 0 0\n2 1 0\n3 0 1\n\n";
  const Case cases[] = {
      {"the line after the element marker is an element", head + "要素数\n1 2 3\n\n輪郭指定\nh\n1 0 0\n2 1 0\n", 3, 1, 2},
      {"a three-letter text line does not end the outline",
       head + "要素数\n1 2 3\n\n輪郭指定\nh\n1 0 0\nabc\n\n2 1 0\nstop here\n3 0 1\n", 3, 1, 2},
      {"a blank line inside a section is skipped", head + "要素数\n1 2 3\n   \n\n輪郭指定\nh\n1 0 0\n", 3, 1, 1},
      {"a section without a closing blank line", "t\nノード数\nh\n1 0 0\n2 1 0\n3 0 1\n要素数\n1 2 3\n輪郭指定\nh\n1 0 0\n", 3, 1, 1},
      {"a line of more than 99 bytes comes in pieces, each a line",
       "t\nノード数\n" + std::string(99, 'x') + "1 5 6\n1 0 0\n2 1 0\n\n要素数\n1 2 3\n\n輪郭指定\nh\n", 3, 1, 0},
  };
  for (const Case& c : cases) {
    CImportedMesh mesh;
    ASSERT_EQ(ReadMeshFile(WriteSjis(folder, "m.vor", c.text, false), mesh), ImportStatus::Ok) << c.what;
    EXPECT_EQ(mesh.nodes.size(), c.nodes) << c.what;
    EXPECT_EQ(mesh.elements.size(), c.elements) << c.what;
    EXPECT_EQ(mesh.outline.size(), c.outline) << c.what;
  }
}

// Plain lines are read by a fast scan and all others as sscanf reads them;
// a file mixing both gives the values sscanf gives, in file order.
TEST(MeshImport, UnusualNumberFormsReadAsBefore) {
  CTempFolder folder;
  // Hexadecimal 0x1p1 is 2, "1.e0" is 1, and 1e-400 is too small for a double and reads as 0. In
  // element lines an integer stops at the point, so 3.5 gives 3, and a fourth number is ignored.
  const std::string text =
      "t\nノード数\nh\n1 0.5 0.25\n2 0x1p1 +3e0\n3\t1.e0  .5 extra\n4 -0 1e-400\n\n"
      "要素数\n1 2 3\n+1 2 3.5\n2 3 4 5\n\n"
      "輪郭指定\nh\n1 0 0\n2 0X1P0 0\nend of data\n3 1 1\n";
  CImportedMesh mesh;
  ASSERT_EQ(ReadMeshFile(WriteSjis(folder, "m.vor", text, true), mesh), ImportStatus::Ok);
  const std::vector<std::array<double, 2>> nodes = {{0.5, 0.25}, {2.0, 3.0}, {1.0, 0.5}, {-0.0, 0.0}};
  const std::vector<std::array<int, 3>> elements = {{1, 2, 3}, {1, 2, 3}, {2, 3, 4}};
  EXPECT_EQ(mesh.nodes, nodes);
  // -0.0 equals 0.0, so the comparison above would pass with the sign lost; only signbit tells
  // them apart.
  EXPECT_TRUE(std::signbit(mesh.nodes[3][0]));
  EXPECT_EQ(mesh.elements, elements);
  // "end of data" closes the outline, so the line "3 1 1" after it adds no third point.
  ASSERT_EQ(mesh.outline.size(), 2u);
  EXPECT_EQ(mesh.outline[1][0], 1.0);
}

TEST(MeshImport, RefusesFilesThatCannotBeReadAsMeant) {
  CTempFolder folder;
  // Three nodes, so an element may name 1 to 3; the last two cases go just past each end with 4
  // and 0.
  const std::string body = "heading\n1 0 0\n2 1 0\n3 0 1\n\n";
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"a marker on the first line", "ノード数\n" + body + "要素数\n1 2 3\n\n輪郭指定\nh\n1 0 0\n"},
      {"no outline marker", "t\nノード数\n" + body + "要素数\n1 2 3\n"},
      {"markers out of order", "t\n要素数\n1 2 3\n\nノード数\n" + body + "輪郭指定\nh\n1 0 0\n"},
      {"a node line with two numbers", "t\nノード数\nh\n1 0\n\n要素数\n1 1 1\n\n輪郭指定\nh\n"},
      {"an element that names node 4 of 3", "t\nノード数\n" + body + "要素数\n1 2 4\n\n輪郭指定\nh\n1 0 0\n"},
      {"an element that names node 0", "t\nノード数\n" + body + "要素数\n0 1 2\n\n輪郭指定\nh\n1 0 0\n"},
  };
  for (const auto& c : cases) {
    CImportedMesh mesh;
    // Only the status is checked: the test promises nothing about what a refused file leaves in
    // the mesh.
    EXPECT_EQ(ReadMeshFile(WriteSjis(folder, "m.vor", c.text, false), mesh), ImportStatus::WrongFormat) << c.what;
  }
}

TEST(MeshImport, DocumentCommandReplacesTheModelOrLeavesItEmpty) {
  CTempFolder folder;
  CScriptedInterface ui;
  g_analysisMode = 3;
  CVELKDoc doc;
  // Set beforehand so that the 0 expected after the import shows a reset and not just the starting
  // value.
  doc.Analysis()->m_calculated = 1;
  ASSERT_TRUE(doc.ImportMesh(WriteSjis(folder, "m.vor", kExample, true)));
  CAnalysis& a = *doc.Analysis();
  EXPECT_EQ(a.NodeCount(), 4);
  // Five outline points make four lines, one between each point and the next.
  EXPECT_EQ(a.LineCount(), 4);
  EXPECT_EQ(a.m_calculated, 0);
  EXPECT_EQ(a.Node(0).m_id, 1) << "ids: nodes, then lines, then elements";
  EXPECT_EQ(a.Line(0).m_id, 5);
  EXPECT_EQ(a.Element(0).m_id, 9);
  EXPECT_EQ(g_fitViewPending, 1);
  EXPECT_FALSE(doc.IsModified());

  // The document still holds the imported model here, so the count of 0 below shows that a failed
  // import empties it.
  EXPECT_FALSE(doc.ImportMesh(folder.Path("missing.vor")));
  EXPECT_EQ(doc.Analysis()->NodeCount(), 0);
  const std::vector<std::string> expected = {msg::kCannotOpenFile, msg::kWrongFormat, msg::kWrongFormat};
  // The messages were not cleared after the first import, so this also shows that the good file
  // gave none.
  EXPECT_EQ(ui.messages, expected);
}

// Three spellings of the same model: 3 nodes, 1 element and 4 outline points. Heading and blank
// lines are passed over wherever they stand. In the last case the counts "3.5 nodes" and "1e0"
// read as the integers 3 and 1, and 0x1p0 as the coordinate 1.
TEST(ModelTextImport, ReadsCountsAndDataLines) {
  CTempFolder folder;
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"tabs", "3\n1\t0.0\t0.0\n2\t1.0\t0.0\n3\t0.0\t1.0\n1\n1\t2\t3\n4\n0.0\t0.0\n1.0\t0.0\n0.0\t1.0\n0.0\t0.0\n"},
      {"headings and blanks", "nodes\n3\n1 0.0 0.0\n2 1.0 0.0\n\n3 0.0 1.0\nelements\n1\n1 2 3\noutline\n4\n0 0\n1 0\n0 1\n0 0\n"},
      {"numbers sscanf reads in its own way",
       "3.5 nodes\n1 0 0\n2 0x1p0 0\n3 0 1 and more\n1e0\n1 2 3.75\n4\n0 0\n1. 0\n0 +1\n.0 0\n"},
  };
  for (const auto& c : cases) {
    for (bool crlf : {false, true}) {
      CImportedMesh mesh;
      ASSERT_EQ(ReadModelTextFile(WriteSjis(folder, "m.txt", c.text, crlf), mesh), ImportStatus::Ok) << c.what;
      EXPECT_EQ(mesh.nodes.size(), 3u) << c.what;
      EXPECT_EQ(mesh.nodes[1][0], 1.0);
      EXPECT_EQ(mesh.elements.size(), 1u);
      EXPECT_EQ(mesh.outline.size(), 4u);
    }
  }
}

TEST(ModelTextImport, IncompleteFiles) {
  CTempFolder folder;
  CScriptedInterface ui;
  g_analysisMode = 3;
  // One document serves all the cases, unlike the messages, which are cleared for each.
  CVELKDoc doc;
  const struct {
    const char* what;
    std::string text;
    // Whether the failure is reported: a file that ends just before the outline count fails
    // without a message, while one cut off among its nodes gives one.
    bool message;
  } cases[] = {
      {"ends before the outline count", "3\n1 0 0\n2 1 0\n3 0 1\n1\n1 2 3\n", false},
      {"ends inside the node section", "3\n1 0 0\n2 1 0\n", true},
      {"an element naming node 9", "3\n1 0 0\n2 1 0\n3 0 1\n1\n1 2 9\n1\n0 0\n", true},
      {"a node line with one value", "2\n1\n2 1 0\n1\n1 2 2\n0\n", true},
  };
  for (const auto& c : cases) {
    ui.messages.clear();
    EXPECT_FALSE(doc.ImportModelText(WriteSjis(folder, "m.txt", c.text, false))) << c.what;
    EXPECT_EQ(doc.Analysis()->NodeCount(), 0) << c.what;
    EXPECT_EQ(ui.messages, c.message ? std::vector<std::string>{msg::kWrongFormat} : std::vector<std::string>{})
        << c.what;
  }
}
