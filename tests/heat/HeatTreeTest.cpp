// The heat operation tree driven by a scripted user: every command, its
// refusals and cancel paths, and what it leaves in the model, the document
// and the tree.
#include <gtest/gtest.h>

#include "AnalysisHeat.h"
#include "AppState.h"
#include "DialogFill.h"
#include "Document.h"
#include "HeatDialogs.h"
#include "HeatFixtures.h"
#include "HeatTreeHandler.h"
#include "LegendDlg.h"
#include "ListDlg.h"
#include "MeshGenerator.h"
#include "Messages.h"
#include "ScriptedInterface.h"
#include "TreeDriver.h"
#include "ValueDlg.h"

namespace {

// Paths of item texts separated by slashes. In the first five the last part, 決定, is the child that
// carries out the command for the current selection, while clicking its parent opens the selection
// dialog.
constexpr const char* kTemperatureOk = "ﾓﾃﾞﾙ作成/境界条件/温度/決定";
constexpr const char* kFluxOk = "ﾓﾃﾞﾙ作成/境界条件/熱流速/決定";
constexpr const char* kConvectionOk = "ﾓﾃﾞﾙ作成/境界条件/外気温度/決定";
constexpr const char* kMaterialOk = "ﾓﾃﾞﾙ作成/材料特性/決定";
constexpr const char* kSourceOk = "ﾓﾃﾞﾙ作成/発熱要素/決定";
constexpr const char* kResult = "結果表示/温度T";

using CCountingHeat = CCountingResults<CAnalysisHeat>;

class HeatTree : public ::testing::Test {
 public:
  void SetUp() override {
    // These globals outlive a test, so they are set here whatever test ran before.
    g_analysisMode = 2;
    g_displayKind = 0;
    g_selectKind = 0;
    // A 4 x 1 rectangle of 4 x 2 cells: left side x = 0, right side x = 4.
    BuildModel(heat, RectangleMesh(4, 2, 4.0, 1.0));
    // Cleared after the model is built, so a flag found set later comes from the command under
    // test.
    document.SetModifiedFlag(false);
  }
  void TearDown() override { g_displayKind = 0; }

  // The leading :: is needed: the member of the same name hides the free function, and a plain
  // call would find only the member.
  void SelectSide(double x) { ::SelectSide(heat, x); }
  int LinesWith(int bcId) const { return ::LinesWith(heat, bcId); }
  size_t Conditions() const {
    return heat.m_convectionBCs.size() + heat.m_heatFluxBCs.size() + heat.m_temperatureBCs.size();
  }
  // k = 2, T = 100 on the left and 0 on the right, calculated: T = 100 - 25 x.
  void Calculated() {
    GiveConductivity(heat, 2.0);
    hot = TemperatureOn(heat, 100.0, [](double x, double) { return x == 0; });
    cold = TemperatureOn(heat, 0.0, [](double x, double) { return x == 4; });
    // The answer is queued first because the command asks for confirmation before it solves. The
    // messages are emptied at the end so a test sees only those it causes itself.
    ui.answers.push_back(true);
    tree.Click("計算実行");
    // A fatal failure here leaves this helper only; the calling test goes on.
    ASSERT_EQ(heat.m_calculated, 1);
    ui.messages.clear();
  }

  CScriptedInterface ui;
  CVELKDoc document;   // the document whose modified flag the commands set
  CCountingHeat heat;  // constructed last: the current analysis object
  CHeatTreeHandler handler;
  // Built from the handler and the interface, so it is declared after both: members are
  // constructed in the order of declaration.
  CTreeDriver tree{handler, ui};
  int hot = 0, cold = 0;
};

}  // namespace

