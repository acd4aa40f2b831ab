// The flow operation tree driven by a scripted user: every command, its
// messages, and what it leaves in the model, the document and the tree.
#include <gtest/gtest.h>

#include <cmath>

#include "AnalysisFlow.h"
#include "AppState.h"
#include "DialogFill.h"
#include "Document.h"
#include "FlowDialogs.h"
#include "FlowTreeHandler.h"
#include "LegendDlg.h"
#include "ListDlg.h"
#include "MeshGenerator.h"
#include "Messages.h"
#include "RecordingContext.h"
#include "ScriptedInterface.h"
#include "TreeDriver.h"
#include "ValueDlg.h"

namespace {

// Paths are item texts joined by slashes. They have to match the tree's texts exactly, half-width
// characters included, or the click fails.
constexpr const char* kPotentialOk = "ﾓﾃﾞﾙ作成/境界条件/速度ﾎﾟﾃﾝｼｬﾙ/決定";
constexpr const char* kVelocityOk = "ﾓﾃﾞﾙ作成/境界条件/流速/決定";
constexpr const char* kMediumOk = "ﾓﾃﾞﾙ作成/要素特性/決定";

using CCountingFlow = CCountingResults<CAnalysisFlow>;

// The handler is given neither the model nor the document, so both have to exist as the current
// ones before a command runs. The members are public because the lambdas in the tests reach them
// through a FlowTree reference, which protected access would not allow.
class FlowTree : public ::testing::Test {
 public:
  void SetUp() override {
    // These globals outlive a test, so each one starts by setting them anew.
    g_analysisMode = 3;
    g_displayKind = 0;
    g_selectKind = 0;
    // A 4 x 1 rectangle of 4 x 2 cells: left side x = 0, right side x = 4.
    BuildModel(flow, RectangleMesh(4, 2, 4.0, 1.0));
    // Start with an unmodified document, so that a flag found set later comes from the command
    // under test.
    document.SetModifiedFlag(false);
  }
  // Keeps a result shown by the last test from carrying over into tests outside this fixture.
  void TearDown() override { g_displayKind = 0; }

  // The leading :: is needed because the member of the same name hides the free function.
  void SelectSide(double x) { ::SelectSide(flow, x); }
  int LinesWith(int bcId) const { return ::LinesWith(flow, bcId); }
  // Potential 1 on the left, 0 on the right, calculated.
  void Calculated() {
    const int left = flow.AddVelocityPotentialBC(1, 0, CMatrix::Point(1, 0));
    const int right = flow.AddVelocityPotentialBC(1, 0, CMatrix::Point(0, 0));
    AttachToLines(flow, left, [](double x, double) { return x == 0; });
    AttachToLines(flow, right, [](double x, double) { return x == 4; });
    // The answer to the question whether to calculate has to be queued before the click, since the
    // click runs the command to its end.
    ui.answers.push_back(true);
    tree.Click("計算実行");
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(flow.m_calculated, 1);
  }

  CScriptedInterface ui;
  CVELKDoc document;  // the document whose modified flag the commands set
  CCountingFlow flow;  // constructed last: the current analysis object
  CFlowTreeHandler handler;
  CTreeDriver tree{handler, ui};
};

}  // namespace

TEST_F(FlowTree, TreeHasTheFlowItems) {
  const CTreeItem root = handler.BuildTree();
  EXPECT_EQ(root.text, "VELK-流体解析");
  std::vector<std::string> top;
  for (const auto& c : root.children) top.push_back(c.text);
  EXPECT_EQ(top, (std::vector<std::string>{"ﾓﾃﾞﾙ作成", "ﾓﾃﾞﾙ編集", "計算実行", "結果表示"}));
  // Only the presence of the items is checked here; what the commands do is covered by the tests
  // below.
  for (const char* path : {kPotentialOk, kVelocityOk, kMediumOk, "ﾓﾃﾞﾙ編集/境界条件/編集", "ﾓﾃﾞﾙ編集/境界条件/削除",
                           "ﾓﾃﾞﾙ編集/要素特性", "結果表示/速度ﾎﾟﾃﾝｼｬﾙφ/凡例編集", "結果表示/圧力P/凡例編集",
                           "結果表示/速度V/凡例編集", "結果表示/速度ﾍﾞｸﾄﾙ/凡例編集", "結果表示/設定"})
    tree.Click(path);  // fails for a missing item
}

