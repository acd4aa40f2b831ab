// The structural operation tree driven by a scripted user: every command, its
// refusals and messages, and what it leaves in the model, the document and
// the tree.
#include <gtest/gtest.h>

#include "AppState.h"
#include "DialogFill.h"
#include "Document.h"
#include "Format.h"
#include "LegendDlg.h"
#include "ListDlg.h"
#include "MeshGenerator.h"
#include "Messages.h"
#include "ScriptedInterface.h"
#include "StructureDialogs.h"
#include "StructureMessages.h"
#include "StructureModels.h"
#include "StructureTreeHandler.h"
#include "TreeDriver.h"

namespace {

// The paths name tree items from the top down, parted by slashes. Clicking a 決定 item passes
// through its parent, which can open the selection dialog again on the way.
constexpr const char* kConstraintItem = "ﾓﾃﾞﾙ作成/境界条件/拘束・変位";
constexpr const char* kConstraintOk = "ﾓﾃﾞﾙ作成/境界条件/拘束・変位/決定";
constexpr const char* kLoadOk = "ﾓﾃﾞﾙ作成/境界条件/荷重/決定";
constexpr const char* kMaterialOk = "ﾓﾃﾞﾙ作成/材料特性/決定";
constexpr const char* kThicknessOk = "ﾓﾃﾞﾙ作成/板厚特性/決定";
constexpr const char* kEditBC = "ﾓﾃﾞﾙ編集/境界条件/編集";
constexpr const char* kDeleteBC = "ﾓﾃﾞﾙ編集/境界条件/削除";
// The order matters: an item's place in this list plus one is its display kind, so 変位 is 1 and
// VonMises is 7.
const char* const kResults[] = {"変位", "σx", "σy", "σxy", "最大主応力", "最小主応力", "VonMises"};

using CCountingStructure = CCountingResults<CAnalysisStructure>;

// Gives an answer for the next constraint dialog. The 7 left in the displacement field must not
// reach the constraint; if it did, the support would come out as a forced displacement.
std::function<bool(CDialogData&)> Support(int x, int y) {
  return Fill<CBCInputDlg>([=](CBCInputDlg& d) {
    d.m_mode = CBCInputDlg::kSupport;
    d.m_fixX = x;
    d.m_fixY = y;
    d.m_x = 7;  // typed before the mode was switched: not a support's value
  });
}

// One round of a list dialog: it checks the lines offered, then picks one and an action. A chosen
// value of -1 stands for no line picked.
std::function<bool(CDialogData&)> List(int chosen, int action, std::vector<std::string> expected) {
  return Fill<CListDlg>([=](CListDlg& d) {
    EXPECT_EQ(d.m_items, expected);
    d.m_chosen = chosen;
    d.m_action = action;
  });
}

// Runs the tree's commands against a scripted user. A test queues answers in ui.dialogs and
// ui.answers, clicks items by path through the tree driver, and then looks at the model, the
// document's modified flag and the recorded messages. The queues are used up in order, so an
// answer has to be in place before the click that needs it.
class StructureTree : public ::testing::Test {
 public:
  void SetUp() override {
    g_analysisMode = 0;
    g_displayKind = 0;
    g_selectKind = 0;
    // A 4 x 1 plate of 4 x 2 cells: left side x = 0, right side x = 4.
    BuildModel(model, RectangleMesh(4, 2, 4.0, 1.0));
    // Cleared after the mesh is built, so that a raised flag later on is the work of the command
    // under test.
    document.SetModifiedFlag(false);
  }
  void TearDown() override { g_displayKind = 0; }

  void SelectSide(double x) { ::SelectSide(model, x); }
  // An id of 0 stands for no condition, so LinesWith(0) counts the free lines. The leading colons
  // reach the shared helper, which this member's name would otherwise hide.
  int LinesWith(int bcId) const { return ::LinesWith(model, bcId); }
  // Held on the left, pulled on the right, with a material and a thickness.
  void Calculated() {
    AssignProperties(model, 1000, 0.3, 1);
    AttachToLines(model, model.AddConstraintBC(1, 1, 0, CMatrix::Point(0, 0)), [](double x, double) { return x == 0; });
    AttachToLines(model, model.AddLoadBC(CMatrix::Point(1, -2), "F"), [](double x, double) { return x == 4; });
    // The calculation asks before it starts, so the yes has to be queued before the click. The
    // messages are emptied at the end, and a test begins with those of its own commands.
    ui.answers.push_back(true);
    tree.Click("計算実行");
    ASSERT_EQ(model.m_calculated, 1);
    ui.messages.clear();
  }
  void Select(int bcId) {
    // Earlier picks are dropped first, so exactly one condition is selected afterwards; the edit
    // command refuses several.
    model.SetSelection(10, 0);
    model.ToggleSelection(bcId, 4);
  }

  CScriptedInterface ui;
  CVELKDoc document;         // the document whose modified flag the commands set
  CCountingStructure model;  // constructed last: the current analysis object
  CStructureTreeHandler handler;
  // Declared after the handler and the interface because it is built from both, and members are
  // constructed in the order of their declaration.
  CTreeDriver tree{handler, ui};
};

}  // namespace

