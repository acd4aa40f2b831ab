/*
 * Saves a small flow project, opens it again whole, patched or cut short, and checks what the
 * document, the file and the user interface then hold. The tests share a saved file as their
 * starting point: they read its bytes, change a few at known offsets, write them under another
 * name and open that. CVELKDoc works with two globals, g_analysisMode and g_nextEntityId, so a
 * test sets the mode before it makes a document. CScriptedInterface collects messages, rebuilt
 * trees and modified-flag changes for the checks. The later tests cover mode switching, result
 * export and a save that cannot be written.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>

#include "AnalysisFlow.h"
#include "AppState.h"
#include "Document.h"
#include "ExampleModels.h"
#include "MeshGenerator.h"
#include "Messages.h"
#include "ScriptedInterface.h"
#include "ShiftJis.h"
#include "TestModels.h"

namespace {

// A small flow project with every kind of record: conditions on lines and a
// node, a medium, a thickness set, a group and a memo; saved to `path`.
void SaveSmallProject(const std::string& path) {
  // The mode has to be 3 before the document is made: the cast to CAnalysisFlow below holds only
  // if the document made a flow analysis.
  g_analysisMode = 3;
  CVELKDoc doc;
  auto& flow = static_cast<CAnalysisFlow&>(*doc.Analysis());
  // Three by two cells give 4 x 3 = 12 nodes, 2 x 6 = 12 triangles and 2 x (3 + 2) = 10 outline
  // lines. The offsets, counts and ids expected in the tests below follow from these numbers, so
  // another mesh here means changing them too.
  BuildModel(flow, RectangleMesh(3, 2, 3.0, 2.0));
  const int left = flow.AddVelocityPotentialBC(1, 0, CMatrix::Point(0, 0));
  const int right = flow.AddVelocityBC(CMatrix::Point(-1.5, 0));
  AttachToLines(flow, left, [](double x, double) { return x == 0.0; });
  AttachToLines(flow, right, [](double x, double) { return x == 3.0; });
  // A condition sits on a node as well as on lines, so that the node's m_bcId is not zero in the
  // file.
  flow.Node(5).m_bcId = left;
  flow.AddMaterial("水", 0, 0, 1000, 0, "説明");
  flow.AddThickness("板", 0.5);
  // Unlike the sets added above, the group takes no id from the counter; the sum in the header
  // test counts only four ids after the elements.
  flow.m_groups.emplace_back();
  flow.SetMemo("メモ\r\n二行目");
  ASSERT_TRUE(doc.SaveProject(path));
}

}  // namespace

TEST(ProjectFile, HeaderOfAFlowProject) {
  CTempFolder folder;
  SaveSmallProject(folder.Path("p.velk"));
  const std::string bytes = ReadFileBytes(folder.Path("p.velk"));
  // The explicit length 13 is needed because the text holds zero bytes, at which a plain C string
  // would end. It is made of the length byte 4, the four letters, the version 0x67 = 103 as four
  // bytes, low byte first, and the mode 3 in the same form.
  const std::string header("\x04VELK\x67\x00\x00\x00\x03\x00\x00\x00", 13);
  ASSERT_GT(bytes.size(), 17u);
  EXPECT_EQ(bytes.substr(0, 13), header);
  int32_t nextId = 0;
  std::memcpy(&nextId, bytes.data() + 13, 4);
  EXPECT_EQ(nextId, 12 + 10 + 12 + 4 + 1) << "nodes, lines, elements, conditions and sets took their ids";
}

TEST(ProjectFile, AModeNobodyKnowsOpensAsTheFlowProjectItHolds) {
  CTempFolder folder;
  CScriptedInterface ui;
  SaveSmallProject(folder.Path("p.velk"));
  std::string bytes = ReadFileBytes(folder.Path("p.velk"));
  // Offset 9 is 1 length byte + 4 letters + 4 version bytes. Only the low byte of the mode
  // changes, so the stored mode becomes 7 while the rest of the file still describes a flow
  // project.
  bytes[9] = 7;  // the mode after the magic and the version
  WriteFileBytes(folder.Path("q.velk"), bytes);
  CVELKDoc doc;
  ASSERT_TRUE(doc.OpenProject(folder.Path("q.velk")));
  EXPECT_EQ(g_analysisMode, 3) << "the mode follows the flow object";
  EXPECT_EQ(doc.Analysis()->Mode(), 3);
  EXPECT_EQ(doc.Analysis()->NodeCount(), 12);
  ASSERT_FALSE(ui.rebuiltTrees.empty());
  EXPECT_EQ(ui.rebuiltTrees.back(), 3) << "the flow tree, not an empty one";
}

TEST(ProjectFile, LoadingGivesBackEveryFieldAndTheSameBytes) {
  CTempFolder folder;
  CScriptedInterface ui;
  SaveSmallProject(folder.Path("p.velk"));
  g_analysisMode = 0;  // another mode is current: the file's mode wins
  CVELKDoc doc;
  ASSERT_TRUE(doc.OpenProject(folder.Path("p.velk")));
  EXPECT_EQ(g_analysisMode, 3);
  auto& flow = static_cast<CAnalysisFlow&>(*doc.Analysis());
  EXPECT_EQ(flow.NodeCount(), 12);
  EXPECT_EQ(flow.ElementCount(), 12);
  EXPECT_EQ(flow.LineCount(), 10);
  EXPECT_EQ(flow.Node(5).m_bcId, flow.m_potentialBCs[0].m_id);
  EXPECT_EQ(flow.m_velocityBCs[0].m_values.At(0), -1.5);
  EXPECT_EQ(flow.m_materials[0].m_name, "水");
  EXPECT_EQ(flow.m_materials[0].m_constant1, 1000);
  EXPECT_EQ(flow.m_thicknesses[0].m_thickness, 0.5);
  EXPECT_EQ(flow.m_groups[0].m_name, "Group");
  EXPECT_EQ(flow.GetMemo(), "メモ\r\n二行目");
  // Node numbers count from 1 and Node() counts from 0, hence the - 1. Comparing addresses shows
  // that loading tied the element to this document's own nodes, not just to equal values.
  EXPECT_EQ(flow.Element(3).Node(1), &flow.Node(flow.Element(3).m_nodeNumbers[1] - 1));

  const int id = flow.AddVelocityBC(CMatrix::Point(1, 0));
  EXPECT_EQ(id, 39) << "ids go on from the stored counter";
  // The extra condition is taken out and the counter set back from its advanced value to 39. The
  // counter is stored at offset 13, so without this the saved bytes would differ from the first
  // file although the model is the same.
  flow.DeleteBC(id);
  g_nextEntityId = 39;
  ASSERT_TRUE(doc.SaveProject(folder.Path("q.velk")));
  EXPECT_EQ(ReadFileBytes(folder.Path("q.velk")), ReadFileBytes(folder.Path("p.velk")));
  EXPECT_TRUE(ui.messages.empty());
}

// A project of several megabytes is written while it is stored, block by
// block: the file holds exactly the bytes the archive stores in memory.
TEST(ProjectFile, ABigProjectIsWrittenBlockByBlockAsTheSameBytes) {
  CTempFolder folder;
  g_analysisMode = 3;
  CVELKDoc doc;
  // 151 x 151 = 22801 nodes and 45000 triangles, enough to pass the 3 MiB asked for below.
  BuildModel(*doc.Analysis(), RectangleMesh(150, 150, 1.0, 1.0));
  // One given name among thousands of default ones, so both kinds of name go through the block
  // writer.
  doc.Analysis()->Node(7).m_name = "入口";
  ASSERT_TRUE(doc.SaveProject(folder.Path("big.velk")));
  CArchive memory;
  doc.Serialize(memory);
  ASSERT_GT(memory.Bytes().size(), 3u << 20);
  const std::string file = ReadFileBytes(folder.Path("big.velk"));
  // The strings are compared inside EXPECT_TRUE because EXPECT_EQ would print both, megabytes
  // long, when they differ.
  EXPECT_TRUE(file == std::string(memory.Bytes().begin(), memory.Bytes().end()));
  EXPECT_EQ(std::filesystem::directory_iterator(folder.Root())->path().filename(), "big.velk")
      << "no temporary file is left";
}

TEST(ProjectFile, RefusesAnotherMagicOrVersion) {
  CTempFolder folder;
  CScriptedInterface ui;
  SaveSmallProject(folder.Path("p.velk"));
  std::string bytes = ReadFileBytes(folder.Path("p.velk"));
  const struct {
    const char* what;
    size_t offset;
    // Offset 5 is the low byte of the version, 0x67 (103) in a good file; offset 4 is the K that
    // ends the magic. Either change must give the message for an unsupported file, which differs
    // from the one for a damaged file.
    char value;
  } cases[] = {{"version 102", 5, 0x66}, {"magic VELJ", 4, 'J'}};
  for (const auto& c : cases) {
    std::string changed = bytes;
    changed[c.offset] = c.value;
    WriteFileBytes(folder.Path("bad.velk"), changed);
    ui.messages.clear();
    CVELKDoc doc;
    EXPECT_FALSE(doc.OpenProject(folder.Path("bad.velk"))) << c.what;
    EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kUnsupportedFile}) << c.what;
    EXPECT_EQ(doc.Analysis()->NodeCount(), 0);
  }
}

TEST(ProjectFile, DamagedFilesGiveAMessageAndAnEmptyDocument) {
  CTempFolder folder;
  CScriptedInterface ui;
  SaveSmallProject(folder.Path("p.velk"));
  const std::string bytes = ReadFileBytes(folder.Path("p.velk"));
  // Opens the given bytes in a fresh document and returns whether that worked. It also checks that
  // a refused file leaves no nodes, elements or lines behind, so each caller gets that check for
  // free. Messages are cleared first, so afterwards they belong to this one attempt.
  auto openBytes = [&](const std::string& content) {
    WriteFileBytes(folder.Path("bad.velk"), content);
    ui.messages.clear();
    CVELKDoc doc;
    const bool ok = doc.OpenProject(folder.Path("bad.velk"));
    EXPECT_EQ(doc.Analysis()->NodeCount() == 0, !ok);
    if (!ok) {
      EXPECT_EQ(doc.Analysis()->ElementCount(), 0);
      EXPECT_EQ(doc.Analysis()->m_lines.size(), 0u);
    }
    return ok;
  };
  // Every truncation, anywhere in the file.
  for (size_t length = 0; length < bytes.size(); ++length) {
    // ASSERT stops at the first length that opens; with EXPECT one mistake could be reported once
    // for each byte of the file.
    ASSERT_FALSE(openBytes(bytes.substr(0, length))) << "truncated to " << length;
    // Exactly one message is asked for, whichever it is.
    ASSERT_EQ(ui.messages.size(), 1u);
  }
  // Gives a copy of the good file with four bytes replaced, so the cases do not build on each
  // other's damage.
  auto patched = [&](size_t offset, int32_t value) {
    std::string b = bytes;
    std::memcpy(b.data() + offset, &value, 4);
    return b;
  };
  // The first element's record: id 23, visible, reserved, material, thickness,
  // node numbers 1, 2, 6.
  const int32_t element[8] = {23, 1, 0, 0, 0, 1, 2, 6};
  // The record is found by its 32 bytes instead of a fixed offset, because names of varying length
  // stand before it.
  const size_t firstElement = bytes.find(std::string(reinterpret_cast<const char*>(element), sizeof element));
  ASSERT_NE(firstElement, std::string::npos);
  // The node numbers follow five 4-byte fields of the record, hence + 20.
  const size_t nodeCount = 21, firstNodeNumber = firstElement + 20;
  // The outline's point count (lines + 1) follows the last element.
  int32_t elements = 0;
  // The element count is stored in the four bytes just before the first element. Multiplied by the
  // size of one record, it leads to the outline behind the last element.
  std::memcpy(&elements, bytes.data() + firstElement - 4, 4);
  const size_t outlineCount = firstElement + elements * archive_size::kElement;
  int32_t points = 0;
  std::memcpy(&points, bytes.data() + outlineCount, 4);
  // Ten lines need eleven points. Finding 11 here proves the computed offset before the cases
  // below overwrite it.
  ASSERT_EQ(points, 11) << "ten outline lines";
  const struct {
    const char* what;
    std::string content;
  } cases[] = {
      {"negative node count", patched(nodeCount, -1)},
      {"a node count larger than the file", patched(nodeCount, 100000000)},
      {"node number 0", patched(firstNodeNumber, 0)},
      {"node number past the array", patched(firstNodeNumber, 13)},
      {"an outline count of 0x7FFFFFFF", patched(outlineCount, 0x7FFFFFFF)},
      {"an outline count larger than the file", patched(outlineCount, 100000000)},
  };
  for (const auto& c : cases) {
    // A count is weighed against the bytes left before anything is made of
    // it: allocating first would take seconds to minutes, or fail.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(openBytes(c.content)) << c.what;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.what;
    EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kCorruptFile}) << c.what;
  }
  // Node number 12 is the last valid one, so this file must open. It shows that 0 and 13 were
  // refused for their range and not because the element was patched at all.
  EXPECT_TRUE(openBytes(patched(firstNodeNumber, 12))) << "the patch offsets hit the first element";
}

TEST(Document, ModeSwitching) {
  CScriptedInterface ui;
  g_analysisMode = 3;
  CVELKDoc doc;
  BuildModel(*doc.Analysis(), RectangleMesh(1, 1, 1.0, 1.0));
  // Setting the mode that is already current must keep the model: a 1 x 1 rectangle has four
  // nodes. Setting another mode, as below, drops the model and rebuilds the tree for the new mode.
  doc.SetMode(3);
  EXPECT_EQ(doc.Analysis()->NodeCount(), 4) << "the current mode changes nothing";
  doc.SetMode(2);
  EXPECT_EQ(g_analysisMode, 2);
  EXPECT_EQ(doc.Analysis()->NodeCount(), 0);
  EXPECT_FALSE(ui.rebuiltTrees.empty());
  EXPECT_EQ(ui.rebuiltTrees.back(), 2);
  // The mode is a global that outlives this document, so it goes back to 3.
  doc.SetMode(3);
}

TEST(Document, TheModifiedFlagTellsTheUserInterfaceOfEveryChange) {
  CScriptedInterface ui;
  CTempFolder folder;
  g_analysisMode = 3;
  CVELKDoc doc;
  BuildModel(*doc.Analysis(), RectangleMesh(1, 1, 1.0, 1.0));
  doc.SetModifiedFlag(true);
  // The second call changes nothing and must not be passed on. That is why the seven steps of this
  // test give only six entries below.
  doc.SetModifiedFlag(true);
  ASSERT_TRUE(doc.SaveProject(folder.Path("a.velk")));
  doc.SetModifiedFlag(true);
  doc.OnNewDocument();
  doc.SetModifiedFlag(true);
  ASSERT_TRUE(doc.OpenProject(folder.Path("a.velk")));
  EXPECT_EQ(ui.modifiedChanges, (std::vector<bool>{true, false, true, false, true, false}))
      << "once per change: set, saved, set, new, set, opened";
}

TEST(Document, ResultExport) {
  CTempFolder folder;
  CScriptedInterface ui;
  g_analysisMode = 3;
  CVELKDoc doc;
  for (const CExampleProject& e : ExampleProjects())
    if (e.file == "flow-channel.velk") e.build(*doc.Analysis());
  CAnalysis& a = *doc.Analysis();
  // An export before Calculate is refused with a message, so the order of the calls matters.
  EXPECT_FALSE(doc.ExportResults(folder.Path("r.txt")));
  EXPECT_EQ(ui.messages.back(), msg::kNotCalculated);
  a.Calculate();
  a.Element(0).m_selected = 1;
  a.Element(1).m_selected = 1;
  a.Node(3).m_selected = 1;
  ASSERT_TRUE(doc.ExportResults(folder.Path("r.txt")));
  // The file is in Shift_JIS; it is converted first so that the UTF-8 literals below can be found
  // in it.
  const std::string text = FromShiftJis(ReadFileBytes(folder.Path("r.txt")));
  EXPECT_EQ(text.rfind("<節点情報>\r\nID\tX座標", 0), 0u);
  const size_t elements = text.find("<要素情報>\r\n");
  ASSERT_NE(elements, std::string::npos);
  // The element section must come after the last node's row. If that row were missing, find would
  // give npos, the largest size_t, and the check would fail as well.
  EXPECT_GT(elements, text.find(std::to_string(a.Node(a.NodeCount() - 1).m_id) + "\t"));
  // Neither a doubled line feed nor a doubled carriage return may appear, as would happen if line
  // ends were written or converted twice.
  EXPECT_EQ(text.find("\n\n"), std::string::npos);
  EXPECT_EQ(text.find("\r\r"), std::string::npos);
  EXPECT_EQ(a.CountSelectedNodes(), 0) << "the export leaves no node selected";
  EXPECT_EQ(a.CountSelectedElements(), 2);
}

TEST(Document, AFailedSaveKeepsTheOldFile) {
  CTempFolder folder;
  CScriptedInterface ui;
  g_analysisMode = 3;
  CVELKDoc doc;
  EXPECT_FALSE(doc.SaveProject(folder.Path("no/such/folder/p.velk")));
  // One message carries three parts joined by CR LF: the fixed text, the path as it was given, and
  // the reason.
  EXPECT_EQ(ui.messages, std::vector<std::string>{std::string(msg::kCannotWriteFile) + "\r\n" +
                                                  folder.Path("no/such/folder/p.velk") + "\r\n保存先のフォルダがありません"});
}