TEST_F(HeatTree, TreeHasTheHeatItems) {
  const CTreeItem root = handler.BuildTree();
  EXPECT_EQ(root.text, "VELK-伝熱解析");
  std::vector<std::string> top, created;
  for (const auto& c : root.children) top.push_back(c.text);
  for (const auto& c : root.children[0].children) created.push_back(c.text);
  EXPECT_EQ(top, (std::vector<std::string>{"ﾓﾃﾞﾙ作成", "ﾓﾃﾞﾙ編集", "計算実行", "結果表示"}));
  EXPECT_EQ(created, (std::vector<std::string>{"境界条件", "材料特性", "発熱要素"}));
  // Nothing is selected, so the 決定 items that need a selection refuse. The cancels serve dialogs
  // that open regardless, such as the two edit lists.
  ui.dialogs.assign(3, Cancel());
  for (const char* path : {kTemperatureOk, kFluxOk, kConvectionOk, kMaterialOk, kSourceOk, "ﾓﾃﾞﾙ編集/境界条件/編集",
                           "ﾓﾃﾞﾙ編集/境界条件/削除", "ﾓﾃﾞﾙ編集/材料特性", "ﾓﾃﾞﾙ編集/発熱要素", "結果表示/温度T/凡例編集"})
    tree.Click(path);  // fails for a missing item
}

TEST_F(HeatTree, EachConditionKindOnTheSelectedLines) {
  // One row per kind: the item to click, how the user fills the dialog, where the new condition
  // must appear and which lines it goes on. The conditions pile up in one model, so the rows
  // choose separate lines: left, right, then bottom and top. A line that already has a condition
  // would be refused.
  struct Case {
    const char* item;
    std::function<bool(CDialogData&)> answer;
    std::function<const CBoundaryCondition*(const CAnalysisHeat&)> created;
    int kind, flag1;
    double v0, v1;
    std::function<bool(const COutlineLine&)> selected;
    int lines;
  };
  auto value = [](const char* prompt, double v) {
    // Captured by copy, because the filler runs after this function has returned. The checks
    // inside it run while the dialog is open, before the value is entered.
    return Fill<CValueDlg>([=](CValueDlg& d) {
      EXPECT_EQ(d.m_description, prompt);
      EXPECT_EQ(d.m_showCheck, 0);
      d.m_value = v;
    });
  };
  // Both ends must lie on the side. With 4 x 2 cells a vertical side has 2 lines, and the
  // horizontal lines number 4 + 4 = 8.
  auto onSide = [](double x) {
    return [x](const COutlineLine& l) { return l.m_start.At(0) == x && l.m_end.At(0) == x; };
  };
  const Case cases[] = {
      {"温度", value("境界温度の入力", 80), [](const CAnalysisHeat& h) { return &h.m_temperatureBCs.at(0); }, 0, 1, 80,
       0, onSide(0), 2},
      {"熱流速", value("熱流速の入力", -2.5), [](const CAnalysisHeat& h) { return &h.m_heatFluxBCs.at(0); }, 1, 0, -2.5,
       0, onSide(4), 2},
      {"外気温度", Fill<CConvectionDlg>([](CConvectionDlg& d) {
         EXPECT_EQ(d.m_ambientTemperature, 0.0);
         EXPECT_EQ(d.m_alpha, 0.0);
         d.m_ambientTemperature = 20;
         d.m_alpha = 5;
       }),
       [](const CAnalysisHeat& h) { return &h.m_convectionBCs.at(0); }, 2, 0, 20, 5,
       [](const COutlineLine& l) { return l.m_start.At(1) == l.m_end.At(1); }, 8},
  };
  for (const Case& c : cases) {
    const std::string parent = std::string("ﾓﾃﾞﾙ作成/境界条件/") + c.item;
    tree.Click(parent);
    EXPECT_EQ(ui.openedSelectDialogs.back(), 3) << c.item;
    // Overwrites the flag of all lines, so nothing is left over from the row before.
    for (auto& line : heat.m_lines) line.m_selected = c.selected(line);
    // Put in the state opposite to the expected one, so the checks below prove that the command
    // changed them.
    heat.m_calculated = 1;
    document.SetModifiedFlag(false);
    ui.dialogs.push_back(c.answer);
    tree.Click(parent + "/決定");
    // Index 0 works in every round because each kind has a list of its own.
    const CBoundaryCondition* bc = c.created(heat);
    EXPECT_EQ(bc->m_kind, c.kind) << c.item;
    EXPECT_EQ(bc->m_flag1, c.flag1) << c.item;
    EXPECT_EQ(bc->m_flag2 + bc->m_flag3, 0) << c.item;
    EXPECT_EQ(bc->m_values.At(0), c.v0) << c.item;
    EXPECT_EQ(bc->m_values.At(1), c.v1) << c.item;
    EXPECT_EQ(bc->m_values.At(2), 0.0) << c.item;
    EXPECT_EQ(LinesWith(bc->m_id), c.lines) << c.item;
    EXPECT_EQ(SelectedEntities(heat), 0) << c.item;
    EXPECT_EQ(heat.m_calculated, 0) << c.item;
    EXPECT_TRUE(document.IsModified()) << c.item;
    EXPECT_EQ(tree.Selected(), parent) << "the parent is selected again for the next condition";
  }
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Conditions(), 3u);
}

