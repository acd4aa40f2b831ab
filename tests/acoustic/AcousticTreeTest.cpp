// The acoustic operation tree driven by a scripted user: every command, its
// refusals and cancels, and what it leaves in the model, the document and
// the tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "AcousticDialogs.h"
#include "AcousticFixtures.h"
#include "AcousticMessages.h"
#include "AcousticTreeHandler.h"
#include "AppState.h"
#include "DialogFill.h"
#include "Document.h"
#include "Format.h"
#include "FreqStepResultDlg.h"
#include "InfoDlg.h"
#include "LegendDlg.h"
#include "ListDlg.h"
#include "Messages.h"
#include "MeshGenerator.h"
#include "ScriptedInterface.h"
#include "TreeDriver.h"
#include "ValueDlg.h"

namespace {

// A path joins the item texts from below the root with '/'. The texts must match the tree exactly,
// half-width kana included, or the click fails.
constexpr const char* kPressureOk = "ﾓﾃﾞﾙ作成/境界条件/音圧/決定";
constexpr const char* kDisplacementOk = "ﾓﾃﾞﾙ作成/境界条件/粒子変位/決定";
constexpr const char* kAdmittanceOk = "ﾓﾃﾞﾙ作成/境界条件/ｱﾄﾞﾐﾀﾝｽ/決定";
constexpr const char* kMediumOk = "ﾓﾃﾞﾙ作成/要素特性/決定";
constexpr const char* kObservationOk = "ﾓﾃﾞﾙ作成/観測点/決定";
constexpr const char* kEditBC = "ﾓﾃﾞﾙ編集/境界条件/編集";
constexpr const char* kPressureResult = "結果表示/音圧P";
constexpr const char* kLevelResult = "結果表示/音圧ﾚﾍﾞﾙdB";
constexpr const char* kRefPressure = "結果表示/音圧ﾚﾍﾞﾙdB/基準音圧";
constexpr const char* kFreqStep = "結果表示/周波数ｽﾃｯﾌﾟ";

using CCountingAcoustic = CCountingResults<CAnalysisAcoustic>;

// The controls of an open dialog window as a test sets them.
class CFakeControls : public CDialogControls {
 public:
  // A label the test did not set reads as -1, the same as a group in which no button is chosen.
  int Choice(const std::string& label) const override {
    auto found = choices.find(label);
    return found == choices.end() ? -1 : found->second;
  }
  void SetEditable(const std::string& label, bool editable) override { editable_[label] = editable; }

  std::map<std::string, int> choices;
  // Holds just the controls the dialog touched, so an empty map means that it changed none.
  std::map<std::string, bool> editable_;
};

// A duct, a document and the tree handler joined by a scripted interface. A test queues its
// dialogs and answers in ui first and then clicks, because a command runs to its end inside Click;
// afterwards it looks at the model, the modified flag, the messages and the selected item.
class AcousticTree : public ::testing::Test {
 public:
  void SetUp() override {
    // The display and selection kinds are globals that outlive a test, so they are reset before
    // the tree is used.
    g_displayKind = 0;
    g_selectKind = 0;
    // A duct 4 x 1 of 4 x 2 cells: the left end x = 0, the right end x = 4.
    BuildDuct(acoustic, 4, 2, 4.0, 1.0, 1.2e-9, 343000.0);
    acoustic.SetSelection(10, 0);
    // Cleared after the duct is built, so that a modified document is later the work of the
    // command under test.
    document.SetModifiedFlag(false);
  }
  void TearDown() override {
    g_displayKind = 0;
    g_analysisMode = 3;
  }

  // Picks the lines with both ends at x, which leaves out the horizontal ones that merely touch
  // it. With two cells over the height that is two lines. The exact comparison suits the ends 0
  // and 4.
  void SelectEnd(double x) {
    for (auto& line : acoustic.m_lines)
      if (line.m_start.At(0) == x && line.m_end.At(0) == x) line.m_selected = 1;
  }
  // The condition of the lines at the end x (0 when they have none).
  int EndCondition(double x) const {
    // Looks no further than the first line found at x; tests add LinesWith to see that the other
    // line got the same condition.
    for (const auto& line : acoustic.m_lines)
      if (line.m_start.At(0) == x && line.m_end.At(0) == x) return line.m_bcId;
    return 0;
  }
  // The :: is needed because this member hides the free function of the same name.
  int LinesWith(int bcId) const { return ::LinesWith(acoustic, bcId); }
  int NodeAt(double x, double y) const {
    for (int i = 0; i < acoustic.NodeCount(); ++i)
      if (acoustic.Node(i).X() == x && acoustic.Node(i).Y() == y) return i;
    // The failure is recorded and node 0 returned, so the test runs on with a valid index.
    ADD_FAILURE() << "no node at " << x << ", " << y;
    return 0;
  }
  // A pressure of 1 on the left end, calculated at 100 Hz or swept over
  // 100, 150, 200 Hz with observation points at (1, 0.5) and (3, 0.5).
  void Calculated(bool sweep) {
    // The far end gets no condition, so the sound is driven from the left end alone.
    AttachAtX(acoustic, acoustic.AddPressureBC(1, 0, 0, CMatrix::Point(1, 0)), 0.0);
    MarkObservation(acoustic, 1, 0.5, "入口");
    MarkObservation(acoustic, 3, 0.5, "出口");
    acoustic.m_frequency = 100;
    acoustic.m_analysisType = sweep ? 2 : 1;
    acoustic.m_freqLower = 100;
    acoustic.m_freqUpper = 200;
    acoustic.m_freqStep = 50;
    // Queued before the click, since the calculation command takes its answer while Click is
    // running.
    ui.answers.push_back(true);
    tree.Click("計算実行");
    // An ASSERT in a helper leaves the helper and not the calling test, which would go on with an
    // uncalculated model.
    ASSERT_EQ(acoustic.m_calculated, 1);
    // Messages and the modified flag of the calculation itself are dropped, so that later checks
    // see the next command alone.
    ui.messages.clear();
    document.SetModifiedFlag(false);
  }