TEST_F(StructureTree, TreeHasTheStructuralItems) {
  const CTreeItem root = handler.BuildTree();
  EXPECT_EQ(root.text, "VELK-構造解析");
  std::vector<std::string> top, results;
  for (const auto& c : root.children) top.push_back(c.text);
  EXPECT_EQ(top, (std::vector<std::string>{"ﾓﾃﾞﾙ作成", "ﾓﾃﾞﾙ編集", "計算実行", "結果表示"}));
  for (const auto& c : root.children[3].children) results.push_back(c.text);
  EXPECT_EQ(results, (std::vector<std::string>{"変位", "σx", "σy", "σxy", "最大主応力", "最小主応力", "VonMises", "表示設定"}));
  // More cancels are queued than the ten paths need, and what is left over does not matter. This
  // part checks that the items exist, not what their commands do.
  ui.dialogs.assign(20, Cancel());  // whatever opens is cancelled
  ui.answers.assign(5, false);
  for (const char* path : {kConstraintOk, kLoadOk, kMaterialOk, kThicknessOk, kEditBC, kDeleteBC, "ﾓﾃﾞﾙ編集/材料特性",
                           "ﾓﾃﾞﾙ編集/板厚特性", "結果表示/VonMises/凡例編集", "結果表示/表示設定"})
    tree.Click(path);  // fails for a missing item
  // An item that shows no result has kind 0, the same number as the plain model.
  EXPECT_EQ(CStructureTreeHandler::ResultKindOf("VonMises"), 7);
  EXPECT_EQ(CStructureTreeHandler::ResultKindOf("変位"), 1);
  EXPECT_EQ(CStructureTreeHandler::ResultKindOf("結果表示"), 0);
}

