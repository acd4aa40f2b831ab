// The solver settings: the settings sheet's part and the settings file.
#include <gtest/gtest.h>

#include "AppState.h"
#include "Document.h"
#include "Messages.h"
#include "Profile.h"
#include "ScriptedInterface.h"
#include "SettingSheet.h"
#include "SolverSettingsScope.h"

namespace {

// Each test starts with an empty settings file and the automatic solver, so the sheet opens with
// kind 0 and tolerance 1e-10.
class SolverSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    std::remove(AppProfile().Path().c_str());
    AppProfile().Reload();
    g_analysisMode = 3;
    document.CreateAnalysis(3);
  }
  CSolverSettingsScope defaults{SolverKind::Automatic};
  CScriptedInterface ui;
  CVELKDoc document;
};

}  // namespace

TEST_F(SolverSettings, TheSheetSetsTheSolverAndItsToleranceOnOkOnly) {
  ui.dialogs.push_back([](CDialogData& d) {
    auto& sheet = dynamic_cast<CSettingSheet&>(d);
    EXPECT_EQ(sheet.m_solver.m_kind, 0);
    EXPECT_EQ(sheet.m_solver.m_tolerance, 1e-10);
    // The sheet holds the solver as a number; 2 stands for SolverKind::Amg, as the OK case below
    // confirms.
    sheet.m_solver.m_kind = 2;
    return false;
  });
  RunSettingsCommand();
  EXPECT_EQ(GetSolverKind(), SolverKind::Automatic) << "Cancel changes nothing";
  // Getting the fallback -1 back proves that Cancel did not write the key.
  EXPECT_EQ(AppProfile().GetInt("Solver", "Kind", -1), -1);

  ui.dialogs.push_back([](CDialogData& d) {
    auto& sheet = dynamic_cast<CSettingSheet&>(d);
    sheet.m_solver.m_kind = 2;
    sheet.m_solver.m_tolerance = 1e-12;
    return true;
  });
  RunSettingsCommand();
  EXPECT_EQ(GetSolverKind(), SolverKind::Amg);
  EXPECT_EQ(GetSolverSettings().tolerance, 1e-12);
  // Rereads the file, so the exact comparison below also covers the text form: enough digits must
  // be written to give the same double again.
  AppProfile().Reload();
  const CSolverSettings read = ReadSolverSettings(AppProfile());
  EXPECT_EQ(read.kind, SolverKind::Amg);
  EXPECT_EQ(read.tolerance, 1e-12) << "written without loss";
}

TEST_F(SolverSettings, AToleranceOutsideZeroToOneIsRefused) {
  // Both ends of the range are excluded: 0.0 and 1.0 themselves are refused.
  for (double bad : {0.0, -1e-8, 1.0}) {
    ui.messages.clear();
    ui.dialogs.push_back([bad](CDialogData& d) {
      auto& sheet = dynamic_cast<CSettingSheet&>(d);
      // Kind and tolerance are judged separately: Sparse takes effect even though the tolerance
      // entered with it is refused and 1e-10 stays.
      sheet.m_solver.m_kind = 1;
      sheet.m_solver.m_tolerance = bad;
      return true;
    });
    RunSettingsCommand();
    EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kBadTolerance}) << bad;
    EXPECT_EQ(GetSolverSettings().tolerance, 1e-10) << bad;
    EXPECT_EQ(GetSolverKind(), SolverKind::Sparse) << "the choice of the solver is kept";
  }
}

TEST_F(SolverSettings, UnusableValuesInTheFileReadAsTheDefaults) {
  struct Case {
    const char* kind;
    // Each row spoils both values at once. The tolerances cover trailing characters, numbers
    // outside the range and nan, for which every ordered comparison is false, so a test for "too
    // small or too large" alone would let it through.
    const char* tolerance;
  } cases[] = {{"7", "1e-10x"}, {"-1", "0"}, {"abc", "2"}, {"", "nan"}};
  for (const Case& c : cases) {
    AppProfile().WriteString("Solver", "Kind", c.kind);
    AppProfile().WriteString("Solver", "AmgTolerance", c.tolerance);
    const CSolverSettings s = ReadSolverSettings(AppProfile());
    EXPECT_EQ(s.kind, SolverKind::Automatic) << c.kind;
    EXPECT_EQ(s.tolerance, 1e-10) << c.tolerance;
  }
}