TEST_F(FlowTree, PotentialConditionOnSelectedLines) {
  tree.Click("ﾓﾃﾞﾙ作成/境界条件/速度ﾎﾟﾃﾝｼｬﾙ");
  // The selection dialog is opened for a kind of entity: 2 for elements, 3 for lines, 4 for
  // conditions.
  EXPECT_EQ(ui.openedSelectDialogs, std::vector<int>{3});
  SelectSide(0);
  // Pretends there is a result, so that its loss through the new condition can be seen.
  flow.m_calculated = 1;
  // Dialogs are scripted ahead: the click opens the dialog and takes the next entry of this queue
  // as the user's input.
  ui.dialogs.push_back(Fill<CValueDlg>([](CValueDlg& d) {
    EXPECT_EQ(d.m_description, "速度ﾎﾟﾃﾝｼｬﾙ値の入力");
    EXPECT_EQ(d.m_showCheck, 0);
    d.m_value = 2.5;
  }));
  tree.Click(kPotentialOk);
  ASSERT_EQ(flow.m_potentialBCs.size(), 1u);
  const CBCVelocityPotential& bc = flow.m_potentialBCs[0];
  EXPECT_EQ(bc.m_kind, 0);
  EXPECT_EQ(bc.m_flag1, 1);
  EXPECT_EQ(bc.m_values.At(0), 2.5);
  EXPECT_EQ(bc.m_values.At(1), 0.0);
  // The left side is two cells high and so consists of two lines.
  EXPECT_EQ(LinesWith(bc.m_id), 2);
  EXPECT_EQ(SelectedEntities(flow), 0);
  EXPECT_EQ(flow.m_calculated, 0);
  EXPECT_TRUE(document.IsModified());
  // The parent is selected again, which reopens the selection dialog for
  // the next condition.
  EXPECT_EQ(tree.Selected(), "ﾓﾃﾞﾙ作成/境界条件/速度ﾎﾟﾃﾝｼｬﾙ");
  EXPECT_EQ(ui.openedSelectDialogs, (std::vector<int>{3, 3}));
}

TEST_F(FlowTree, CancelCreatesNothingButClearsCalculated) {
  SelectSide(4);
  // Set so that the checks at the end show the flag cleared although the dialog is cancelled and
  // no condition is made.
  flow.m_calculated = 1;
  ui.dialogs.push_back(Cancel());
  tree.Click(kVelocityOk);
  EXPECT_EQ(ui.dialogTitles, std::vector<std::string>{"値の入力"});
  EXPECT_TRUE(flow.m_velocityBCs.empty());
  EXPECT_EQ(flow.CountSelectedLines(), 2) << "the selection stays for another try";
  EXPECT_EQ(flow.m_calculated, 0);
  EXPECT_TRUE(document.IsModified());
}

TEST_F(FlowTree, ConditionRefusedWithoutLinesOrWithOtherEntities) {
  struct Case {
    const char* name;
    std::function<void(FlowTree&)> select;
  };
  const Case cases[] = {
      {"nothing", [](FlowTree&) {}},
      {"a node too", [](FlowTree& t) { t.SelectSide(0), t.flow.Node(0).m_selected = 1; }},
      {"an element too", [](FlowTree& t) { t.SelectSide(0), t.flow.Element(0).m_selected = 1; }},
  };
  // Each case relies on the one before having left nothing selected, which the check inside the
  // loop confirms.
  for (const Case& c : cases) {
    c.select(*this);
    ui.messages.clear();
    tree.Click("計算実行");  // any other item, so that 決定 is a change
    // Drops the calculation question raised by the click above, so that only the message of the
    // refused command remains.
    ui.messages.clear();
    tree.Click(kVelocityOk);
    EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kSelectLines}) << c.name;
    // The refusal comes before the value is asked for, so no dialog may have been opened.
    EXPECT_TRUE(ui.dialogTitles.empty()) << c.name;
    EXPECT_EQ(SelectedEntities(flow), 0) << c.name;
    EXPECT_TRUE(flow.m_velocityBCs.empty()) << c.name;
  }
}