  CScriptedInterface ui;
  CVELKDoc document;            // the document whose modified flag the commands set
  CCountingAcoustic acoustic;   // constructed last: the current analysis object
  CAcousticTreeHandler handler;
  // Declared after handler and ui because it is built from both, and members are initialised in
  // the order of their declaration.
  CTreeDriver tree{handler, ui};
};

}  // namespace

TEST_F(AcousticTree, TreeHasTheAcousticItems) {
  const CTreeItem root = handler.BuildTree();
  EXPECT_EQ(root.text, "VELK-音響解析");
  std::vector<std::string> top;
  for (const auto& c : root.children) top.push_back(c.text);
  EXPECT_EQ(top, (std::vector<std::string>{"ﾓﾃﾞﾙ作成", "ﾓﾃﾞﾙ編集", "計算条件", "計算実行", "結果表示"}));
  // Clicked in one go without any preparation: what the commands answer does not matter here, just
  // that each path exists.
  for (const char* path : {kPressureOk, kDisplacementOk, kAdmittanceOk, kMediumOk, kObservationOk, kEditBC,
                           "ﾓﾃﾞﾙ編集/境界条件/削除", "ﾓﾃﾞﾙ編集/要素特性", "ﾓﾃﾞﾙ編集/観測点/削除",
                           "結果表示/音圧P/凡例編集", "結果表示/音圧ﾚﾍﾞﾙdB/凡例編集", kRefPressure, kFreqStep})
    tree.Click(path);  // fails for a missing item
  // The factory must hand out the acoustic tree for mode 1; the null check comes first because the
  // next line uses the pointer.
  auto mode = CreateOperationHandler(1);
  ASSERT_NE(mode, nullptr) << "the handler of mode 1";
  EXPECT_EQ(mode->BuildTree().text, "VELK-音響解析");
}