TEST_F(HeatTree, CancelCreatesNothingAndKeepsTheSelectionButClearsCalculated) {
  for (const char* path : {kTemperatureOk, kFluxOk, kConvectionOk}) {
    tree.Click("計算実行");  // any other item, so that 決定 is a change
    SelectSide(0);
    heat.m_calculated = 1;
    ui.dialogs.push_back(Cancel());
    tree.Click(path);
    EXPECT_EQ(Conditions(), 0u) << path;
    EXPECT_EQ(heat.CountSelectedLines(), 2) << path;
    // Drops to 0 even on Cancel, whereas a cancelled edit of an existing condition keeps the
    // calculated state.
    EXPECT_EQ(heat.m_calculated, 0) << path;
  }
  EXPECT_EQ(ui.dialogTitles, (std::vector<std::string>{"値の入力", "値の入力", "外気への熱伝達"}));
}

TEST_F(HeatTree, ConditionRefusedWithoutAnOutlineOnlySelection) {
  struct Case {
    const char* name;
    std::function<void(HeatTree&)> select;
  };
  const Case cases[] = {
      {"nothing", [](HeatTree&) {}},
      {"a node too", [](HeatTree& t) { t.SelectSide(0), t.heat.Node(0).m_selected = 1; }},
      {"an element too", [](HeatTree& t) { t.SelectSide(0), t.heat.Element(0).m_selected = 1; }},
  };
  for (const Case& c : cases)
    for (const char* path : {kTemperatureOk, kConvectionOk}) {
      // Selected anew for each path, since a refusal clears the selection, unlike Cancel in the
      // dialog.
      c.select(*this);
      tree.Click("計算実行");
      ui.messages.clear();
      tree.Click(path);
      EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kSelectLines}) << c.name;
      // No dialog may have opened: the selection is checked before the user is asked for values.
      EXPECT_TRUE(ui.dialogTitles.empty()) << c.name;
      EXPECT_EQ(SelectedEntities(heat), 0) << c.name;
      EXPECT_EQ(Conditions(), 0u) << c.name;
    }
}

TEST_F(HeatTree, ConditionOnALineThatHasOneStaysInItsListUnattached) {
  const int old = heat.AddHeatFluxBC(CMatrix::Point(1, 0));
  SelectSide(0);
  heat.m_lines[0].m_selected = 1;  // a bottom line, before the left ones
  heat.m_lines[0].m_bcId = old;
  ui.dialogs.push_back(Fill<CValueDlg>([](CValueDlg& d) { d.m_value = 30; }));
  tree.Click(kTemperatureOk);
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kLineHasBC});
  ASSERT_EQ(heat.m_temperatureBCs.size(), 1u);
  EXPECT_EQ(LinesWith(heat.m_temperatureBCs[0].m_id), 0);
  EXPECT_EQ(LinesWith(old), 1);
  EXPECT_EQ(SelectedEntities(heat), 0);
}