TEST_F(StructureTree, ConstraintsOnTheSelectedLinesAndNodes) {
  struct Case {
    const char* name;
    std::function<bool(CDialogData&)> dialog;
    int flagX, flagY;
    double ux, uy;
  };
  const Case cases[] = {
      {"support in x", Support(1, 0), 1, 0, 0, 0},
      {"support in x and y", Support(1, 1), 1, 1, 0, 0},
      {"forced displacement", Fill<CBCInputDlg>([](CBCInputDlg& d) {
         EXPECT_EQ(d.m_mode, CBCInputDlg::kSupport) << "a new dialog starts as a support";
         d.m_mode = CBCInputDlg::kForcedDisplacement;
         d.m_x = 0.5;
         d.m_y = -0.25;
       }),
       1, 1, 0.5, -0.25},
  };
  for (const Case& c : cases) {
    // The ids on the lines and nodes are wiped together with the constraints, because an entity
    // that already has a condition is refused a new one.
    model.m_constraints.clear();
    for (auto& line : model.m_lines) line.m_bcId = 0;
    for (auto& node : model.m_nodes) node.m_bcId = 0;
    tree.Click(kConstraintItem);
    EXPECT_EQ(ui.openedSelectDialogs.back(), 3) << c.name << ": lines first";
    SelectSide(0);
    model.Node(model.NodeCount() - 1).m_selected = 1;  // the top right corner
    // Raised after the item click and before 決定, so that the zero checked below shows the command
    // dropping the results.
    model.m_calculated = 1;
    ui.dialogs.push_back(c.dialog);
    tree.Click(kConstraintOk);
    ASSERT_EQ(model.m_constraints.size(), 1u) << c.name;
    const CBCConstraint& bc = model.m_constraints[0];
    EXPECT_EQ(bc.m_kind, 0) << c.name;
    EXPECT_EQ(bc.m_flag1, c.flagX) << c.name;
    EXPECT_EQ(bc.m_flag2, c.flagY) << c.name;
    // A forced displacement is stored with both flags at 1 and its values beside them, while a
    // support has zero values. The third flag stays 0 in the cases here.
    EXPECT_EQ(bc.m_flag3, 0) << c.name;
    EXPECT_EQ(bc.m_values.At(0), c.ux) << c.name;
    EXPECT_EQ(bc.m_values.At(1), c.uy) << c.name;
    // The left side of the 4 x 2 mesh has two lines. The selected corner node gets the same
    // condition, so one constraint serves lines and nodes together.
    EXPECT_EQ(LinesWith(bc.m_id), 2) << c.name;
    EXPECT_EQ(model.Node(model.NodeCount() - 1).m_bcId, bc.m_id) << c.name;
    EXPECT_EQ(SelectedEntities(model), 0) << c.name;
    EXPECT_EQ(model.m_calculated, 0) << c.name;
    EXPECT_TRUE(document.IsModified()) << c.name;
    EXPECT_EQ(tree.Selected(), kConstraintItem) << c.name;
    document.SetModifiedFlag(false);
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(StructureTree, OneLoadOnTheSelectedLinesAndNodes) {
  tree.Click("ﾓﾃﾞﾙ作成/境界条件/荷重");
  // The load item asks for the same selection dialog, kind 3, as the constraint item does: lines
  // first.
  EXPECT_EQ(ui.openedSelectDialogs, std::vector<int>{3});
  SelectSide(4);
  model.Node(0).m_selected = 1;
  ui.dialogs.push_back(Fill<CLoadDlg>([](CLoadDlg& d) {
    EXPECT_EQ(d.m_name, "");
    d.m_name = "先端";
    d.m_fx = 2;
    d.m_fy = -3;
  }));
  tree.Click(kLoadOk);
  ASSERT_EQ(model.m_loads.size(), 1u);
  const CBCLoad& load = model.m_loads[0];
  EXPECT_EQ(load.m_kind, 1);
  EXPECT_EQ(load.m_name, "先端");
  EXPECT_EQ(load.m_values.At(0), 2.0);
  EXPECT_EQ(load.m_values.At(1), -3.0);
  // The one load is shared: both lines of the right side and the node at index 0 refer to the same
  // id.
  EXPECT_EQ(LinesWith(load.m_id), 2);
  EXPECT_EQ(model.Node(0).m_bcId, load.m_id);
  EXPECT_EQ(SelectedEntities(model), 0);
}

TEST_F(StructureTree, ConditionRefusals) {
  struct Case {
    const char* name;
    std::function<void(StructureTree&)> select;
    std::function<bool(CDialogData&)> dialog;  // null: no dialog may open
    const char* message;
    int selectedAfter;
  };
  const Case cases[] = {
      {"nothing selected", [](StructureTree&) {}, nullptr, msg::kSelectLinesOrNodes, 0},
      {"an element too", [](StructureTree& t) { t.SelectSide(0), t.model.Element(0).m_selected = 1; }, nullptr,
       msg::kSelectLinesOrNodes, 0},
      {"an element alone", [](StructureTree& t) { t.model.Element(0).m_selected = 1; }, nullptr,
       msg::kSelectLinesOrNodes, 0},
      {"a support that holds nothing", [](StructureTree& t) { t.SelectSide(0); }, Support(0, 0),
       msg::kContradictoryConstraint, 2},
      {"cancelled", [](StructureTree& t) { t.SelectSide(0); }, Cancel(), nullptr, 2},
  };
  for (const Case& c : cases) {
    model.SetSelection(10, 0);
    c.select(*this);
    if (c.dialog) ui.dialogs.push_back(c.dialog);
    // Refuses the question that the click on 計算実行 asks. That click is there to move the selection
    // in the tree and must not start a calculation.
    ui.answers.push_back(false);
    tree.Click("計算実行");  // any other item, so that 決定 is a change
    model.m_calculated = 1;
    // Whatever the detour through 計算実行 left behind is dropped, so the lists compared below hold
    // what 決定 alone produced.
    ui.messages.clear();
    ui.dialogTitles.clear();
    tree.Click(kConstraintOk);
    EXPECT_EQ(ui.messages, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{}) << c.name;
    EXPECT_EQ(ui.dialogTitles.size(), c.dialog ? 1u : 0u) << c.name;
    EXPECT_TRUE(model.m_constraints.empty()) << c.name;
    // No line has taken an id, whether the refusal came before the dialog or after it.
    EXPECT_EQ(LinesWith(0), model.LineCount()) << c.name;
    // A selection of the wrong kind is dropped, which gives 0. When the dialog's values are
    // refused or the user cancels, both lines of the side stay selected.
    EXPECT_EQ(SelectedEntities(model), c.selectedAfter) << c.name << ": the selection stays for another try";
    EXPECT_EQ(model.m_calculated, 0) << c.name << ": 決定 clears it whatever happened";
  }
}

TEST_F(StructureTree, ConditionOnALineThatHasOneIsAttachedElsewhere) {
  const int old = model.AddLoadBC(CMatrix::Point(1, 0), "");
  SelectSide(0);
  model.m_lines[0].m_selected = 1;
  // Puts one line with a condition among free ones, and a node in the same state, so that both
  // refusals come up in one command.
  model.m_lines[0].m_bcId = old;
  model.Node(0).m_bcId = old;
  model.Node(0).m_selected = 1;
  ui.dialogs.push_back(Support(1, 1));
  tree.Click(kConstraintOk);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{msg::kLineHasBC, msg::kNodeHasBC})) << "both are tried";
  // The constraint itself is made although no line or node took it; the refusals concern the
  // attaching alone.
  ASSERT_EQ(model.m_constraints.size(), 1u);
  EXPECT_EQ(LinesWith(model.m_constraints[0].m_id), 0) << "one refused line refuses the lot";
  EXPECT_EQ(model.Node(0).m_bcId, old);
  EXPECT_EQ(SelectedEntities(model), 0);
}

