// The shared commands behind the shell's dialogs: selection dialog,
// settings sheet, memo.
#include <gtest/gtest.h>

#include "AnalysisFlow.h"
#include "AppState.h"
#include "DialogFill.h"
#include "Document.h"
#include "InfoDlg.h"
#include "MeshGenerator.h"
#include "Profile.h"
#include "ScriptedInterface.h"
#include "SelectDlg.h"
#include "SettingSheet.h"
#include "TreeCommands.h"

namespace {

// Gives each test a flow document with two cells, 4 triangles in all, and a scripted interface
// that answers dialogs from a queue. The answer must be queued before the command that opens the
// dialog.
class ShellCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    std::remove(AppProfile().Path().c_str());
    // The profile is shared by the whole process and keeps values in memory, so removing its file
    // is not enough; Reload drops what an earlier test left.
    AppProfile().Reload();
    g_analysisMode = 3;
    document.CreateAnalysis(3);
    BuildModel(*document.Analysis(), RectangleMesh(2, 1, 2.0, 1.0));
  }
  // Asks the document each time, because SetMode replaces the analysis object and a kept reference
  // would dangle.
  CAnalysis& analysis() { return *document.Analysis(); }

  CScriptedInterface ui;
  CVELKDoc document;
};

}  // namespace

TEST_F(ShellCommands, SelectDialogCategoriesAndButtons) {
  struct Case {
    int category, position;
  };
  // The dialog lists categories by position from 0, while g_selectKind holds the category number:
  // position 4 is category 10, and position 1 below is category 2.
  for (Case c : {Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, 3}, Case{10, 4}}) {
    CSelectDlg dlg(c.category);
    EXPECT_EQ(dlg.OnInitDialog(), c.position);
    EXPECT_EQ(g_selectKind, c.category);
  }
  EXPECT_EQ(CSelectDlg::CategoryNames()[4], "すべてのｵﾌﾞｼﾞｪｸﾄ");
  CSelectDlg dlg(10);
  dlg.OnInitDialog();
  dlg.OnCategoryChanged(1);
  EXPECT_EQ(g_selectKind, 2);
  dlg.OnSelectAll();
  EXPECT_EQ(analysis().CountSelectedElements(), 4);
  EXPECT_EQ(analysis().CountSelectedNodes(), 0);
  // A node is selected although the category is elements, so Cancel has to clear more than the
  // current category.
  analysis().Node(0).m_selected = 1;
  dlg.OnCancel();
  EXPECT_EQ(analysis().CountSelectedElements() + analysis().CountSelectedNodes(), 0);
  EXPECT_EQ(g_selectKind, 0);

  dlg.OnRectSelect(1);
  EXPECT_EQ(g_rectSelect, 1);
  EXPECT_EQ(ui.fits, 1);
  dlg.OnDisplayChecks(0, 1, 0, 1);
  EXPECT_EQ(g_showNodes + g_showLines, 0);
  // These flags are global, so they are switched on again after the check.
  dlg.OnDisplayChecks(1, 1, 1, 1);
  analysis().Line(0).m_selected = 1;
  bool readOnly = false;
  ui.dialogs.push_back(Fill<CInfoDlg>([&](CInfoDlg& info) { readOnly = info.m_readOnly; }));
  dlg.OnShowInfo();
  EXPECT_EQ(ui.dialogTitles.back(), "情報");
  EXPECT_TRUE(readOnly) << "an information text, not for typing";
  dlg.OnOK();
  EXPECT_EQ(g_rectSelect + g_selectKind, 0);
  EXPECT_EQ(analysis().CountSelectedLines(), 1) << "OK keeps the selection";
}

TEST_F(ShellCommands, SelectDialogPlacement) {
  const auto first = CSelectDlg::LoadPlacement();
  EXPECT_EQ(first.left, 100);
  EXPECT_EQ(first.top, 100);
  EXPECT_EQ(first.right - first.left, 221);
  EXPECT_EQ(first.bottom - first.top, 290);
  CSelectDlg::SavePlacement({10, 20, 30, 40});
  // Forces the next load to read the file instead of the values still in memory.
  AppProfile().Reload();
  EXPECT_EQ(CSelectDlg::LoadPlacement().bottom, 40);
}

TEST_F(ShellCommands, SettingsSheetOkStoresCancelKeeps) {
  // A setting the sheet does not edit, used at the end to see that OK leaves it as it was.
  CDisplaySettings s = analysis().GetDisplaySettings();
  s.m_showUndeformed = 1;
  analysis().SetDisplaySettings(s);

  // The fields are changed before false, meaning Cancel, is returned, so the command itself has to
  // discard them.
  ui.dialogs.push_back([](CDialogData& d) {
    auto& sheet = dynamic_cast<CSettingSheet&>(d);
    sheet.m_common.m_record.m_nodeColour = 0x123456;
    sheet.m_common.m_lineSize = 7;
    return false;
  });
  RunSettingsCommand();
  EXPECT_EQ(analysis().GetDisplaySettings().m_nodeColour, 0x00FFFF);
  EXPECT_EQ(AppProfile().GetInt("Line", "Size", -1), -1) << "Cancel writes nothing";

  ui.dialogs.push_back([](CDialogData& d) {
    auto& sheet = dynamic_cast<CSettingSheet&>(d);
    EXPECT_EQ(sheet.Title(), "設定");
    EXPECT_EQ(sheet.m_common.m_nodeSize, 5);
    sheet.m_common.m_record.m_nodeColour = 0x123456;
    sheet.m_common.m_lineSize = 7;
    return true;
  });
  RunSettingsCommand();
  EXPECT_EQ(analysis().GetDisplaySettings().m_nodeColour, 0x123456);
  EXPECT_EQ(analysis().GetDisplaySettings().m_lineSize, 7);
  EXPECT_EQ(analysis().GetDisplaySettings().m_showUndeformed, 1) << "carried through the sheet";
  EXPECT_EQ(AppProfile().GetInt("Line", "Size", -1), 7);
  // The lowest byte of 0x123456 is red, hence 0x56.
  EXPECT_EQ(AppProfile().GetInt("Node", "R", -1), 0x56);

  document.SetMode(2);  // a new analysis object starts from the file
  document.SetMode(3);
  EXPECT_EQ(document.Analysis()->GetDisplaySettings().m_lineSize, 7);
}

TEST_F(ShellCommands, MemoEditedOnOkOnly) {
  analysis().SetMemo("a");
  ui.dialogs.push_back([](CDialogData& d) {
    auto& info = dynamic_cast<CInfoDlg&>(d);
    EXPECT_EQ(info.m_text, "a");
    EXPECT_FALSE(info.m_readOnly) << "the memo is typed in";
    // The text is changed even though the dialog is cancelled; neither the memo nor the modified
    // flag may follow it.
    info.m_text = "b\r\nc";
    return false;
  });
  EditMemo();
  EXPECT_EQ(analysis().GetMemo(), "a");
  EXPECT_FALSE(document.IsModified());
  ui.dialogs.push_back([](CDialogData& d) {
    dynamic_cast<CInfoDlg&>(d).m_text = "b\r\nc";
    return true;
  });
  EditMemo();
  EXPECT_EQ(analysis().GetMemo(), "b\r\nc");
  EXPECT_TRUE(document.IsModified());
}