TEST_F(HeatTree, MaterialAndHeatSourceForTheSelectedElements) {
  tree.Click("ﾓﾃﾞﾙ作成/材料特性");
  EXPECT_EQ(ui.openedSelectDialogs, std::vector<int>{2});
  heat.Element(0).m_selected = 1;
  // A mixed selection is refused even though an element is in it, and it is cleared, so the
  // elements are selected again below.
  heat.Line(0).m_selected = 1;
  tree.Click(kMaterialOk);
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kSelectElements}) << "a line too";
  EXPECT_TRUE(ui.dialogTitles.empty());
  EXPECT_EQ(SelectedEntities(heat), 0);

  heat.Element(0).m_selected = heat.Element(5).m_selected = 1;
  ui.dialogs.push_back(Fill<CHeatMaterialDlg>([](CHeatMaterialDlg& d) {
    EXPECT_EQ(d.m_name, "");
    EXPECT_EQ(d.m_conductivity, 0.0);
    d.m_name = "銅";
    d.m_conductivity = 380;
  }));
  // Goes through the parent so that clicking 決定 is again a change of item.
  tree.Click("ﾓﾃﾞﾙ作成/材料特性");
  tree.Click(kMaterialOk);
  ASSERT_EQ(heat.m_materials.size(), 1u);
  const CMaterialProperty& copper = heat.m_materials[0];
  EXPECT_EQ(copper.m_name, "銅");
  EXPECT_EQ(copper.m_constant1, 380.0);
  EXPECT_EQ(copper.m_constant2 + copper.m_constant3 + copper.m_constant4, 0.0);
  EXPECT_EQ(heat.HeatElement(5).Conductivity(), 380.0);
  EXPECT_EQ(heat.Element(1).m_materialId, 0);
  EXPECT_EQ(heat.CountSelectedElements(), 0);

  tree.Click("ﾓﾃﾞﾙ作成/発熱要素");
  EXPECT_EQ(ui.openedSelectDialogs.back(), 2);
  tree.Click(kSourceOk);
  EXPECT_EQ(ui.messages.back(), msg::kSelectElements) << "nothing selected";
  heat.Element(3).m_selected = 1;
  ui.dialogs.push_back(Cancel());
  tree.Click("ﾓﾃﾞﾙ作成/発熱要素");
  tree.Click(kSourceOk);
  EXPECT_TRUE(heat.m_thicknesses.empty());
  EXPECT_EQ(heat.CountSelectedElements(), 1) << "the selection stays after Cancel";
  // Element 3 is still selected from before the Cancel, so the second attempt needs no new
  // selection.
  ui.dialogs.push_back(Fill<CHeatSourceDlg>([](CHeatSourceDlg& d) {
    EXPECT_EQ(d.m_name, "");
    EXPECT_EQ(d.m_generation, 0.0);
    d.m_name = "チップ";
    d.m_generation = 1e6;
  }));
  tree.Click("ﾓﾃﾞﾙ作成/発熱要素");
  tree.Click(kSourceOk);
  ASSERT_EQ(heat.m_thicknesses.size(), 1u);
  EXPECT_EQ(heat.m_thicknesses[0].m_name, "チップ");
  EXPECT_EQ(heat.HeatElement(3).GetHeatGeneration(), 1e6);
  EXPECT_EQ(heat.HeatElement(0).GetHeatGeneration(), 0.0);
  EXPECT_EQ(heat.CountSelectedElements(), 0);
}