TEST_F(AcousticTree, ConditionsOfEachKindOnTheSelectedLines) {
  // One row per kind of condition: the item, its OK path, the filling of the dialog that opens,
  // and a check of the stored condition. The loop below runs the same steps for the three rows.
  struct Case {
    const char* item;
    const char* path;
    std::function<bool(CDialogData&)> fill;
    std::function<void(AcousticTree&, int id)> check;
  };
  const Case cases[] = {
      {"音圧", kPressureOk, Fill<CValueDlg>([](CValueDlg& d) {
         // Pressure and displacement share one value dialog, so the description is what tells the
         // user which quantity is asked.
         EXPECT_EQ(d.m_description, "音圧値の入力");
         d.m_value = 2.5;
       }),
       [](AcousticTree& t, int id) {
         const CBCSoundPressure& bc = t.acoustic.m_pressureBCs.at(0);
         EXPECT_EQ(bc.m_id, id);
         // Condition kinds seen in these tests: 0 pressure, 1 particle displacement, 2 admittance
         // by value, 3 admittance from a pipe.
         EXPECT_EQ(bc.m_kind, 0);
         EXPECT_EQ(bc.m_flag1, 1);
         EXPECT_EQ(bc.m_values.At(0), 2.5);
       }},
      {"粒子変位", kDisplacementOk, Fill<CValueDlg>([](CValueDlg& d) {
         EXPECT_EQ(d.m_description, "粒子変位の入力");
         d.m_value = 0.01;
       }),
       [](AcousticTree& t, int id) {
         const CBCParticleDisplacement& bc = t.acoustic.m_displacementBCs.at(0);
         EXPECT_EQ(bc.m_id, id);
         EXPECT_EQ(bc.m_kind, 1);
         EXPECT_EQ(bc.m_flag1, 0);
         EXPECT_EQ(bc.m_values.At(0), 0.01);
       }},
      {"ｱﾄﾞﾐﾀﾝｽ", kAdmittanceOk, Fill<CAdmittanceDlg>([](CAdmittanceDlg& d) {
         // A new condition starts from an empty dialog set to input by value.
         EXPECT_EQ(d.m_byShape, 0);
         EXPECT_EQ(d.m_value, 0.0);
         EXPECT_EQ(d.m_pipeDiameter, 0.0);
         EXPECT_EQ(d.m_endCorrection, 0);
         EXPECT_EQ(d.m_soundSpeed, 0.0);
         d.m_byShape = 1;
         d.m_value = 0.3;
         d.m_pipeDiameter = 50;
         d.m_endCorrection = 1;
         d.m_soundSpeed = 343000;
       }),
       [](AcousticTree& t, int id) {
         const CBCAdmittance& bc = t.acoustic.m_admittanceBCs.at(0);
         EXPECT_EQ(bc.m_id, id);
         EXPECT_EQ(bc.m_kind, 3);
         EXPECT_EQ(bc.m_values.At(0), 0.3) << "kept although the pipe gives the admittance";
         EXPECT_EQ(bc.m_pipeDiameter, 50.0);
         // The dialog's end correction choice is stored as a number: 1 becomes 1.0 here, and -1
         // becomes -1.0 in the edit test.
         EXPECT_EQ(bc.m_flange, 1.0);
         EXPECT_EQ(bc.m_soundSpeed, 343000.0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    tree.Click("計算条件");  // elsewhere first (its dialog cancelled), so that the item is a change
    ui.openedSelectDialogs.clear();
    tree.Click(std::string("ﾓﾃﾞﾙ作成/境界条件/") + c.item);
    // Kind 3 lets the user pick lines, which these conditions are attached to.
    EXPECT_EQ(ui.openedSelectDialogs, std::vector<int>{3});
    SelectEnd(4);
    // Set by hand so that the reset by the command can be seen.
    acoustic.m_calculated = 1;
    document.SetModifiedFlag(false);
    ui.dialogs.push_back(c.fill);
    tree.Click(c.path);
    const int id = EndCondition(4);
    ASSERT_NE(id, 0);
    // Both lines of the right end carry the one new condition; it is not created once per line.
    EXPECT_EQ(LinesWith(id), 2);
    c.check(*this, id);
    EXPECT_EQ(SelectedEntities(acoustic), 0);
    EXPECT_EQ(acoustic.m_calculated, 0);
    EXPECT_TRUE(document.IsModified());
    // After OK the tree goes back to the parent item, which opens the line selection a second
    // time, hence two entries below.
    EXPECT_EQ(tree.Selected(), std::string("ﾓﾃﾞﾙ作成/境界条件/") + c.item);
    EXPECT_EQ(ui.openedSelectDialogs, (std::vector<int>{3, 3})) << "ready for the next condition";
    // Frees the two lines for the next row. Left attached, they would be refused as lines that
    // already have a condition. The condition itself stays in its list, which does no harm because
    // each row looks into a list of its own.
    acoustic.ClearBCReferences(id);
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(AcousticTree, ConditionRefusedWithoutLinesOrWithOtherEntities) {
  struct Case {
    // Prepares the selection that must be refused; lines mixed with another entity count as wrong,
    // not just a missing line.
    const char* name;
    std::function<void(AcousticTree&)> select;
  };
  const Case cases[] = {
      {"nothing", [](AcousticTree&) {}},
      {"a node too", [](AcousticTree& t) { t.SelectEnd(0), t.acoustic.Node(0).m_selected = 1; }},
      {"an element too", [](AcousticTree& t) { t.SelectEnd(0), t.acoustic.Element(0).m_selected = 1; }},
  };
  for (const Case& c : cases) {
    for (const char* path : {kPressureOk, kAdmittanceOk}) {
      SCOPED_TRACE(std::string(c.name) + " " + path);
      c.select(*this);
      // Leaves the item, so that the click on the path is a change of item. That click opens a
      // dialog of its own, which is why the recorded titles and messages are cleared after it and
      // not before.
      tree.Click("計算条件");
      ui.dialogs.clear();
      ui.dialogTitles.clear();
      ui.messages.clear();
      tree.Click(path);
      EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kSelectLinesAcoustic});
      // The selection is checked before the dialog opens, so the user does not type a value in
      // vain.
      EXPECT_TRUE(ui.dialogTitles.empty());
      // A refusal drops the selection, whereas a cancelled dialog keeps it, as the next test
      // shows.
      EXPECT_EQ(SelectedEntities(acoustic), 0);
      EXPECT_TRUE(acoustic.m_pressureBCs.empty() && acoustic.m_admittanceBCs.empty());
    }
  }
}

TEST_F(AcousticTree, CancelCreatesNothingAndKeepsTheSelection) {
  for (const char* path : {kDisplacementOk, kAdmittanceOk}) {
    SCOPED_TRACE(path);
    SelectEnd(0);
    acoustic.m_calculated = 1;
    tree.Click("計算条件");
    // Nothing may be left in the queue, or the condition dialog would take an older entry instead
    // of the cancel.
    ui.dialogs.clear();
    ui.dialogs.push_back(Cancel());
    tree.Click(path);
    EXPECT_TRUE(acoustic.m_displacementBCs.empty() && acoustic.m_admittanceBCs.empty());
    EXPECT_EQ(acoustic.CountSelectedLines(), 2) << "the selection stays for another try";
    // The results are void as soon as the dialog has been reached, even though nothing was
    // created.
    EXPECT_EQ(acoustic.m_calculated, 0);
  }
}

TEST_F(AcousticTree, AdmittanceOnLinesOfWhichOneHasAConditionStopsAttaching) {
  const int old = acoustic.AddPressureBC(1, 0, 0, CMatrix::Point(1, 0));
  // Three bottom lines in array order; the second one already has a condition.
  std::vector<int> bottom;
  // The duct has four lines along y = 0, so three can be found. Their array order matters because
  // attaching goes through the lines in that order.
  for (int i = 0; i < acoustic.LineCount() && bottom.size() < 3; ++i)
    if (acoustic.Line(i).m_start.At(1) == 0 && acoustic.Line(i).m_end.At(1) == 0) bottom.push_back(i);
  ASSERT_EQ(bottom.size(), 3u);
  for (int i : bottom) acoustic.Line(i).m_selected = 1;
  // The occupied line is the middle one, which shows both what happened before it and what is left
  // after it.
  acoustic.Line(bottom[1]).m_bcId = old;
  ui.dialogs.push_back(Fill<CAdmittanceDlg>([](CAdmittanceDlg& d) { d.m_value = 0.5; }));
  tree.Click(kAdmittanceOk);
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kLineHasBC});
  // The condition is created before it is attached, so it exists although the attaching stopped.
  ASSERT_EQ(acoustic.m_admittanceBCs.size(), 1u);
  const int id = acoustic.m_admittanceBCs[0].m_id;
  EXPECT_EQ(acoustic.m_admittanceBCs[0].m_kind, 2);
  // Nothing is rolled back: the first line keeps the new condition, the second its old one, and
  // the third is not reached.
  EXPECT_EQ(acoustic.Line(bottom[0]).m_bcId, id);
  EXPECT_EQ(acoustic.Line(bottom[1]).m_bcId, old);
  EXPECT_EQ(acoustic.Line(bottom[2]).m_bcId, 0);
  EXPECT_EQ(SelectedEntities(acoustic), 0);
}

TEST_F(AcousticTree, EditChangesTheOneSelectedCondition) {
  const int u = acoustic.AddParticleDisplacementBC(CMatrix::Point(0.01, 0));
  // Value 0.2, pipe diameter 50, flange 1, sound speed 343000; the last argument 1 makes it a pipe
  // end. The edit dialog below must show these same values.
  const int pipe = acoustic.AddAdmittanceBC(CMatrix::Point(0.2, 0), 50, 1.0, 343000, 1);
  acoustic.m_calculated = 1;

  tree.Click(kEditBC);
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kSelectOneBC}) << "nothing selected";
  // Selects both conditions at once, which the command must refuse just like an empty selection.
  acoustic.SetSelection(4, 1);
  ui.messages.clear();
  tree.Click("ﾓﾃﾞﾙ編集/境界条件");
  EXPECT_EQ(ui.openedSelectDialogs.back(), 4);
  tree.Click(kEditBC);
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kSelectOneBC}) << "two selected";
  EXPECT_EQ(SelectedEntities(acoustic), 0);
  EXPECT_TRUE(ui.dialogTitles.empty());
  // A refused edit leaves the results valid, because no condition was changed.
  EXPECT_EQ(acoustic.m_calculated, 1);

  // Cancel changes nothing.
  acoustic.ToggleSelection(u, 4);
  // The final false closes the dialog by cancel after the value was typed, so the 9 must not reach
  // the condition.
  ui.dialogs.push_back(Fill<CValueDlg>([](CValueDlg& d) { d.m_value = 9; }, false));
  tree.Click("ﾓﾃﾞﾙ編集/境界条件");
  tree.Click(kEditBC);
  EXPECT_EQ(acoustic.FindBC(u)->m_values.At(0), 0.01);
  EXPECT_EQ(acoustic.m_calculated, 1);

  // Toggling selects the condition again because the cancelled edit left nothing selected; were it
  // still selected, this would deselect it and the edit would be refused.
  acoustic.ToggleSelection(u, 4);
  ui.dialogs.push_back(Fill<CValueDlg>([](CValueDlg& d) {
    EXPECT_EQ(d.m_description, "粒子変位の入力");
    // The dialog opens with the stored value, which also proves that the cancelled 9 was dropped.
    EXPECT_EQ(d.m_value, 0.01);
    d.m_value = 0.02;
  }));
  tree.Click("ﾓﾃﾞﾙ編集/境界条件");
  tree.Click(kEditBC);
  EXPECT_EQ(acoustic.FindBC(u)->m_values.At(0), 0.02);
  EXPECT_EQ(acoustic.m_calculated, 0);
  EXPECT_EQ(SelectedEntities(acoustic), 0);

  // The pipe end becomes an admittance by value; the pipe fields stay as shown.
  acoustic.m_calculated = 1;
  acoustic.ToggleSelection(pipe, 4);
  ui.dialogs.push_back(Fill<CAdmittanceDlg>([](CAdmittanceDlg& d) {
    EXPECT_EQ(d.m_byShape, 1);
    EXPECT_EQ(d.m_value, 0.2);
    EXPECT_EQ(d.m_pipeDiameter, 50.0);
    EXPECT_EQ(d.m_endCorrection, 1);
    EXPECT_EQ(d.m_soundSpeed, 343000.0);
    d.m_byShape = 0;
    d.m_value = 0.7;
    d.m_endCorrection = -1;
  }));
  tree.Click("ﾓﾃﾞﾙ編集/境界条件");
  tree.Click(kEditBC);
  // The cast is valid because this id came from AddAdmittanceBC. The edit keeps the id and changes
  // the kind from 3 to 2.
  const auto& bc = static_cast<const CBCAdmittance&>(*acoustic.FindBC(pipe));
  EXPECT_EQ(bc.m_kind, 2);
  EXPECT_EQ(bc.m_values.At(0), 0.7);
  // Switching to input by value does not clear the pipe data, so going back to the pipe finds the
  // diameter and sound speed again.
  EXPECT_EQ(bc.m_pipeDiameter, 50.0);
  EXPECT_EQ(bc.m_flange, -1.0);
  EXPECT_EQ(bc.m_soundSpeed, 343000.0);
  EXPECT_EQ(acoustic.m_calculated, 0);
  EXPECT_TRUE(document.IsModified());
  EXPECT_EQ(tree.Selected(), "ﾓﾃﾞﾙ編集/境界条件");
}