TEST_F(StructureTree, MaterialAndThicknessForTheSelectedElements) {
  tree.Click("ﾓﾃﾞﾙ作成/材料特性");
  EXPECT_EQ(ui.openedSelectDialogs, std::vector<int>{2});
  SelectSide(0);
  model.Element(0).m_selected = 1;
  // Two lines and an element are selected at this point. The command wants elements alone, so it
  // refuses before any dialog opens and clears the selection, and the elements have to be picked
  // again below.
  tree.Click(kMaterialOk);
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kSelectElements}) << "lines selected too";
  EXPECT_EQ(SelectedEntities(model), 0);
  EXPECT_TRUE(ui.dialogTitles.empty());

  model.Element(1).m_selected = model.Element(2).m_selected = 1;
  ui.dialogs.push_back(Fill<CMaterialDlg>([](CMaterialDlg& d) {
    EXPECT_EQ(d.m_fields.name, "");
    // The dialog's fields are name, Young's modulus, Poisson's ratio, density and description. The
    // material keeps density in its first constant, so the order changes on the way into the
    // model.
    d.m_fields = {"鋼", 2.05e5, 0.3, 7.85e-9, "単位: N, mm"};
  }));
  tree.Click(kMaterialOk);
  ASSERT_EQ(model.m_materials.size(), 1u);
  const CMaterialProperty& steel = model.m_materials[0];
  EXPECT_EQ(steel.m_name, "鋼");
  EXPECT_EQ(steel.m_constant1, 7.85e-9) << "density";
  EXPECT_EQ(steel.m_constant2, 2.05e5) << "Young's modulus";
  EXPECT_EQ(steel.m_constant3, 0.3) << "Poisson's ratio";
  EXPECT_EQ(steel.m_constant4, 0.0);
  EXPECT_EQ(steel.m_description, "単位: N, mm");
  EXPECT_EQ(model.Element(1).m_materialId, steel.m_id);
  EXPECT_EQ(model.Element(2).m_materialId, steel.m_id);
  EXPECT_EQ(model.Element(0).m_materialId, 0);
  EXPECT_EQ(model.CountSelectedElements(), 0);

  tree.Click("ﾓﾃﾞﾙ作成/板厚特性");
  model.Element(0).m_selected = 1;
  ui.dialogs.push_back(Fill<CThicknessDlg>([](CThicknessDlg& d) {
    d.m_name = "t10";
    d.m_thickness = 10;
  }));
  // Raised after the item click, so that the zero below is the doing of 決定.
  model.m_calculated = 1;
  tree.Click(kThicknessOk);
  ASSERT_EQ(model.m_thicknesses.size(), 1u);
  EXPECT_EQ(model.m_thicknesses[0].m_name, "t10");
  EXPECT_EQ(model.m_thicknesses[0].m_thickness, 10.0);
  EXPECT_EQ(model.Element(0).m_thicknessId, model.m_thicknesses[0].m_id);
  EXPECT_EQ(model.Element(0).m_materialId, 0) << "the material is not touched";
  EXPECT_EQ(model.m_calculated, 0);
  EXPECT_EQ(tree.Selected(), "ﾓﾃﾞﾙ作成/板厚特性");
}

TEST_F(StructureTree, MaterialListEditsAndDeletesUntilClosed) {
  // Set up with an empty name, which the list shows as No Name, and with 42 in the fourth
  // constant, which the dialog does not offer and an edit must therefore leave alone.
  const int first = model.AddMaterial("", 100, 0.2, 1, 42, "old");
  model.AddMaterial("銅", 1.17e5, 0.34, 8.89e-9, 0, "");
  const int copper = model.m_materials[1].m_id;
  // First all elements get the first material, then element 0 alone is moved to copper. Deleting
  // copper later has to free that one element and no other.
  model.SetSelection(2, 1);
  model.AssignMaterial(first);
  model.SetSelection(10, 0);
  model.Element(0).m_selected = 1;
  model.AssignMaterial(copper);
  model.SetSelection(10, 0);
  model.m_calculated = 1;
  // The list opens again after each round until it is cancelled. This round asks for a delete
  // without a line picked, which brings a message and changes nothing.
  ui.dialogs.push_back(List(-1, CListDlg::kDelete, {"No Name", "銅"}));
  ui.dialogs.push_back(List(0, CListDlg::kEdit, {"No Name", "銅"}));
  ui.dialogs.push_back(Fill<CMaterialDlg>([](CMaterialDlg& d) {
    EXPECT_EQ(d.m_fields.name, "");
    EXPECT_EQ(d.m_fields.youngsModulus, 100.0);
    EXPECT_EQ(d.m_fields.poissonsRatio, 0.2);
    EXPECT_EQ(d.m_fields.density, 1.0);
    EXPECT_EQ(d.m_fields.description, "old");
    d.m_fields = {"鋼", 2e5, 0.3, 7.8e-9, "new"};
  }));
  // The lines expected here show that the edit reached the list, and those of the next round that
  // copper is gone.
  ui.dialogs.push_back(List(1, CListDlg::kDelete, {"鋼", "銅"}));
  ui.dialogs.push_back(List(0, CListDlg::kEdit, {"鋼"}));
  // Confirmed with false, that is, cancelled after a change: the name x must not reach the
  // material.
  ui.dialogs.push_back(Fill<CMaterialDlg>([](CMaterialDlg& d) { d.m_fields.name = "x"; }, false));
  ui.dialogs.push_back(Cancel());  // the list is closed
  tree.Click("ﾓﾃﾞﾙ編集/材料特性");
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kChooseFromList});
  ASSERT_EQ(model.m_materials.size(), 1u);
  const CMaterialProperty& m = model.m_materials[0];
  // The edit writes into the existing material and keeps its id, so the elements that refer to it
  // need no change.
  EXPECT_EQ(m.m_id, first);
  EXPECT_EQ(m.m_name, "鋼") << "a cancelled edit changes nothing";
  EXPECT_EQ(m.m_constant1, 7.8e-9);
  EXPECT_EQ(m.m_constant2, 2e5);
  EXPECT_EQ(m.m_constant3, 0.3);
  EXPECT_EQ(m.m_constant4, 42.0) << "not the structural mode's constant";
  EXPECT_EQ(m.m_description, "new");
  EXPECT_EQ(model.Element(0).m_materialId, 0) << "the deleted set's element loses it";
  for (int i = 1; i < model.ElementCount(); ++i)
    EXPECT_EQ(model.Element(i).m_materialId, first) << "the other set's elements keep theirs";
  EXPECT_EQ(model.m_calculated, 0);
  EXPECT_TRUE(document.IsModified());
  EXPECT_EQ(tree.Selected(), "ﾓﾃﾞﾙ編集");
  EXPECT_TRUE(ui.dialogs.empty());
}

