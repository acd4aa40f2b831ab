// Damaged and hostile files at every boundary of the document: a message
// and an empty or unchanged model, never an abort.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "AnalysisFlow.h"
#include "AppState.h"
#include "CoordinateLimits.h"
#include "Document.h"
#include "MeshGenerator.h"
#include "Messages.h"
#include "ScriptedInterface.h"
#include "ShiftJis.h"
#include "TestModels.h"

namespace {

// A flow model of 2 x 1 squares with one condition on the left side.
void BuildSmall(CVELKDoc& doc) {
  // The cast holds only for a document made in flow mode, so each test sets g_analysisMode = 3
  // before it constructs one.
  auto& flow = static_cast<CAnalysisFlow&>(*doc.Analysis());
  BuildModel(flow, RectangleMesh(2, 1, 2.0, 1.0));
  AttachToLines(flow, flow.AddVelocityPotentialBC(1, 0, CMatrix::Point(0, 0)), [](double x, double) { return x == 0; });
}

}  // namespace

// Each way in or out gets a folder's path. The whole message list is compared, so a message too
// many or in another order fails as well; the .vor import is expected to give three.
TEST(HostileFiles, AFolderWhereAFileIsExpectedGivesAMessage) {
  CTempFolder folder;
  CScriptedInterface ui;
  g_analysisMode = 3;
  const std::string dir = folder.Root();
  const struct {
    const char* what;
    std::function<bool(CVELKDoc&)> run;
    std::vector<std::string> messages;
  } cases[] = {
      {"open", [&](CVELKDoc& d) { return d.OpenProject(dir); }, {msg::kCannotOpenFile}},
      {"import .vor", [&](CVELKDoc& d) { return d.ImportMesh(dir); },
       {msg::kCannotOpenFile, msg::kWrongFormat, msg::kWrongFormat}},
      {"import .txt", [&](CVELKDoc& d) { return d.ImportModelText(dir); }, {msg::kCannotOpenFile}},
      {"save", [&](CVELKDoc& d) { return d.SaveProject(dir); },
       {std::string(msg::kCannotWriteFile) + "\r\n" + dir + "\r\n同じ名前のフォルダがあります"}},
  };
  // The recorder is shared by the cases, so it is cleared each time, while the document is new: a
  // node count of 0 then shows that the failed call left nothing half loaded.
  for (const auto& c : cases) {
    ui.messages.clear();
    CVELKDoc doc;
    EXPECT_FALSE(c.run(doc)) << c.what;
    EXPECT_EQ(ui.messages, c.messages) << c.what;
    EXPECT_EQ(doc.Analysis()->NodeCount(), 0) << c.what;
  }
  // An export into a folder: the model stays.
  CVELKDoc doc;
  BuildSmall(doc);
  // Set by hand, as nothing is solved here; the export is then expected to fail on the folder
  // alone.
  doc.Analysis()->m_calculated = 1;
  ui.messages.clear();
  EXPECT_FALSE(doc.ExportResults(dir));
  EXPECT_EQ(ui.messages, std::vector<std::string>{std::string(msg::kCannotWriteFile) + "\r\n" + dir +
                                                  "\r\n同じ名前のフォルダがあります"});
  // 2 x 1 cells have 3 x 2 = 6 nodes. The folder itself must also survive the failed write.
  EXPECT_EQ(doc.Analysis()->NodeCount(), 6);
  EXPECT_TRUE(std::filesystem::is_directory(dir));
}