// Needs no model or tree: the dialog is asked directly which controls it would enable.
TEST(AdmittanceDialog, ChoiceShownSetsWhichControlsAreEditable) {
  CAdmittanceDlg dlg;
  struct Case {
    // 0 is input by value and 1 input by pipe, which enable opposite controls; with -1 nothing is
    // chosen and no control is touched.
    int choice;
    std::map<std::string, bool> editable;
  } cases[] = {
      {0, {{"音響ｱﾄﾞﾐﾀﾝｽ", true}, {"管直径", false}, {"音速", false}, {"開放端補正", false}}},
      {1, {{"音響ｱﾄﾞﾐﾀﾝｽ", false}, {"管直径", true}, {"音速", true}, {"開放端補正", true}}},
      {-1, {}},
  };
  for (const Case& c : cases) {
    // A fresh set for each case, so that states recorded for the case before cannot hide a missing
    // call.
    CFakeControls controls;
    controls.choices["値で指定"] = c.choice;
    dlg.UpdateControls(controls);
    EXPECT_EQ(controls.editable_, c.editable) << c.choice;
  }
  EXPECT_EQ(dlg.m_byShape, 0) << "the members change only at OK";
}

TEST_F(AcousticTree, NewMediumAndTheMediaList) {
  tree.Click("ﾓﾃﾞﾙ作成/要素特性");
  EXPECT_EQ(ui.openedSelectDialogs, std::vector<int>{2});
  // Without a selected element the command refuses before it opens the medium dialog.
  tree.Click(kMediumOk);
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kSelectElements});
  EXPECT_TRUE(ui.dialogTitles.empty());

  acoustic.AddMaterial("", 0, 0, 1.0e-9, 300000, "");  // the duct's air is the first
  acoustic.Element(0).m_selected = acoustic.Element(5).m_selected = 1;
  ui.dialogs.push_back(Fill<CAcousticMediumDlg>([](CAcousticMediumDlg& d) {
    // Two media exist already, so the proposed name carries the number 3.
    EXPECT_EQ(d.m_name, "媒体3");
    EXPECT_EQ(d.m_density, 0.0);
    EXPECT_EQ(d.m_soundSpeed, 0.0);
    d.m_name = "水";
    d.m_density = 1.0e-6;
    d.m_soundSpeed = 1.5e6;
  }));
  tree.Click(kMediumOk);
  ASSERT_EQ(acoustic.m_materials.size(), 3u);
  // A copy, since the list of media is changed further down in this test.
  const CMaterialProperty water = acoustic.m_materials[2];
  EXPECT_EQ(water.m_name, "水");
  // The density is kept in constant 1 and the sound speed in constant 4; the two constants between
  // them stay 0 for a medium.
  EXPECT_EQ(water.m_constant1, 1.0e-6);
  EXPECT_EQ(water.m_constant4, 1.5e6);
  EXPECT_EQ(water.m_constant2, 0.0);
  EXPECT_EQ(water.m_constant3, 0.0);
  // The element finds the new sound speed through its medium, which shows that the medium was also
  // assigned to the selected elements.
  EXPECT_EQ(acoustic.AcousticElement(5).SoundSpeed(), 1.5e6);
  EXPECT_EQ(acoustic.CountSelectedElements(), 0);

  acoustic.m_calculated = 1;
  // Builds one answer to the media list: check the names shown, then choose an index and an
  // action. It captures by value because the answer runs long after this call has returned.
  auto list = [](int chosen, int action, std::vector<std::string> expected) {
    return Fill<CListDlg>([=](CListDlg& d) {
      EXPECT_EQ(d.m_items, expected);
      d.m_chosen = chosen;
      d.m_action = action;
    });
  };
  // The queue is one whole session: edit with nothing chosen gives a message, edit of index 1
  // opens the medium dialog, delete removes index 2, and a cancel closes the list. After each
  // action the list opens again, with the changed names.
  ui.dialogs.push_back(list(-1, CListDlg::kEdit, {"空気", "No Name", "水"}));
  ui.dialogs.push_back(list(1, CListDlg::kEdit, {"空気", "No Name", "水"}));
  ui.dialogs.push_back(Fill<CAcousticMediumDlg>([](CAcousticMediumDlg& d) {
    EXPECT_EQ(d.m_name, "");
    EXPECT_EQ(d.m_density, 1.0e-9);
    EXPECT_EQ(d.m_soundSpeed, 300000.0);
    d.m_name = "ﾍﾘｳﾑ";
    d.m_soundSpeed = 970000;
  }));
  ui.dialogs.push_back(list(2, CListDlg::kDelete, {"空気", "ﾍﾘｳﾑ", "水"}));
  ui.dialogs.push_back(Cancel());  // the list is closed
  ui.messages.clear();
  tree.Click("ﾓﾃﾞﾙ編集/要素特性");
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kChooseFromList});
  ASSERT_EQ(acoustic.m_materials.size(), 2u);
  EXPECT_EQ(acoustic.m_materials[1].m_name, "ﾍﾘｳﾑ");
  // The density was not touched in the dialog, so it must come back unchanged.
  EXPECT_EQ(acoustic.m_materials[1].m_constant1, 1.0e-9);
  EXPECT_EQ(acoustic.m_materials[1].m_constant4, 970000.0);
  EXPECT_EQ(acoustic.Element(5).m_materialId, 0) << "its medium deleted";
  EXPECT_EQ(acoustic.m_calculated, 0);
  EXPECT_EQ(tree.Selected(), "ﾓﾃﾞﾙ編集");
  // An empty queue proves that the list reopened after every step; had it closed early, dialogs
  // would be left over.
  EXPECT_TRUE(ui.dialogs.empty());
}