TEST_F(FlowTree, ConditionOnALineThatHasOneIsPartlyAttached) {
  const int old = flow.AddVelocityBC(CMatrix::Point(1, 0));
  SelectSide(0);
  flow.m_lines[0].m_selected = 1;  // a bottom line, before the left ones
  flow.m_lines[0].m_bcId = old;
  ui.dialogs.push_back(Fill<CValueDlg>([](CValueDlg& d) { d.m_value = -1; }));
  tree.Click(kVelocityOk);
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kLineHasBC});
  ASSERT_EQ(flow.m_velocityBCs.size(), 2u) << "the condition exists without the refused lines";
  EXPECT_EQ(LinesWith(flow.m_velocityBCs[1].m_id), 0);
  EXPECT_EQ(SelectedEntities(flow), 0);
}

TEST_F(FlowTree, EditChangesOnlyTheValueOfTheOneSelectedCondition) {
  // The second component, 7, is not offered in the dialog; it is there to show that an edit leaves
  // it alone.
  const int id = flow.AddVelocityBC(CMatrix::Point(-1, 7));
  AttachToLines(flow, id, [](double x, double) { return x == 0; });
  flow.m_calculated = 1;

  // This entry is not used up, because the command is refused before a dialog opens. It is still
  // at the front of the queue further down, where it is replaced by the real input.
  ui.dialogs.push_back(Cancel());
  tree.Click("ﾓﾃﾞﾙ編集/境界条件/編集");
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kSelectOneBC}) << "nothing selected";
  EXPECT_TRUE(ui.dialogTitles.empty());

  tree.Click("ﾓﾃﾞﾙ編集/境界条件");
  EXPECT_EQ(ui.openedSelectDialogs.back(), 4);
  // The 4 says that the id belongs to a condition, the same number the selection dialog is opened
  // with.
  flow.ToggleSelection(id, 4);
  ui.dialogs.front() = Fill<CValueDlg>([](CValueDlg& d) {
    EXPECT_EQ(d.m_description, "流速の入力");
    EXPECT_EQ(d.m_value, -1.0);
    d.m_value = -3;
  });
  tree.Click("ﾓﾃﾞﾙ編集/境界条件/編集");
  const CBCVelocity& bc = flow.m_velocityBCs[0];
  EXPECT_EQ(bc.m_id, id);
  EXPECT_EQ(bc.m_kind, 1);
  EXPECT_EQ(bc.m_values.At(0), -3.0);
  EXPECT_EQ(bc.m_values.At(1), 7.0);
  EXPECT_EQ(LinesWith(id), 2);
  EXPECT_EQ(flow.m_calculated, 0);
  EXPECT_EQ(SelectedEntities(flow), 0);

  // Two selected conditions are refused as well.
  flow.AddVelocityPotentialBC(1, 0, CMatrix::Point(0, 0));
  // Selects every entity of kind 4, here the velocity and the potential condition.
  flow.SetSelection(4, 1);
  ui.messages.clear();
  tree.Click("ﾓﾃﾞﾙ編集/境界条件");
  tree.Click("ﾓﾃﾞﾙ編集/境界条件/編集");
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kSelectOneBC});
  EXPECT_EQ(SelectedEntities(flow), 0);
}

TEST_F(FlowTree, DeleteRemovesTheSelectedConditionsAndTheirReferences) {
  const int id = flow.AddVelocityPotentialBC(1, 0, CMatrix::Point(1, 0));
  AttachToLines(flow, id, [](double x, double) { return x == 0; });
  // Nodes can refer to a condition just as lines do, and the deletion has to clear both kinds of
  // reference.
  flow.Node(0).m_bcId = id;
  tree.Click("ﾓﾃﾞﾙ編集/境界条件/削除");
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kSelectBC});
  flow.ToggleSelection(id, 4);
  // Unlike creating a condition, deleting one is not refused because something else is selected
  // too; the element merely loses its selection.
  flow.Element(0).m_selected = 1;
  ui.messages.clear();
  // Moves off the delete item, so that clicking it a second time is a change of selection again.
  tree.Click("ﾓﾃﾞﾙ編集/境界条件");
  tree.Click("ﾓﾃﾞﾙ編集/境界条件/削除");
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kDeleteSelectedBCs});
  EXPECT_TRUE(flow.m_potentialBCs.empty());
  EXPECT_EQ(LinesWith(id), 0);
  EXPECT_EQ(flow.Node(0).m_bcId, 0);
  EXPECT_EQ(SelectedEntities(flow), 0);
  EXPECT_TRUE(document.IsModified());
}