TEST(HostileFiles, CoordinatesTheGeometryCannotUseAreRefusedWhenRead) {
  CTempFolder folder;
  CScriptedInterface ui;
  g_analysisMode = 3;
  // The head announces three nodes and the rest one element, so each case supplies three node
  // rows, then its outline points and the end line.
  const std::string vorHead = "mesh\nノード数 3\nNo. X Y\n";
  const std::string vorRest = "\n要素数 1\n1 2 3\n\n輪郭指定\nNo. X Y\n";
  // Sizes up to 1e15 are accepted, with either sign, and 2e15 is refused, as are NaN and infinity.
  // Both file formats are tried with a bad node and with a bad outline point.
  const struct {
    const char* file;
    std::string text;
    std::string message;  // empty: accepted
  } cases[] = {
      {"m.vor", vorHead + "1 0 0\n2 1e40 0\n3 0 1\n" + vorRest + "1 0 0\n2 1 0\nend of data\n",
       CoordinateRefusal(kNodeNumberEntity, 2, 1e40, 0)},
      {"m.vor", vorHead + "1 0 0\n2 1 0\n3 0 1\n" + vorRest + "1 0 0\n2 1 0\n3 nan 1\nend of data\n",
       CoordinateRefusal(kOutlinePointEntity, 3, NAN, 1)},
      {"m.vor", vorHead + "1 0 0\n2 -1e13 0\n3 0 1\n" + vorRest + "1 0 0\n2 -1e13 0\nend of data\n", ""},
      {"m.txt", "3\n1\t-inf\t0\n2\t1\t0\n3\t0\t1\n1\n1\t2\t3\n2\n0\t0\n1\t0\n", CoordinateRefusal(kNodeNumberEntity, 1, -INFINITY, 0)},
      {"m.txt", "3\n1\t0\t0\n2\t1\t0\n3\t0\t1\n1\n1\t2\t3\n2\n0\t0\n1\t2e15\n", CoordinateRefusal(kOutlinePointEntity, 2, 1, 2e15)},
      {"m.txt", "3\n1\t0\t0\n2\t1e15\t0\n3\t0\t1\n1\n1\t2\t3\n2\n0\t0\n1\t-1e15\n", ""},
  };
  for (const auto& c : cases) {
    WriteFileBytes(folder.Path(c.file), ToShiftJis(c.text));
    ui.messages.clear();
    CVELKDoc doc;
    // The extension picks the importer, so a new case needs only a file name and its text.
    const bool mesh = std::string(c.file).ends_with(".vor");
    const bool ok = mesh ? doc.ImportMesh(folder.Path(c.file)) : doc.ImportModelText(folder.Path(c.file));
    EXPECT_EQ(ok, c.message.empty()) << c.text;
    EXPECT_EQ(ui.messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    EXPECT_EQ(doc.Analysis()->NodeCount(), ok ? 3 : 0);
  }
  // The table builds its expected messages with CoordinateRefusal itself and would not notice
  // wrong wording, so the text is checked once literally.
  EXPECT_NE(CoordinateRefusal(kNodeNumberEntity, 2, 1e40, 0).find("2番目の節点の座標値(1e+40 , 0)"), std::string::npos);

  // A project whose node or outline line holds such a point.
  for (int which : {0, 1}) {
    CVELKDoc doc;
    BuildSmall(doc);
    CAnalysis& a = *doc.Analysis();
    CMatrix& point = which == 0 ? a.Node(4).m_coordinates : a.Line(2).m_end;
    // Written straight into the model through the reference. The save below has to succeed, so the
    // refusal comes from reading the file back. The message names the entity by its id, where the
    // text imports use its number in the file.
    point.At(1) = which == 0 ? NAN : -3e15;
    const std::string expected = which == 0 ? CoordinateRefusal(kNodeIdEntity, a.Node(4).m_id, 1, NAN)
                                            : CoordinateRefusal(kLineIdEntity, a.Line(2).m_id, point.At(0), -3e15);
    ASSERT_TRUE(doc.SaveProject(folder.Path("p.velk")));
    ui.messages.clear();
    CVELKDoc reader;
    EXPECT_FALSE(reader.OpenProject(folder.Path("p.velk")));
    EXPECT_EQ(ui.messages, std::vector<std::string>{expected});
    EXPECT_EQ(reader.Analysis()->NodeCount(), 0);
  }
}

TEST(HostileFiles, AStoredNextIdBelowTheIdsOfTheFileIsRaisedPastThem) {
  CTempFolder folder;
  CScriptedInterface ui;
  g_analysisMode = 3;
  int largest = 0;
  {
    CVELKDoc doc;
    BuildSmall(doc);
    largest = g_nextEntityId - 1;  // the condition's id, the last one given
    ASSERT_TRUE(doc.SaveProject(folder.Path("p.velk")));
  }
  // Zero, a negative value, one among the ids in use, and the largest id itself, which is one too
  // low because the condition already has it.
  for (int32_t stored : {0, -5, 3, largest}) {
    // Each round starts from the untouched p.velk and writes its damaged copy to q.velk, so the
    // rounds don't add up.
    std::string bytes = ReadFileBytes(folder.Path("p.velk"));
    std::memcpy(bytes.data() + 13, &stored, 4);  // the body's first int32
    WriteFileBytes(folder.Path("q.velk"), bytes);
    CVELKDoc doc;
    ASSERT_TRUE(doc.OpenProject(folder.Path("q.velk")));
    auto& flow = static_cast<CAnalysisFlow&>(*doc.Analysis());
    const int id = flow.AddVelocityBC(CMatrix::Point(1, 0));
    EXPECT_EQ(id, largest + 1) << "stored " << stored;
    flow.Node(3).m_selected = 1;
    EXPECT_TRUE(flow.AttachBCToSelectedNodes(id));
    // The lookup goes by id and the addresses are compared: had the new condition received an id
    // already in use, another condition could be found in its place.
    EXPECT_EQ(flow.FindBC(flow.Node(3).m_bcId), &flow.m_velocityBCs.back());
    for (int i = 0; i < flow.NodeCount(); ++i) EXPECT_NE(flow.Node(i).m_id, id) << "no entity shares the id";
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST(HostileFiles, TextsThatShiftJisCannotHoldAreNamedBeforeASave) {
  CTempFolder folder;
  CScriptedInterface ui;
  g_analysisMode = 3;
  CVELKDoc doc;
  BuildSmall(doc);
  CAnalysis& a = *doc.Analysis();
  a.SetMemo("①～－ only CP932 has");  // Shift-JIS holds these: no question
  ASSERT_TRUE(doc.SaveProject(folder.Path("p.velk")));
  EXPECT_TRUE(ui.messages.empty());

  a.SetMemo("café");
  a.AddMaterial("水🙂", 0, 0, 1000, 0, "");
  // Declines the question that the save is expected to ask.
  ui.answers = {false};
  EXPECT_FALSE(doc.SaveProject(folder.Path("q.velk")));
  // Both texts, the memo and the material name, must come in a single question.
  ASSERT_EQ(ui.messages.size(), 1u);
  const std::string& question = ui.messages[0];
  // rfind from position 0 can match only at the start, so this tests that the question begins with
  // the fixed text.
  EXPECT_EQ(question.rfind(msg::kTextsChangedOnSave, 0), 0u);
  EXPECT_NE(question.find("「水🙂」"), std::string::npos) << question;
  EXPECT_NE(question.find("「café」"), std::string::npos) << question;
  EXPECT_FALSE(std::filesystem::exists(folder.Path("q.velk"))) << "cancelled: nothing written";

  ui.answers = {true};
  ASSERT_TRUE(doc.SaveProject(folder.Path("q.velk")));
  CVELKDoc back;
  ASSERT_TRUE(back.OpenProject(folder.Path("q.velk")));
  // Once accepted, the save replaces the character Shift-JIS lacks with a question mark and keeps
  // the rest of the text.
  EXPECT_EQ(back.Analysis()->GetMemo(), "caf?");
}