TEST_F(AcousticTree, ObservationPointsAreMarkedOneAtATimeAndUnmarked) {
  tree.Click("ﾓﾃﾞﾙ作成/観測点");
  EXPECT_EQ(ui.openedSelectDialogs, std::vector<int>{1});
  const int a = NodeAt(1, 0.5), b = NodeAt(3, 0.5);

  // No node: the name is asked, nothing is marked, the results are void.
  acoustic.m_calculated = 1;
  ui.dialogs.push_back(Fill<CObservationPointDlg>([](CObservationPointDlg& d) {
    EXPECT_EQ(d.m_name, "");
    d.m_name = "x";
  }));
  tree.Click(kObservationOk);
  // The name typed in the dialog has no node to go to, so the whole model stays unmarked.
  for (const CNode& n : acoustic.m_nodes) EXPECT_EQ(n.m_observation, 0);
  EXPECT_EQ(acoustic.m_calculated, 0);
  EXPECT_TRUE(document.IsModified());

  acoustic.Node(a).m_selected = 1;
  ui.dialogs.push_back(Fill<CObservationPointDlg>([](CObservationPointDlg& d) { d.m_name = "入口"; }));
  tree.Click(kObservationOk);
  EXPECT_EQ(acoustic.Node(a).m_observation, 1);
  EXPECT_EQ(acoustic.Node(a).m_name, "入口");
  EXPECT_EQ(SelectedEntities(acoustic), 0);

  // Two nodes, or a node and a line, are refused.
  for (auto select : std::vector<std::function<void()>>{
           [&] { acoustic.Node(a).m_selected = acoustic.Node(b).m_selected = 1; },
           [&] { acoustic.Node(b).m_selected = acoustic.Line(0).m_selected = 1; }}) {
    // Both selections contain a node, so the refusal rests on the count of selected entities and
    // not on a missing node.
    select();
    ui.messages.clear();
    ui.dialogTitles.clear();
    tree.Click("ﾓﾃﾞﾙ作成/観測点");
    tree.Click(kObservationOk);
    EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kSelectOneNode});
    EXPECT_TRUE(ui.dialogTitles.empty());
    EXPECT_EQ(SelectedEntities(acoustic), 0);
    EXPECT_EQ(acoustic.Node(b).m_observation, 0);
  }

  // Cancel marks nothing but still voids the results.
  acoustic.m_calculated = 1;
  // The results are voided by the command itself and not by its outcome, as with a cancelled
  // condition.
  acoustic.Node(b).m_selected = 1;
  ui.dialogs.push_back(Cancel());
  tree.Click("ﾓﾃﾞﾙ作成/観測点");
  tree.Click(kObservationOk);
  EXPECT_EQ(acoustic.Node(b).m_observation, 0);
  EXPECT_EQ(acoustic.m_calculated, 0);
}