TEST_F(FlowTree, NewMediumForTheSelectedElements) {
  tree.Click("ﾓﾃﾞﾙ作成/要素特性");
  EXPECT_EQ(ui.openedSelectDialogs, std::vector<int>{2});
  tree.Click(kMediumOk);
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kSelectElements});
  EXPECT_TRUE(ui.dialogTitles.empty());

  // Two media exist already, so the name proposed for the next one ends in 3.
  flow.AddMaterial("a", 0, 0, 1, 0, "");
  flow.AddMaterial("b", 0, 0, 1, 0, "");
  flow.Element(0).m_selected = flow.Element(3).m_selected = 1;
  ui.dialogs.push_back(Fill<CFlowMediumDlg>([](CFlowMediumDlg& d) {
    EXPECT_EQ(d.m_name, "媒体3");
    EXPECT_EQ(d.m_density, 0.0);
    d.m_name = "水";
    d.m_density = 1000;
  }));
  tree.Click(kMediumOk);
  ASSERT_EQ(flow.m_materials.size(), 3u);
  const CMaterialProperty& water = flow.m_materials[2];
  EXPECT_EQ(water.m_name, "水");
  // The density is kept in m_constant1.
  EXPECT_EQ(water.m_constant1, 1000.0);
  EXPECT_EQ(flow.Element(0).m_materialId, water.m_id);
  EXPECT_EQ(flow.Element(3).m_materialId, water.m_id);
  // An element that was not selected keeps 0, which means no medium.
  EXPECT_EQ(flow.Element(1).m_materialId, 0);
  EXPECT_EQ(flow.CountSelectedElements(), 0);
}

TEST_F(FlowTree, MediaListEditsAndDeletesUntilClosed) {
  const int air = flow.AddMaterial("空気", 0, 0, 1.2, 0, "");
  flow.AddMaterial("", 0, 0, 1, 0, "");
  flow.SetSelection(2, 1);
  // Gives the first medium to all elements, so that deleting it later has references to clear.
  flow.AssignMaterial(air);
  flow.m_calculated = 1;
  // Captured by value, because the script runs only at the click, long after the arguments of this
  // call are gone.
  auto list = [](int chosen, int action, std::vector<std::string> expected) {
    return Fill<CListDlg>([=](CListDlg& d) {
      EXPECT_EQ(d.m_items, expected);
      d.m_chosen = chosen;
      d.m_action = action;
    });
  };
  // Nothing is chosen in the list, so this round gives only a message and the list opens again.
  ui.dialogs.push_back(list(-1, CListDlg::kEdit, {"空気", "No Name"}));
  // The list shows a medium without a name as "No Name", while the dialog for it shows the empty
  // name that is really stored.
  ui.dialogs.push_back(list(1, CListDlg::kEdit, {"空気", "No Name"}));
  ui.dialogs.push_back(Fill<CFlowMediumDlg>([](CFlowMediumDlg& d) {
    EXPECT_EQ(d.m_name, "");
    EXPECT_EQ(d.m_density, 1.0);
    d.m_name = "油";
    d.m_density = 900;
  }));
  // The expected texts show that the list is filled anew each time it opens: the changed name is
  // there at once, and the deleted medium is missing in the next round.
  ui.dialogs.push_back(list(0, CListDlg::kDelete, {"空気", "油"}));
  ui.dialogs.push_back(list(0, CListDlg::kEdit, {"油"}));
  ui.dialogs.push_back(Cancel());  // the medium dialog: nothing changes
  ui.dialogs.push_back(Cancel());  // the list is closed
  // This single click works through the whole queue: five openings of the list with two medium
  // dialogs in between.
  tree.Click("ﾓﾃﾞﾙ編集/要素特性");
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kChooseFromList});
  ASSERT_EQ(flow.m_materials.size(), 1u);
  EXPECT_EQ(flow.m_materials[0].m_name, "油");
  EXPECT_EQ(flow.m_materials[0].m_constant1, 900.0);
  // The elements that used the deleted medium fall back to having none.
  for (int i = 0; i < flow.ElementCount(); ++i) EXPECT_EQ(flow.Element(i).m_materialId, 0);
  EXPECT_EQ(flow.m_calculated, 0);
  EXPECT_TRUE(document.IsModified());
  EXPECT_EQ(tree.Selected(), "ﾓﾃﾞﾙ編集");
  // An empty queue proves that the list was opened as often as scripted and not closed early.
  EXPECT_TRUE(ui.dialogs.empty());
}