TEST_F(StructureTree, ListRoundsThatChangeNothingKeepTheResults) {
  Calculated();
  document.SetModifiedFlag(false);
  // Copies taken before the rounds, so that a change to any compared field of a material or
  // thickness shows up, and not just a change in their number.
  const auto materials = model.m_materials;
  const auto thicknesses = model.m_thicknesses;
  struct Case {
    const char* what;
    const char* item;
    std::vector<std::function<bool(CDialogData&)>> rounds;
  };
  const std::vector<std::string> material = {"material"}, thickness = {"thickness"};
  const Case cases[] = {
      {"materials opened and closed", "ﾓﾃﾞﾙ編集/材料特性", {}},
      {"a material edit cancelled", "ﾓﾃﾞﾙ編集/材料特性",
       {List(0, CListDlg::kEdit, material), Fill<CMaterialDlg>([](CMaterialDlg& d) { d.m_fields.name = "x"; }, false)}},
      {"a material confirmed unchanged", "ﾓﾃﾞﾙ編集/材料特性",
       {List(0, CListDlg::kEdit, material), Fill<CMaterialDlg>([](CMaterialDlg&) {})}},
      {"a material edit without a chosen line", "ﾓﾃﾞﾙ編集/材料特性", {List(-1, CListDlg::kEdit, material)}},
      {"a thickness confirmed unchanged", "ﾓﾃﾞﾙ編集/板厚特性",
       {List(0, CListDlg::kEdit, thickness), Fill<CThicknessDlg>([](CThicknessDlg&) {})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& round : c.rounds) ui.dialogs.push_back(round);
    // After the rounds of a case the list opens once more, and this cancel closes it. The first
    // case has no rounds and consists of this cancel alone.
    ui.dialogs.push_back(Cancel());
    tree.Click(c.item);
    EXPECT_TRUE(ui.dialogs.empty());
    EXPECT_EQ(model.m_calculated, 1);
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(model.m_materials, materials);
    EXPECT_EQ(model.m_thicknesses, thicknesses);
    // The round without a chosen line leaves a message behind, which is not what this test is
    // about.
    ui.messages.clear();
  }
  // A confirmed change in a later round still counts.
  ui.dialogs.push_back(List(0, CListDlg::kEdit, material));
  // Confirming without a change comes first and the real change after it. The results have to be
  // dropped for the command as a whole, not according to one round.
  ui.dialogs.push_back(Fill<CMaterialDlg>([](CMaterialDlg&) {}));
  ui.dialogs.push_back(List(0, CListDlg::kEdit, material));
  ui.dialogs.push_back(Fill<CMaterialDlg>([](CMaterialDlg& d) { d.m_fields.poissonsRatio = 0.25; }));
  ui.dialogs.push_back(Cancel());
  tree.Click("ﾓﾃﾞﾙ編集/材料特性");
  EXPECT_EQ(model.m_calculated, 0);
  EXPECT_TRUE(document.IsModified());
}

TEST_F(StructureTree, ThicknessListEditsAndDeletes) {
  const int thin = model.AddThickness("薄", 1);
  model.AddThickness("", 5);
  model.SetSelection(2, 1);
  model.AssignThickness(thin);
  // Edits the second line and then deletes the first. The nameless thickness appears as No Name
  // until the edit gives it a name, and its dialog opens with the 5 it was made with.
  ui.dialogs.push_back(List(1, CListDlg::kEdit, {"薄", "No Name"}));
  ui.dialogs.push_back(Fill<CThicknessDlg>([](CThicknessDlg& d) {
    EXPECT_EQ(d.m_thickness, 5.0);
    d.m_name = "厚";
    d.m_thickness = 20;
  }));
  ui.dialogs.push_back(List(0, CListDlg::kDelete, {"薄", "厚"}));
  ui.dialogs.push_back(Cancel());
  tree.Click("ﾓﾃﾞﾙ編集/板厚特性");
  ASSERT_EQ(model.m_thicknesses.size(), 1u);
  EXPECT_EQ(model.m_thicknesses[0].m_name, "厚");
  EXPECT_EQ(model.m_thicknesses[0].m_thickness, 20.0);
  // The elements referred to the deleted set. They go back to no thickness and are not handed to
  // the set that remains.
  for (int i = 0; i < model.ElementCount(); ++i) EXPECT_EQ(model.Element(i).m_thicknessId, 0);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(StructureTree, EditTheOneSelectedCondition) {
  const int load = model.AddLoadBC(CMatrix::Point(1, 2), "old");
  const int forced = model.AddConstraintBC(1, 1, 0, CMatrix::Point(0, 0.5));
  const int support = model.AddConstraintBC(1, 0, 0, CMatrix::Point(0, 0));
  AttachToLines(model, forced, [](double x, double) { return x == 0; });

  tree.Click(kEditBC);
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kSelectOneBC}) << "nothing selected";
  // Kind 4 selects the conditions, all three of them here. Too many is refused with the same
  // message as none, no dialog opens, and the selection is cleared.
  model.SetSelection(4, 1);
  ui.messages.clear();
  tree.Click("ﾓﾃﾞﾙ編集/境界条件");
  EXPECT_EQ(ui.openedSelectDialogs.back(), 4);
  tree.Click(kEditBC);
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kSelectOneBC}) << "three selected";
  EXPECT_EQ(SelectedEntities(model), 0);
  EXPECT_TRUE(ui.dialogTitles.empty());

  // A load: name and force.
  Select(load);
  model.m_calculated = 1;
  tree.Click("ﾓﾃﾞﾙ編集/境界条件");
  ui.dialogs.push_back(Fill<CLoadDlg>([](CLoadDlg& d) {
    EXPECT_EQ(d.m_name, "old");
    EXPECT_EQ(d.m_fx, 1.0);
    EXPECT_EQ(d.m_fy, 2.0);
    d.m_name = "new";
    d.m_fx = -4;
  }));
  tree.Click(kEditBC);
  EXPECT_EQ(model.m_loads[0].m_name, "new");
  EXPECT_EQ(model.m_loads[0].m_values.At(0), -4.0);
  // The dialog opened with the stored force and the script changed x alone, so y comes back as the
  // 2 it had.
  EXPECT_EQ(model.m_loads[0].m_values.At(1), 2.0);
  EXPECT_EQ(model.m_calculated, 0);
  EXPECT_EQ(SelectedEntities(model), 0);

  // A forced displacement opens as one and becomes a support in x alone.
  Select(forced);
  tree.Click("ﾓﾃﾞﾙ編集/境界条件");
  ui.dialogs.push_back(Fill<CBCInputDlg>([](CBCInputDlg& d) {
    EXPECT_EQ(d.m_mode, CBCInputDlg::kForcedDisplacement);
    EXPECT_EQ(d.m_x, 0.0);
    EXPECT_EQ(d.m_y, 0.5);
    d.m_mode = CBCInputDlg::kSupport;
    d.m_fixX = 1;
  }));
  tree.Click(kEditBC);
  // The forced displacement comes first in the list, since the load lies in a list of its own. Its
  // 0.5 in y is gone: with a support chosen, the values are set to zero and the flags come from
  // the check boxes.
  const CBCConstraint& edited = model.m_constraints[0];
  EXPECT_EQ(edited.m_flag1, 1);
  EXPECT_EQ(edited.m_flag2, 0);
  EXPECT_EQ(edited.m_values.At(0), 0.0);
  EXPECT_EQ(edited.m_values.At(1), 0.0);
  EXPECT_EQ(LinesWith(forced), 2) << "still where it was";

  // A support opens with its check boxes; holding nothing is refused and
  // leaves it as it was; a cancel too.
  Select(support);
  tree.Click("ﾓﾃﾞﾙ編集/境界条件");
  ui.dialogs.push_back(Fill<CBCInputDlg>([](CBCInputDlg& d) {
    EXPECT_EQ(d.m_mode, CBCInputDlg::kSupport);
    EXPECT_EQ(d.m_fixX, 1);
    EXPECT_EQ(d.m_fixY, 0);
    d.m_fixX = 0;
  }));
  tree.Click(kEditBC);
  // The support held x alone, so clearing that box leaves nothing held. The edit is refused, and
  // the flags checked at the end are still 1 and 0.
  EXPECT_EQ(ui.messages.back(), msg::kContradictoryConstraint);
  ui.dialogs.push_back(Fill<CBCInputDlg>([](CBCInputDlg& d) { d.m_fixY = 1; }, false));
  // Raised before the cancelled edit, so that the 1 checked below can be told from results that
  // were never there.
  model.m_calculated = 1;
  tree.Click("ﾓﾃﾞﾙ編集/境界条件");
  tree.Click(kEditBC);
  EXPECT_EQ(model.m_constraints[1].m_flag1, 1);
  EXPECT_EQ(model.m_constraints[1].m_flag2, 0);
  EXPECT_EQ(model.m_calculated, 1) << "a cancelled edit keeps the results";
  EXPECT_TRUE(ui.dialogs.empty());
}