TEST_F(HeatTree, EditChangesTheValuesOfTheOneSelectedCondition) {
  const int tc = heat.AddConvectionBC(CMatrix::Point(20, 5));
  const int t = heat.AddTemperatureBC(1, 0, 0, CMatrix::Point(80, 0));
  const int q = heat.AddHeatFluxBC(CMatrix::Point(3, 0));
  heat.m_heatFluxBCs[0].m_values.At(1) = 9;  // not the heat flux's own: kept
  AttachToLines(heat, t, [](double x, double) { return x == 0; });

  tree.Click("ﾓﾃﾞﾙ編集/境界条件/編集");
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kSelectOneBC}) << "nothing selected";
  // Selects all three, one of each kind: the command counts across the lists, not within one.
  heat.SetSelection(4, 1);
  ui.messages.clear();
  tree.Click("ﾓﾃﾞﾙ編集/境界条件");
  tree.Click("ﾓﾃﾞﾙ編集/境界条件/編集");
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kSelectOneBC}) << "three selected";
  EXPECT_EQ(SelectedEntities(heat), 0);
  EXPECT_TRUE(ui.dialogTitles.empty());

  struct Case {
    int id;
    std::function<bool(CDialogData&)> answer;
    bool clearsCalculated;
  };
  // The last row types 1000 and then cancels, so neither the value nor the calculated state may
  // change; -4 from the row before must survive.
  const Case cases[] = {
      {tc, Fill<CConvectionDlg>([](CConvectionDlg& d) {
         EXPECT_EQ(d.m_ambientTemperature, 20.0);
         EXPECT_EQ(d.m_alpha, 5.0);
         d.m_ambientTemperature = 30, d.m_alpha = 7;
       }),
       true},
      {t, Fill<CValueDlg>([](CValueDlg& d) {
         EXPECT_EQ(d.m_description, "境界温度の入力");
         EXPECT_EQ(d.m_value, 80.0);
         d.m_value = 90;
       }),
       true},
      {q, Fill<CValueDlg>([](CValueDlg& d) {
         EXPECT_EQ(d.m_description, "熱流速の入力");
         d.m_value = -4;
       }),
       true},
      {q, Fill<CValueDlg>([](CValueDlg& d) { d.m_value = 1000; }, false), false},
  };
  for (const Case& c : cases) {
    heat.ToggleSelection(c.id, 4);
    heat.m_calculated = 1;
    ui.dialogs.push_back(c.answer);
    tree.Click("ﾓﾃﾞﾙ編集/境界条件");
    tree.Click("ﾓﾃﾞﾙ編集/境界条件/編集");
    EXPECT_EQ(heat.m_calculated, c.clearsCalculated ? 0 : 1) << c.id;
    EXPECT_EQ(SelectedEntities(heat), 0) << c.id;
  }
  EXPECT_EQ(heat.m_convectionBCs[0].m_values.At(0), 30.0);
  EXPECT_EQ(heat.m_convectionBCs[0].m_values.At(1), 7.0);
  EXPECT_EQ(heat.m_temperatureBCs[0].m_values.At(0), 90.0);
  // The flag and the ids on the lines are not in the dialog, so an edit has to leave them as they
  // were.
  EXPECT_EQ(heat.m_temperatureBCs[0].m_flag1, 1);
  EXPECT_EQ(LinesWith(t), 2);
  EXPECT_EQ(heat.m_heatFluxBCs[0].m_values.At(0), -4.0) << "Cancel kept the last value";
  EXPECT_EQ(heat.m_heatFluxBCs[0].m_values.At(1), 9.0);
  EXPECT_TRUE(document.IsModified());
}

TEST_F(HeatTree, DeletingAConditionAfterACalculationShowsNoStaleResult) {
  Calculated();
  tree.Click(kResult);
  EXPECT_EQ(g_displayKind, 1);

  tree.Click("ﾓﾃﾞﾙ編集/境界条件/削除");
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kSelectBC});
  EXPECT_EQ(heat.m_calculated, 1) << "nothing deleted";

  heat.ToggleSelection(cold, 4);
  ui.answers.push_back(false);
  tree.Click("ﾓﾃﾞﾙ編集/境界条件");
  tree.Click("ﾓﾃﾞﾙ編集/境界条件/削除");
  EXPECT_EQ(heat.m_temperatureBCs.size(), 2u) << "Cancel deletes nothing";
  EXPECT_EQ(heat.m_calculated, 1) << "and the result is still the model's";
  EXPECT_EQ(SelectedEntities(heat), 0);

  // Needed again: cancelling the deletion also dropped the selection.
  heat.ToggleSelection(cold, 4);
  ui.answers.push_back(true);
  tree.Click("ﾓﾃﾞﾙ編集/境界条件");
  tree.Click("ﾓﾃﾞﾙ編集/境界条件/削除");
  ASSERT_EQ(heat.m_temperatureBCs.size(), 1u);
  // Deleting has to do three things together: take the id off the lines, drop the calculated state
  // and switch the display off. Otherwise the old field would stay on screen for a model it no
  // longer fits.
  EXPECT_EQ(LinesWith(cold), 0);
  EXPECT_EQ(heat.m_calculated, 0);
  EXPECT_EQ(g_displayKind, 0);
  EXPECT_TRUE(document.IsModified());
  ui.messages.clear();
  tree.Click(kResult);
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kNotCalculated});
  EXPECT_EQ(g_displayKind, 0);
}