TEST_F(FlowTree, CalculationAsksFirstAndMarksModifiedEitherWay) {
  // One line with a potential is enough for a solution: with no flow prescribed elsewhere the
  // potential is 1 everywhere.
  const int left = flow.AddVelocityPotentialBC(1, 0, CMatrix::Point(1, 0));
  AttachToLines(flow, left, [](double x, double) { return x == 0; });
  // Answering no still marks the document as modified, though nothing is calculated.
  ui.answers.push_back(false);
  tree.Click("計算実行");
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kAskCalculate});
  EXPECT_EQ(flow.m_calculated, 0);
  EXPECT_TRUE(document.IsModified());
  EXPECT_EQ(tree.Selected(), "") << "the root is selected again";
  ui.answers.push_back(true);
  tree.Click("計算実行");
  EXPECT_EQ(flow.m_calculated, 1);
}

TEST_F(FlowTree, ResultsNeedACalculation) {
  tree.Click("結果表示/圧力P");
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kNotCalculated});
  EXPECT_EQ(g_displayKind, 0);
  EXPECT_EQ(tree.Selected(), "結果表示");
  // prepared counts how often a result range was computed; the refusal has to come before that.
  EXPECT_EQ(flow.prepared, 0);
}

TEST_F(FlowTree, RangeIsComputedOnlyWhenTheKindChanges) {
  Calculated();
  tree.Click("結果表示/圧力P");
  EXPECT_EQ(g_displayKind, 2);
  EXPECT_EQ(flow.prepared, 1);
  // Pressure 0.5 rho |grad phi|^2 with phi from 1 to 0 over the width 4.
  EXPECT_NEAR(flow.m_resultMax, 0.5 / 16, 1e-12);

  // The lambda refers to the test's own variables, which is fine since the click below runs it
  // before they go out of scope.
  ui.dialogs.push_back(Fill<CLegendDlg>([&](CLegendDlg& d) {
    EXPECT_EQ(d.m_maximum, flow.m_resultMax);
    EXPECT_EQ(d.m_minimum, flow.m_resultMin);
    d.m_maximum = 10;
    d.m_minimum = -10;
  }));
  tree.Click("結果表示/圧力P/凡例編集");
  EXPECT_EQ(tree.Selected(), "結果表示/圧力P");
  EXPECT_EQ(g_displayKind, 2) << "the result stays shown";
  EXPECT_EQ(flow.prepared, 1) << "selecting the shown kind again keeps the user's range";
  EXPECT_EQ(flow.m_resultMax, 10.0);
  EXPECT_EQ(flow.m_resultMin, -10.0);
  {
    CRecordingContext dc;  // a redraw keeps the user's range
    flow.DrawLegendTitle(2);
    flow.DrawResult(2);
    // Text 0 is the title, so text 1 is the label of the maximum.
    EXPECT_EQ(dc.OfKind("text")[1]->text, "10");
  }
  // The handler is called directly because this item is already selected in the tree, where a
  // click would be no change.
  handler.OnTreeItem("圧力P", "結果表示");  // the same result clicked again
  EXPECT_EQ(flow.prepared, 1);
  EXPECT_EQ(flow.m_resultMax, 10.0);

  tree.Click("結果表示/速度V");
  tree.Click("結果表示/速度ﾍﾞｸﾄﾙ");
  // One for the pressure and one for each of the two kinds clicked since.
  EXPECT_EQ(flow.prepared, 3);
  EXPECT_EQ(g_displayKind, 4);
  // The potential falls by 1 over the length 4, so the speed is 1 / 4.
  EXPECT_NEAR(flow.m_resultMax, 0.25, 1e-12);

  ui.dialogs.push_back(Fill<CFlowResultDlg>([&](CFlowResultDlg& d) {
    EXPECT_EQ(d.m_showVectors, 1);
    EXPECT_EQ(d.m_vectorScale, flow.m_vectorScale);
    d.m_showVectors = 0;
    d.m_vectorScale = 0.5;
  }));
  tree.Click("結果表示/設定");
  EXPECT_EQ(g_displayKind, 4) << "the settings keep the result shown";
  EXPECT_EQ(flow.m_vectorScale, 0.5);
  EXPECT_EQ(flow.GetDisplaySettings().m_showVectors, 0);
  EXPECT_EQ(tree.Selected(), "結果表示");
  EXPECT_EQ(g_displayKind, 4) << "the folder of the results keeps them shown";

  // Leaving the results for another branch goes back to showing the model.
  tree.Click("ﾓﾃﾞﾙ作成");
  EXPECT_EQ(g_displayKind, 0);
}