TEST_F(StructureTree, DeleteAsksAndRemovesTheSelectedConditionsAndTheirReferences) {
  Calculated();
  const int support = model.m_constraints[0].m_id;
  const int load = model.m_loads[0].m_id;
  // A node refers to the load as well, so the delete has to clear references on nodes and not on
  // lines alone.
  model.Node(0).m_bcId = load;
  // With no condition selected the command stops at its message and asks no question, so no answer
  // is queued.
  tree.Click(kDeleteBC);
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kSelectBC});

  model.SetSelection(4, 1);
  ui.messages.clear();
  // Answering no keeps the conditions and the results but still clears the selection, which is why
  // the conditions are selected again for the second try.
  ui.answers.push_back(false);
  tree.Click("ﾓﾃﾞﾙ編集/境界条件");
  tree.Click(kDeleteBC);
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kDeleteSelectedBCs});
  EXPECT_EQ(model.m_constraints.size(), 1u) << "cancelled";
  EXPECT_EQ(model.m_calculated, 1);
  EXPECT_EQ(SelectedEntities(model), 0);

  model.SetSelection(4, 1);
  ui.answers.push_back(true);
  tree.Click("ﾓﾃﾞﾙ編集/境界条件");
  tree.Click(kDeleteBC);
  EXPECT_TRUE(model.m_constraints.empty());
  EXPECT_TRUE(model.m_loads.empty());
  EXPECT_EQ(LinesWith(support), 0);
  EXPECT_EQ(LinesWith(load), 0);
  EXPECT_EQ(model.Node(0).m_bcId, 0);
  EXPECT_EQ(model.m_calculated, 0) << "the results belonged to the deleted conditions";
  EXPECT_TRUE(document.IsModified());
  EXPECT_EQ(tree.Selected(), "ﾓﾃﾞﾙ編集/境界条件");
}