TEST_F(HeatTree, MaterialListEditsAndDeletesUntilClosed) {
  const int k = heat.AddMaterial("鉄", 0, 0, 50, 0, "");
  heat.AddMaterial("", 0, 0, 1, 0, "");
  // Category 2 is the elements: all of them get the iron, so its deletion has to clear every one.
  heat.SetSelection(2, 1);
  heat.AssignMaterial(k);
  heat.m_calculated = 1;
  // Each filler compares the items at the moment the list opens, so an edit or deletion must
  // already show when the list comes back.
  auto list = [](int chosen, int action, std::vector<std::string> expected) {
    return Fill<CListDlg>([=](CListDlg& d) {
      EXPECT_EQ(d.m_items, expected);
      d.m_chosen = chosen;
      d.m_action = action;
    });
  };
  // Script of one visit: delete with nothing chosen brings a message, entry 1 is edited, entry 0
  // deleted, the remaining one edited but cancelled, then the list is closed. The command reopens
  // the list after each action until it is cancelled.
  ui.dialogs.push_back(list(-1, CListDlg::kDelete, {"鉄", "No Name"}));
  ui.dialogs.push_back(list(1, CListDlg::kEdit, {"鉄", "No Name"}));
  ui.dialogs.push_back(Fill<CHeatMaterialDlg>([](CHeatMaterialDlg& d) {
    // No Name is only what the list shows; the stored name is still empty.
    EXPECT_EQ(d.m_name, "");
    EXPECT_EQ(d.m_conductivity, 1.0);
    d.m_name = "銅";
    d.m_conductivity = 380;
  }));
  ui.dialogs.push_back(list(0, CListDlg::kDelete, {"鉄", "銅"}));
  ui.dialogs.push_back(list(0, CListDlg::kEdit, {"銅"}));
  ui.dialogs.push_back(Fill<CHeatMaterialDlg>([](CHeatMaterialDlg& d) { d.m_conductivity = 1; }, false));
  ui.dialogs.push_back(Cancel());  // the list is closed
  tree.Click("ﾓﾃﾞﾙ編集/材料特性");
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kChooseFromList});
  ASSERT_EQ(heat.m_materials.size(), 1u);
  EXPECT_EQ(heat.m_materials[0].m_name, "銅");
  EXPECT_EQ(heat.m_materials[0].m_constant1, 380.0);
  for (int i = 0; i < heat.ElementCount(); ++i) EXPECT_EQ(heat.Element(i).m_materialId, 0);
  EXPECT_EQ(heat.m_calculated, 0);
  EXPECT_TRUE(document.IsModified());
  EXPECT_EQ(tree.Selected(), "ﾓﾃﾞﾙ編集");
  EXPECT_TRUE(ui.dialogs.empty());
}

TEST_F(HeatTree, SourceListEditsAndDeletesTheDefinitions) {
  const int chip = heat.AddThickness("チップ", 1e6);
  heat.AddThickness("抵抗", 50);
  heat.Element(2).m_selected = 1;
  heat.AssignThickness(chip);
  heat.m_calculated = 1;
  ui.dialogs.push_back(Fill<CListDlg>([](CListDlg& d) {
    EXPECT_EQ(d.m_items, (std::vector<std::string>{"チップ", "抵抗"}));
    d.m_chosen = 1;
  }));
  ui.dialogs.push_back(Fill<CHeatSourceDlg>([](CHeatSourceDlg& d) {
    EXPECT_EQ(d.m_name, "抵抗");
    EXPECT_EQ(d.m_generation, 50.0);
    d.m_generation = 75;
  }));
  ui.dialogs.push_back(Fill<CListDlg>([](CListDlg& d) {
    d.m_chosen = 0;
    d.m_action = CListDlg::kDelete;
  }));
  ui.dialogs.push_back(Cancel());
  tree.Click("ﾓﾃﾞﾙ編集/発熱要素");
  ASSERT_EQ(heat.m_thicknesses.size(), 1u);
  EXPECT_EQ(heat.m_thicknesses[0].m_name, "抵抗");
  // The generation sits in the thickness field, the definition type being shared.
  EXPECT_EQ(heat.m_thicknesses[0].m_thickness, 75.0);
  EXPECT_EQ(heat.Element(2).m_thicknessId, 0);
  EXPECT_EQ(heat.m_calculated, 0);
  EXPECT_EQ(ui.dialogTitles, (std::vector<std::string>{"ﾘｽﾄﾀﾞｲｱﾛｸﾞ", "発熱要素の設定", "ﾘｽﾄﾀﾞｲｱﾛｸﾞ", "ﾘｽﾄﾀﾞｲｱﾛｸﾞ"}));
}