TEST_F(FlowTree, LegendRefusesAMaximumNotAboveTheMinimumAndKeepsTheRange) {
  Calculated();
  tree.Click("結果表示/圧力P");
  const double maximum = flow.m_resultMax, minimum = flow.m_resultMin;
  // A reversed range, one without width, and two in the right order whose infinite end is refused
  // all the same.
  const struct {
    double maximum, minimum;
  } refused[] = {{-1, 1}, {0.5, 0.5}, {INFINITY, 0}, {1, -INFINITY}};
  for (const auto& r : refused) {
    ui.messages.clear();
    ui.dialogs.push_back(Fill<CLegendDlg>([&](CLegendDlg& d) {
      d.m_maximum = r.maximum;
      d.m_minimum = r.minimum;
    }));
    tree.Click("結果表示/圧力P/凡例編集");
    EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kLegendRangeRefused}) << r.maximum << " " << r.minimum;
    EXPECT_EQ(flow.m_resultMax, maximum);
    EXPECT_EQ(flow.m_resultMin, minimum);
    EXPECT_EQ(tree.Selected(), "結果表示/圧力P");
  }
}

TEST_F(FlowTree, SettingsCancelChangesNothing) {
  Calculated();
  tree.Click("結果表示/速度ﾍﾞｸﾄﾙ");
  flow.m_vectorScale = 2;
  // The false closes the dialog as cancelled after its fields were changed. That asks more than a
  // plain Cancel(): the handler has to ignore values that really differ.
  ui.dialogs.push_back(Fill<CFlowResultDlg>(
      [](CFlowResultDlg& d) {
        d.m_showVectors = 0;
        d.m_vectorScale = 9;
      },
      false));
  tree.Click("結果表示/設定");
  EXPECT_EQ(flow.m_vectorScale, 2.0);
  EXPECT_EQ(flow.GetDisplaySettings().m_showVectors, 1);
}

TEST_F(FlowTree, OtherItemsCloseTheSelectionDialog) {
  tree.Click("ﾓﾃﾞﾙ作成/境界条件/流速");
  EXPECT_TRUE(ui.selectDialogOpen);
  // g_selectKind follows the kind the dialog is open for and is 0 when there is none.
  EXPECT_EQ(g_selectKind, 3);
  tree.Click("ﾓﾃﾞﾙ作成/要素特性");
  EXPECT_EQ(ui.closedSelectDialogs, 0) << "an item that opens the dialog replaces it";
  EXPECT_EQ(g_selectKind, 2);
  // This item needs no selection, so the dialog is closed and not replaced.
  tree.Click("計算実行");
  EXPECT_EQ(ui.closedSelectDialogs, 1);
  EXPECT_FALSE(ui.selectDialogOpen);
  EXPECT_EQ(g_selectKind, 0);
  EXPECT_GT(ui.viewUpdates, 0);
}

TEST_F(FlowTree, ResultsFolderKeepsAResultShown) {
  Calculated();
  tree.Click("結果表示/速度V");
  // Going up to the folder keeps kind 3, the speed, on screen; only an item outside the results
  // resets it.
  tree.Click("結果表示");
  EXPECT_EQ(g_displayKind, 3);
  tree.Click("ﾓﾃﾞﾙ編集");
  EXPECT_EQ(g_displayKind, 0);
}