TEST_F(StructureTree, ResultsNeedACalculation) {
  for (const char* item : kResults) {
    ui.messages.clear();
    tree.Click(std::string("結果表示/") + item);
    EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kNotCalculated}) << item;
    EXPECT_EQ(g_displayKind, 0) << item;
    EXPECT_EQ(tree.Selected(), "結果表示") << item;
  }
  // The refusal comes before any range is worked out, and the tree goes back to the parent item
  // with the plain model shown.
  EXPECT_EQ(model.prepared, 0);
}

TEST_F(StructureTree, EveryResultItemShowsItsKindAndComputesItsRangeOnce) {
  Calculated();
  for (int k = 0; k < 7; ++k) {
    const std::string path = std::string("結果表示/") + kResults[k];
    tree.Click(path);
    EXPECT_EQ(g_displayKind, k + 1) << path;
    // The counter goes up by one for each new kind: after the third item it stands at 3.
    EXPECT_EQ(model.prepared, k + 1) << path;
    EXPECT_LT(model.m_resultMin, model.m_resultMax) << path;
    // Calls the handler directly, because the item is already selected and a click on it would be
    // no change in the tree. The range must not be worked out a second time.
    handler.OnTreeItem(kResults[k], "結果表示");  // the same item again
    EXPECT_EQ(model.prepared, k + 1) << path << ": the range is kept";
  }
  EXPECT_TRUE(ui.messages.empty());

  ui.dialogs.push_back(Fill<CLegendDlg>([&](CLegendDlg& d) {
    EXPECT_EQ(d.m_maximum, model.m_resultMax);
    EXPECT_EQ(d.m_minimum, model.m_resultMin);
    d.m_maximum = 5;
    d.m_minimum = -5;
  }));
  tree.Click("結果表示/VonMises/凡例編集");
  EXPECT_EQ(tree.Selected(), "結果表示/VonMises");
  EXPECT_EQ(g_displayKind, 7) << "the result stays shown";
  // The count stays at 7 from the loop, so the range 5 to -5 typed in the legend was not replaced
  // by a newly computed one.
  EXPECT_EQ(model.prepared, 7) << "with the user's range";
  EXPECT_EQ(model.m_resultMax, 5.0);
  EXPECT_EQ(model.m_resultMin, -5.0);

  tree.Click("ﾓﾃﾞﾙ作成");
  EXPECT_EQ(g_displayKind, 0) << "a model item shows the plain model";
}

