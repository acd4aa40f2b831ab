// What the heat mode shows: the temperature range, point information, the
// information tables and the exported result text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "AnalysisHeat.h"
#include "AppState.h"
#include "Document.h"
#include "HeatFixtures.h"
#include "MeshGenerator.h"
#include "ScriptedInterface.h"
#include "ShiftJis.h"
#include "TestModels.h"

namespace {

// A 2 x 1 plate with the calculated field T = 10 + 3x (set by hand).
std::unique_ptr<CAnalysisHeat> LinearField() {
  // Two by one cells give six nodes at x = 0, 1 and 2, so the field takes the values 10, 13 and 16
  // that the tests below rely on.
  auto heat = HeatModel(RectangleMesh(2, 1, 2.0, 1.0));
  for (int i = 0; i < heat->NodeCount(); ++i) heat->Node(i).m_values.At(0) = 10.0 + 3.0 * heat->Node(i).X();
  // Nothing is solved here, so the flag is set by hand to make the written values count as a
  // result.
  heat->m_calculated = 1;
  return heat;
}

}  // namespace

TEST(HeatResults, RangeOfTheNodeTemperatures) {
  auto heat = LinearField();
  // One node at x = 1 drops from 13 to -2.5. The minimum then comes from this node, while the
  // nodes at x = 2 still give the maximum 10 + 3 * 2 = 16.
  heat->Node(4).m_values.At(0) = -2.5;
  heat->PrepareResult(1);
  EXPECT_EQ(heat->m_resultMax, 16.0);
  EXPECT_EQ(heat->m_resultMin, -2.5);
  // A range that the node values cannot produce: had the next call worked it out again, the
  // maximum would be back at 16 instead of 1.
  heat->SetResultRange(1, 0);
  heat->PrepareResult(7);  // no such kind: the range stays
  EXPECT_EQ(heat->m_resultMax, 1.0);
}

TEST(HeatResults, PointTextInterpolatesInsideAndShowsZeroOutside) {
  auto heat = LinearField();
  // The field is linear, so interpolating within an element gives it back: 10 + 3 * 0.5 = 11.5.
  EXPECT_EQ(heat->GetPointInfoText(CMatrix::Point(0.5, 0.25), 1), "x: 0.5\r\ny: 0.25\r\n\r\n温度: 11.5\r\n");
  EXPECT_EQ(heat->GetPointInfoText(CMatrix::Point(5, 5), 1), "x: 5\r\ny: 5\r\n\r\n温度: 0\r\n");
  EXPECT_EQ(heat->GetPointInfoText(CMatrix::Point(1, 0), 1), "x: 1\r\ny: 0\r\n\r\n温度: 13\r\n")
      << "a point on an edge takes the field there";
  // With result kind 0 the text ends after the coordinates and has no temperature line.
  EXPECT_EQ(heat->GetPointInfoText(CMatrix::Point(0.5, 0.25), 0), "x: 0.5\r\ny: 0.25\r\n\r\n");
}

TEST(HeatResults, InfoTextListsTheSelectedConditionsAfterTheSharedTables) {
  auto heat = LinearField();
  EXPECT_EQ(heat->GetInfoText(), "");
  const int t = heat->AddTemperatureBC(1, 0, 0, CMatrix::Point(80, 0));
  const int q = heat->AddHeatFluxBC(CMatrix::Point(-1.5, 0));
  // The x part of the point is the outside temperature and the y part the heat transfer
  // coefficient, as the expected columns show.
  const int c1 = heat->AddConvectionBC(CMatrix::Point(20, 5));
  const int c2 = heat->AddConvectionBC(CMatrix::Point(25, 0.5));
  heat->AddConvectionBC(CMatrix::Point(1, 1));  // not selected
  heat->m_convectionBCs[1].m_name = "外気";
  // After this call conditions of all three kinds count as selected but no line does, so one
  // condition is taken out and one line put in by hand.
  heat->SetSelection(4, 1);
  heat->m_convectionBCs[2].m_selected = 0;
  heat->Line(0).m_selected = 1;

  // The tables come in a fixed order, convection before flux before temperature, not in the order
  // of adding. An unnamed condition leaves its name column empty, hence the two tabs in a row.
  const std::string expected = "<ﾗｲﾝ情報>\r\nID\t境界条件ID\r\n" + std::to_string(heat->Line(0).m_id) + "\t0\r\n" +
                               "<外気温度境界条件情報>\r\nID\t名前\t外気温度\t熱伝達率\r\n" + std::to_string(c1) +
                               "\t\t20\t5\r\n" + std::to_string(c2) + "\t外気\t25\t0.5\r\n" +
                               "<熱流速境界条件情報>\r\nID\t名前\t境界値\r\n" + std::to_string(q) + "\t\t-1.5\r\n" +
                               "<温度境界条件情報>\r\nID\t名前\t境界値\r\n" + std::to_string(t) + "\t\t80\r\n";
  EXPECT_EQ(heat->GetInfoText(), expected);
}