TEST_F(HeatTree, TemperatureNeedsACalculationAndKeepsAnEditedRange) {
  tree.Click(kResult);
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kNotCalculated});
  EXPECT_EQ(g_displayKind, 0);
  // A refusal goes back to the parent, so a later click on the result is a change again.
  EXPECT_EQ(tree.Selected(), "結果表示");
  // prepared counts the calls that work out the range; a refusal must not reach it.
  EXPECT_EQ(heat.prepared, 0);

  ui.answers.push_back(false);
  tree.Click("計算実行");
  EXPECT_EQ(heat.m_calculated, 0) << "cancelled";
  EXPECT_TRUE(document.IsModified());
  Calculated();
  EXPECT_NEAR(heat.Node(2).m_values.At(0), 50.0, 1e-9) << "T = 100 - 25 x at x = 2";

  tree.Click(kResult);
  EXPECT_EQ(g_displayKind, 1);
  EXPECT_EQ(heat.prepared, 1);
  EXPECT_NEAR(heat.m_resultMax, 100.0, 1e-9);
  EXPECT_NEAR(heat.m_resultMin, 0.0, 1e-9);
  ui.dialogs.push_back(Fill<CLegendDlg>([&](CLegendDlg& d) {
    EXPECT_EQ(d.m_maximum, heat.m_resultMax);
    EXPECT_EQ(d.m_minimum, heat.m_resultMin);
    d.m_maximum = 60;
    d.m_minimum = 40;
  }));
  tree.Click("結果表示/温度T/凡例編集");
  // Closing the legend selects the result item again. If that worked out the range anew, the 60
  // and 40 just entered would be replaced by 100 and 0.
  EXPECT_EQ(tree.Selected(), kResult);
  EXPECT_EQ(g_displayKind, 1) << "the result stays shown";
  EXPECT_EQ(heat.prepared, 1) << "selecting the shown result again keeps the user's range";
  EXPECT_EQ(heat.m_resultMax, 60.0);
  handler.OnTreeItem("温度T", "結果表示");  // the same item clicked again
  EXPECT_EQ(heat.prepared, 1);
  EXPECT_EQ(heat.m_resultMin, 40.0);

  // Leaving the result ends its display, and with it the edited range: the next click prepares
  // again.
  tree.Click("ﾓﾃﾞﾙ作成");
  EXPECT_EQ(g_displayKind, 0);
  tree.Click(kResult);
  EXPECT_EQ(heat.prepared, 2) << "shown afresh, the range is the field's again";
  EXPECT_NEAR(heat.m_resultMax, 100.0, 1e-9);
}

TEST_F(HeatTree, OnlyTheItemsThatSelectKeepTheSelectionDialogOpen) {
  tree.Click("ﾓﾃﾞﾙ作成/境界条件/外気温度");
  EXPECT_EQ(g_selectKind, 3);
  tree.Click("ﾓﾃﾞﾙ作成/発熱要素");
  EXPECT_EQ(g_selectKind, 2);
  bool openDuringTheList = false;
  // Runs while the list is open and returns false, which closes it as Cancel does.
  ui.dialogs.push_back([&](CDialogData&) {
    openDuringTheList = ui.selectDialogOpen;
    return false;
  });
  tree.Click("ﾓﾃﾞﾙ編集/発熱要素");
  EXPECT_TRUE(openDuringTheList);
  EXPECT_EQ(ui.closedSelectDialogs, 1) << "closed when the parent is selected after the list";
  tree.Click("ﾓﾃﾞﾙ編集/境界条件");
  EXPECT_EQ(g_selectKind, 4);
  tree.Click("ﾓﾃﾞﾙ作成/境界条件/温度");
  EXPECT_EQ(ui.closedSelectDialogs, 1) << "opening one replaces the other";
  tree.Click("計算実行");
  EXPECT_EQ(ui.closedSelectDialogs, 2);
  EXPECT_FALSE(ui.selectDialogOpen);
  EXPECT_EQ(g_selectKind, 0);
  tree.Click("ﾓﾃﾞﾙ作成/境界条件");
  // 3 for the lines, 2 for the elements, 4 for the conditions, then 3 again for the temperature
  // item. Neither the edit list nor the last folder adds an entry.
  EXPECT_EQ(ui.openedSelectDialogs, (std::vector<int>{3, 2, 4, 3})) << "the folder opens nothing";
  EXPECT_GT(ui.viewUpdates, 0);
}