TEST_F(StructureTree, DisplaySettingsSetTheMagnificationAndTheUndeformedOutline) {
  Calculated();
  const double automatic = model.AutomaticMagnification();
  EXPECT_GT(automatic, 0.0);
  EXPECT_EQ(model.m_vectorScale, automatic) << "chosen by the calculation";
  tree.Click("結果表示/変位");
  // The value is captured by copy, and the dialog is checked against the magnification as it was
  // before the command. Showing the undeformed outline starts switched off.
  ui.dialogs.push_back(Fill<CStructResultDlg>([=](CStructResultDlg& d) {
    EXPECT_EQ(d.m_magnification, automatic);
    EXPECT_EQ(d.m_showUndeformed, 0);
    d.m_magnification = 250;
    d.m_showUndeformed = 1;
  }));
  tree.Click("結果表示/表示設定");
  EXPECT_EQ(model.m_vectorScale, 250.0);
  EXPECT_TRUE(model.MagnificationTyped());
  EXPECT_EQ(model.GetDisplaySettings().m_showUndeformed, 1);
  EXPECT_EQ(g_displayKind, 0) << "the plain model until a result is chosen again";
  EXPECT_EQ(tree.Selected(), "結果表示");

  // Brings the displacement display back, so that the zero after the cancelled dialog is seen to
  // come from the settings item.
  tree.Click("結果表示/変位");
  ui.dialogs.push_back(Fill<CStructResultDlg>([](CStructResultDlg& d) { d.m_magnification = 1; }, false));
  tree.Click("結果表示/表示設定");
  EXPECT_EQ(g_displayKind, 0) << "also when cancelled";
  EXPECT_EQ(model.m_vectorScale, 250.0);
  EXPECT_EQ(model.m_calculated, 1) << "the settings change no result";

  // The typed magnification outlives a new calculation of the same model.
  model.m_loads[0].m_values = CMatrix::Point(10, -20);
  // The load was changed directly in the model, so a new calculation is needed. It gives ten times
  // the displacements, and still the typed 250 stays.
  ui.answers.push_back(true);
  tree.Click("計算実行");
  ASSERT_EQ(model.m_calculated, 1);
  EXPECT_EQ(model.m_vectorScale, 250.0);
}

TEST_F(StructureTree, TheAutomaticMagnificationFollowsEveryCalculation) {
  Calculated();
  const double first = model.m_vectorScale;
  // Confirmed unchanged, the magnification stays the automatic one.
  ui.dialogs.push_back(Fill<CStructResultDlg>([](CStructResultDlg&) {}));
  tree.Click("結果表示/表示設定");
  // Confirming the value that was offered does not count as typing one, so the next calculation is
  // free to choose again.
  EXPECT_FALSE(model.MagnificationTyped());
  // Ten times the load, ten times the displacements: a tenth of the
  // magnification, and the largest one is drawn at a tenth of the size 4
  // (to the three digits of the magnification).
  model.m_loads[0].m_values = CMatrix::Point(10, -20);
  ui.answers.push_back(true);
  tree.Click("計算実行");
  ASSERT_EQ(model.m_calculated, 1);
  // Both magnifications are rounded to three digits, and each rounding is off by at most half a
  // percent. Together that makes the one percent allowed.
  EXPECT_NEAR(model.m_vectorScale, first / 10, 0.01 * first / 10);
  EXPECT_EQ(model.m_vectorScale, std::stod(Format("%.3g", model.m_vectorScale))) << "three digits";
  double largest = 0;
  for (int i = 0; i < model.NodeCount(); ++i) largest = std::max(largest, DisplacementMagnitude(model.Node(i)));
  // The largest displacement is to be drawn at 0.1 * 4 = 0.4. Rounding the factor to three digits
  // shifts that by up to half a percent, 0.002.
  EXPECT_NEAR(model.m_vectorScale * largest, 0.1 * 4.0, 0.4 * 0.005);
}

TEST_F(StructureTree, SelectionDialogStaysOnlyForTheConditionItems) {
  tree.Click(kConstraintItem);
  EXPECT_TRUE(ui.selectDialogOpen);
  tree.Click("ﾓﾃﾞﾙ作成/境界条件/荷重");
  // Moving from constraints to loads needs the same kind of selection, so the count of closed
  // dialogs stays at 0. The material item needs kind 2, and the old dialog is closed before the
  // new one opens.
  EXPECT_EQ(ui.closedSelectDialogs, 0) << "replaced, not closed";
  EXPECT_EQ(g_selectKind, 3);
  tree.Click("ﾓﾃﾞﾙ作成/材料特性");
  EXPECT_EQ(ui.closedSelectDialogs, 1);
  EXPECT_EQ(g_selectKind, 2);
  // 決定 closes it, and what was picked in it stays for the command.
  model.Element(0).m_selected = 1;
  ui.dialogs.push_back(Fill<CMaterialDlg>([](CMaterialDlg& d) { d.m_fields.youngsModulus = 1; }));
  tree.Click(kMaterialOk);
  EXPECT_EQ(ui.closedSelectDialogs, 2);
  EXPECT_EQ(model.Element(0).m_materialId, model.m_materials.at(0).m_id);
  // One entry for each opening: constraint, load, material, and material once more when the tree
  // returns to the parent after 決定.
  EXPECT_EQ(ui.openedSelectDialogs, (std::vector<int>{3, 3, 2, 2})) << "the parent opens it again";
  tree.Click("計算実行");
  EXPECT_FALSE(ui.selectDialogOpen);
  // A kind of 0 goes with a closed selection dialog, so the tree has left no selection mode
  // behind.
  EXPECT_EQ(g_selectKind, 0);
  EXPECT_GT(ui.viewUpdates, 0);
}