TEST(HeatResults, TheDocumentExportsTheNodeTemperatures) {
  CTempFolder folder;
  CScriptedInterface ui;
  // The mode is set before the document is made, because the reference cast below throws
  // std::bad_cast unless the document holds a heat analysis.
  g_analysisMode = 2;
  CVELKDoc doc;
  auto& heat = dynamic_cast<CAnalysisHeat&>(*doc.Analysis());
  BuildModel(heat, RectangleMesh(1, 1, 1.0, 1.0));
  GiveConductivity(heat, 1.0);
  // The test accepts every line, so all four nodes are held at 36.5 and the exported numbers are
  // known exactly.
  TemperatureOn(heat, 36.5, [](double, double) { return true; });
  heat.Calculate();
  ASSERT_TRUE(doc.ExportResults(folder.Path("t.txt")));
  EXPECT_EQ(FromShiftJis(ReadFileBytes(folder.Path("t.txt"))),
            "<節点情報>\r\nID\tX座標\tY座標\t境界条件ID\t計算値x\t計算値y\r\n"
            "1\t0\t0\t0\t36.5\t0\r\n2\t1\t0\t0\t36.5\t0\r\n3\t0\t1\t0\t36.5\t0\r\n4\t1\t1\t0\t36.5\t0\r\n");
}

TEST(HeatResults, CommandLineSolvesTheHeatExampleAndExportsItsTables) {
  const std::string cli = std::string(VELK_BINARY_DIR) + "/cli/velk-cli";
  const std::string example = std::string(VELK_SOURCE_DIR) + "/examples/fin-heat.velk";
  if (!std::filesystem::exists(cli) || !std::filesystem::exists(example)) GTEST_SKIP() << "velk-cli or the example missing";
  CTempFolder folder;
  // Both runs write the same project and log, so the project opened after the loop is the one from
  // the dense run.
  for (const char* solver : {"sparse", "dense"}) {
    const std::string out = folder.Path(std::string(solver) + ".txt");
    const std::string command = cli + " solve " + example + " --solver " + solver + " -o " +
                                folder.Path("solved.velk") + " --export " + out + " > " + folder.Path("log");
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadFileBytes(folder.Path("log"));
    const std::string text = FromShiftJis(ReadFileBytes(out));
    EXPECT_EQ(text.rfind("<節点情報>\r\n", 0), 0u) << solver;
    EXPECT_NE(ReadFileBytes(folder.Path("log")).find("calculated: 1"), std::string::npos);
  }
  // The base at x = 0 is held at 20; the chip makes the plate warmer.
  CScriptedInterface ui;
  CVELKDoc doc;
  ASSERT_TRUE(doc.OpenProject(folder.Path("solved.velk")));
  ASSERT_EQ(doc.Analysis()->Mode(), 2);
  // No calculation runs here: the range comes from the node values stored in the project, so it
  // also shows that they survive saving and loading.
  doc.Analysis()->PrepareResult(1);
  EXPECT_EQ(doc.Analysis()->m_resultMin, 20.0);
  EXPECT_GT(doc.Analysis()->m_resultMax, 25.0);
}