TEST_F(AcousticTree, DeletingObservationPointsKeepsTheResults) {
  Calculated(true);
  // The table of the sweep is copied before the deletion, to be compared afterwards.
  const CMatrix table = acoustic.m_freqResults;
  const int a = NodeAt(1, 0.5);
  tree.Click("ﾓﾃﾞﾙ編集/観測点");
  EXPECT_EQ(g_selectKind, 1);
  acoustic.Node(a).m_selected = 1;
  // A selected line does not stop the deletion, unlike the marking of a point; it is just
  // deselected with the rest.
  acoustic.Line(0).m_selected = 1;
  tree.Click("ﾓﾃﾞﾙ編集/観測点/削除");
  EXPECT_EQ(acoustic.Node(a).m_observation, 0);
  EXPECT_EQ(acoustic.Node(a).m_name, "");
  EXPECT_EQ(acoustic.Node(NodeAt(3, 0.5)).m_observation, 1) << "not selected";
  EXPECT_EQ(SelectedEntities(acoustic), 0);
  EXPECT_EQ(acoustic.m_calculated, 1);
  // The rows of the unmarked node stay: the table still belongs to a valid calculation, and the
  // marks do not enter into the sound field.
  EXPECT_EQ(acoustic.m_freqResults.Rows(), table.Rows());
  EXPECT_TRUE(document.IsModified());
  EXPECT_EQ(tree.Selected(), "ﾓﾃﾞﾙ編集/観測点");
}

TEST_F(AcousticTree, DeleteAsksThenRemovesTheSelectedConditionsAndTheirResult) {
  const int p = acoustic.AddPressureBC(1, 0, 0, CMatrix::Point(1, 0));
  const int y = acoustic.AddAdmittanceBC(CMatrix::Point(1, 0), 0, 0, 0, 0);
  AttachAtX(acoustic, p, 0.0);
  AttachAtX(acoustic, y, 4.0);
  acoustic.SetSelection(4, 1);
  acoustic.m_calculated = 1;
  // The first question is answered with no: the conditions and the results stay, but the selection
  // is dropped.
  ui.answers.push_back(false);
  tree.Click("ﾓﾃﾞﾙ編集/境界条件/削除");
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kDeleteSelectedBCs});
  EXPECT_EQ(acoustic.m_pressureBCs.size() + acoustic.m_admittanceBCs.size(), 2u) << "cancelled";
  EXPECT_EQ(SelectedEntities(acoustic), 0);
  EXPECT_EQ(acoustic.m_calculated, 1);

  // Selected again because the refused deletion cleared the selection. No answer is queued this
  // time, and the deletion goes ahead.
  acoustic.SetSelection(4, 1);
  tree.Click("ﾓﾃﾞﾙ編集/境界条件");
  tree.Click("ﾓﾃﾞﾙ編集/境界条件/削除");
  EXPECT_TRUE(acoustic.m_pressureBCs.empty());
  EXPECT_TRUE(acoustic.m_admittanceBCs.empty());
  // The lines must let go of the deleted ids, or they would refer to conditions that no longer
  // exist.
  EXPECT_EQ(LinesWith(p) + LinesWith(y), 0);
  EXPECT_EQ(acoustic.m_calculated, 0) << "the result belonged to the deleted conditions";
  EXPECT_TRUE(document.IsModified());
}

