// velk-cli solve --sweep-table on acoustic projects (runs the built program).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "AcousticFixtures.h"
#include "AppState.h"
#include "CommandRunner.h"
#include "Document.h"
#include "Format.h"
#include "MeshGenerator.h"
#include "ScriptedInterface.h"
#include "TestModels.h"

namespace {

const std::string kCli = VELK_BINARY_DIR "/cli/velk-cli";

// The program path gets its single quotes here; callers put quotes round the file paths inside
// their own arguments.
int RunCli(const std::string& arguments) { return RunCommand("'" + kCli + "' " + arguments).status; }

// Saves the duct, set for a sweep or a single frequency, and returns what an
// in-process calculation gives as the table text.
std::string SaveDuct(const std::string& path, bool sweep) {
  CScriptedInterface ui;
  // The mode is set before the document is made, because the static_cast below is valid only when
  // the document's analysis is an acoustic one.
  g_analysisMode = 1;
  CVELKDoc doc;
  auto& model = static_cast<CAnalysisAcoustic&>(*doc.Analysis());
  BuildThreeConditionDuct(model);
  model.m_analysisType = sweep ? 2 : 1;
  model.m_freqLower = 100;
  model.m_freqUpper = 400;
  model.m_freqStep = 37.5;
  model.m_frequency = 250;
  // The project is saved before this process calculates, so the command has to solve the model
  // itself to match the text returned here.
  EXPECT_TRUE(doc.SaveProject(path));
  model.Calculate();
  std::string expected;
  // Columns are separated by tabs and rows end in CR LF. The first column is cut to a whole
  // number, so 137.5 is expected as 137.
  for (int r = 0; r < model.m_freqResults.Rows(); ++r)
    expected += Format("%d\t%g\t%g\r\n", static_cast<int>(model.m_freqResults.At(r, 0)), model.m_freqResults.At(r, 1),
                       model.m_freqResults.At(r, 2));
  return expected;
}

}  // namespace

TEST(SweepTableCommand, WritesTheFrequencyTable) {
  if (!std::filesystem::exists(kCli)) GTEST_SKIP() << "velk-cli is not built";
  CTempFolder folder;
  const std::string expected = SaveDuct(folder.Path("duct.velk"), true);
  ASSERT_EQ(RunCli("solve '" + folder.Path("duct.velk") + "' --sweep-table '" + folder.Path("table.txt") + "'"), 0);
  EXPECT_EQ(ReadFileBytes(folder.Path("table.txt")), expected);
  // From 100 to 400 in steps of 37.5 is 300 / 37.5 = 8 steps, so 9 frequencies with two rows each.
  // This also rules out two empty texts comparing equal.
  EXPECT_EQ(std::count(expected.begin(), expected.end(), '\n'), 9 * 2);
}

TEST(SweepTableCommand, RefusedForProjectsWithoutASweep) {
  if (!std::filesystem::exists(kCli)) GTEST_SKIP() << "velk-cli is not built";
  CTempFolder folder;
  SaveDuct(folder.Path("single.velk"), false);
  {
    CScriptedInterface ui;
    g_analysisMode = 3;
    CVELKDoc doc;
    BuildModel(*doc.Analysis(), RectangleMesh(2, 2, 1, 1));
    ASSERT_TRUE(doc.SaveProject(folder.Path("flow.velk")));
  }
  // The output file exists beforehand with known bytes, so a refused command that still opened and
  // emptied it would be noticed.
  WriteFileBytes(folder.Path("table.txt"), "kept");
  for (const char* project : {"single.velk", "flow.velk"}) {
    EXPECT_EQ(RunCli("solve '" + folder.Path(project) + "' --sweep-table '" + folder.Path("table.txt") + "'"), 2)
        << project;
    EXPECT_EQ(ReadFileBytes(folder.Path("table.txt")), "kept");
  }
}