TEST_F(AcousticTree, CalculationConditions) {
  acoustic.m_frequency = 500;
  acoustic.m_calculated = 1;
  ui.dialogs.push_back(Cancel());
  tree.Click("計算条件");
  EXPECT_EQ(ui.dialogTitles, std::vector<std::string>{"計算条件の設定"});
  EXPECT_EQ(acoustic.m_calculated, 1) << "cancel changes nothing";
  EXPECT_FALSE(document.IsModified());
  // The tree is left with no item selected, so the same item can be clicked again and still counts
  // as a change.
  EXPECT_EQ(tree.Selected(), "");

  ui.dialogs.push_back(Fill<CCalcConditionDlg>([](CCalcConditionDlg& d) {
    EXPECT_EQ(d.m_stepAnalysis, 0);
    EXPECT_EQ(d.m_frequency, 500.0);
    d.m_stepAnalysis = 1;
    d.m_lower = 100;
    d.m_upper = 200;
    // A step that does not divide the range evenly is accepted: 100 to 200 is not a multiple of
    // 30.
    d.m_step = 30;
    d.m_frequency = 0;
  }));
  tree.Click("計算条件");
  // The dialog's choice 0 or 1 is stored as analysis type 1 or 2, a single run or a sweep.
  EXPECT_EQ(acoustic.m_analysisType, 2);
  EXPECT_EQ(acoustic.m_frequency, 0.0);
  EXPECT_EQ(acoustic.m_freqLower, 100.0);
  EXPECT_EQ(acoustic.m_freqUpper, 200.0);
  EXPECT_EQ(acoustic.m_freqStep, 30.0);
  EXPECT_EQ(acoustic.m_calculated, 0);
  EXPECT_TRUE(document.IsModified()) << "the conditions are saved with the project";

  // Opening the dialog again shows the stored sweep, which checks the way back from type 2 to
  // choice 1.
  ui.dialogs.push_back(Fill<CCalcConditionDlg>([](CCalcConditionDlg& d) {
    EXPECT_EQ(d.m_stepAnalysis, 1);
    EXPECT_EQ(d.m_step, 30.0);
    d.m_stepAnalysis = 0;
  }));
  tree.Click("計算条件");
  EXPECT_EQ(acoustic.m_analysisType, 1);
}

TEST_F(AcousticTree, ResultsNeedACalculation) {
  for (const char* path : {kPressureResult, kLevelResult, kFreqStep}) {
    SCOPED_TRACE(path);
    ui.messages.clear();
    tree.Click("計算条件");
    // The click before opened the conditions dialog, so the queue is emptied before the result
    // item is tried.
    ui.dialogs.clear();
    tree.Click(path);
    EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kNotCalculated});
    EXPECT_EQ(g_displayKind, 0);
    // The refused item does not stay selected; the tree falls back to its parent, and no range is
    // prepared.
    EXPECT_EQ(tree.Selected(), "結果表示");
    EXPECT_EQ(acoustic.prepared, 0);
  }
}

TEST_F(AcousticTree, PressureAndLevelWithLegendAndReferencePressure) {
  Calculated(false);
  tree.Click(kPressureResult);
  EXPECT_EQ(g_displayKind, 1);
  EXPECT_EQ(acoustic.prepared, 1);
  // Nearly static at 100 Hz: about the prescribed pressure everywhere.
  const double pmax = acoustic.m_resultMax;
  // At 100 Hz the wavelength is 343000 / 100 = 3430, far more than the duct length 4. The phase
  // over the duct is about 2 pi * 4 / 3430 = 0.0073, which raises the pressure at the closed end
  // by roughly 0.003 percent, well within the tolerance.
  EXPECT_NEAR(pmax, 1.0, 1e-3);

  ui.dialogs.push_back(Fill<CLegendDlg>([&](CLegendDlg& d) {
    EXPECT_EQ(d.m_maximum, acoustic.m_resultMax);
    d.m_maximum = 5;
    d.m_minimum = -5;
  }));
  tree.Click("結果表示/音圧P/凡例編集");
  // Editing the legend is an action and not a result of its own, so the tree goes back to the
  // result it belongs to.
  EXPECT_EQ(tree.Selected(), kPressureResult);
  EXPECT_EQ(g_displayKind, 1) << "the result stays shown";
  EXPECT_EQ(acoustic.prepared, 1) << "the user's range is kept";
  EXPECT_EQ(acoustic.m_resultMax, 5.0);

  tree.Click(kLevelResult);
  EXPECT_EQ(g_displayKind, 2);
  EXPECT_EQ(acoustic.prepared, 2);
  const double max = acoustic.m_resultMax;
  // Compared with the calculated maximum and not with the 5 typed in the legend: the level gets
  // its own range from the results. A pressure near 1 over 2e-9 is about 174 dB.
  EXPECT_NEAR(max, 20 * std::log10(pmax / 2e-9), 1e-9);

  // A new reference pressure gives the new range at once; a cancelled or
  // refused one the old range again.
  ui.dialogs.push_back(Fill<CValueDlg>([](CValueDlg& d) {
    EXPECT_EQ(d.m_description, "基準音圧の入力");
    EXPECT_EQ(d.m_value, 2e-9);
    d.m_value = 2e-8;
  }));
  tree.Click(kRefPressure);
  EXPECT_EQ(acoustic.m_refPressure, 2e-8);
  // Ten times the reference pressure lowers each level that stays above 0 by 20 dB. The field is
  // not recalculated, so the results remain valid.
  EXPECT_NEAR(acoustic.m_resultMax, max - 20, 1e-9);
  EXPECT_EQ(g_displayKind, 2);
  EXPECT_EQ(tree.Selected(), kLevelResult);
  EXPECT_EQ(acoustic.m_calculated, 1);
  EXPECT_TRUE(document.IsModified());
  // Zero, a negative and an infinite value are refused; the level divides by the reference
  // pressure and takes a logarithm, so it has to be positive and finite.
  for (double refused : {0.0, -1.0, double(INFINITY)}) {
    ui.messages.clear();
    ui.dialogs.push_back(Fill<CValueDlg>([=](CValueDlg& d) { d.m_value = refused; }));
    tree.Click(kRefPressure);
    EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kRefPressureNotPositive}) << refused;
    EXPECT_EQ(acoustic.m_refPressure, 2e-8);
    EXPECT_NEAR(acoustic.m_resultMax, max - 20, 1e-9);
  }

  tree.Click("計算条件");
  EXPECT_EQ(g_displayKind, 0) << "any other item shows the plain model";
}

TEST_F(AcousticTree, FrequencyStepOpensTheResultWithACopyOfTheTable) {
  // A single run is calculated but has no table over the frequencies, so it gets a message of its
  // own instead of the one for a missing calculation.
  Calculated(false);
  tree.Click(kFreqStep);
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kNoFrequencyStepTable}) << "a single-frequency run";
  EXPECT_EQ(tree.Selected(), "結果表示");

  Calculated(true);
  const int a = NodeAt(1, 0.5);
  // The graph must take the name from the node when the dialog opens, not from the time of the
  // sweep.
  acoustic.Node(a).m_name = "入口2";  // renamed after the calculation
  acoustic.m_refPressure = 1e-3;
  tree.Click(kPressureResult);
  CFreqStepResultDlg* shown = nullptr;
  std::string listing;
  // The capture by reference is sound because the dialog is filled inside the Click below, while
  // these locals still exist.
  ui.dialogs.push_back(Fill<CFreqStepResultDlg>([&](CFreqStepResultDlg& d) {
    shown = &d;
    const auto& points = d.m_graph.Points();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].name, "入口2");
    EXPECT_EQ(points[1].name, "出口");
    EXPECT_EQ(d.m_graph.m_refPressure, 1e-3);
    // Two observation points at the three frequencies 100, 150 and 200 Hz give six rows.
    EXPECT_EQ(d.m_graph.m_table.Rows(), 6);
    EXPECT_EQ(d.m_pointIndex, 0);
    EXPECT_EQ(d.m_differenceIndex, 0);
    // The listing of the level curve of the first point.
    d.m_graph.m_levelSwitch = 1;
    ASSERT_TRUE(d.Redraw(400, 300));
    // Queued from within the open dialog, because ShowDataListing opens the text window itself and
    // takes this entry at once.
    ui.dialogs.push_back(Fill<CInfoDlg>([&](CInfoDlg& info) {
      EXPECT_TRUE(info.m_readOnly) << "a data text, not for typing";
      listing = info.m_text;
    }));
    d.ShowDataListing();
    // Written last, after the listing was taken; if the dialog shared the model's table, the 99
    // would show up in the model below.
    d.m_graph.m_table.At(0, 2) = 99;  // its own copy
  }));
  tree.Click(kFreqStep);
  EXPECT_NE(shown, nullptr);
  EXPECT_EQ(tree.Selected(), kFreqStep) << "the item stays selected";
  // The pressure plot that was shown before is switched off when the frequency graph is opened.
  EXPECT_EQ(g_displayKind, 0);
  EXPECT_NE(acoustic.m_freqResults.At(0, 2), 99.0);
  std::string expected;
  // A row holds the node id, the frequency and the pressure. The expected listing keeps the rows
  // of the first point and turns the pressure into a level with the new reference: a pressure of 1
  // over 1e-3 gives 60 dB.
  for (int r = 0; r < 6; ++r)
    if (acoustic.m_freqResults.At(r, 0) == acoustic.Node(a).m_id)
      expected += Format("%g\t%g\r\n", acoustic.m_freqResults.At(r, 1),
                         SoundPressureLevel(acoustic.m_freqResults.At(r, 2), 1e-3));
  EXPECT_EQ(listing, expected);
  // One line for each of the three frequencies; the rows of the second point must not be in the
  // listing.
  EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 3);
}

TEST_F(AcousticTree, SelectionDialogFollowsTheItems) {
  tree.Click("ﾓﾃﾞﾙ作成/境界条件/ｱﾄﾞﾐﾀﾝｽ");
  // The selection kinds used by the items: 1 nodes, 2 elements, 3 lines, 4 conditions, and 0 when
  // no selection dialog is open.
  EXPECT_EQ(g_selectKind, 3);
  tree.Click("ﾓﾃﾞﾙ作成/要素特性");
  EXPECT_EQ(ui.closedSelectDialogs, 0) << "an item that opens the dialog replaces it";
  EXPECT_EQ(g_selectKind, 2);
  tree.Click("ﾓﾃﾞﾙ作成/観測点");
  EXPECT_EQ(g_selectKind, 1);
  tree.Click("ﾓﾃﾞﾙ編集/境界条件");
  EXPECT_EQ(g_selectKind, 4);
  // This item needs no selection, so leaving the conditions item for it closes the dialog and
  // resets the kind.
  tree.Click("計算条件");
  EXPECT_FALSE(ui.selectDialogOpen);
  EXPECT_EQ(g_selectKind, 0);
  EXPECT_GT(ui.viewUpdates, 0);
}
