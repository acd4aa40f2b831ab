// Physical surfaces of a Gmsh mesh as element groups: imported from a mesh
// file, given a material each through the selection by name and the
// operation tree, and kept by the project file.
#include <gtest/gtest.h>

#include "AnalysisStructure.h"
#include "AppState.h"
#include "DialogFill.h"
#include "Document.h"
#include "ElementGroups.h"
#include "Format.h"
#include "GmshImportCommand.h"
#include "LineGroups.h"
#include "ScriptedInterface.h"
#include "SelectDlg.h"
#include "StructureDialogs.h"
#include "StructureTreeHandler.h"
#include "TestModels.h"
#include "TreeDriver.h"

namespace {

std::function<bool(CDialogData&)> Material(const char* name, double youngsModulus) {
  return Fill<CMaterialDlg>([=](CMaterialDlg& d) { d.m_fields = {name, youngsModulus, 0.3, 1e-9, ""}; });
}

// The material names of the elements, in element order.
std::vector<std::string> MaterialsOfElements(const CAnalysis& a) {
  std::vector<std::string> names;
  for (int e = 0; e < a.ElementCount(); ++e) {
    const CMaterialProperty* m = a.Element(e).GetMaterial();
    names.push_back(m ? m->m_name : "");
  }
  return names;
}

}  // namespace

TEST(ElementGroups, AMaterialGoesOnEachSurfaceByNameAndTheProjectKeepsTheGroups) {
  CTempFolder folder;
  WriteFileBytes(folder.Path("two.msh"), kSteelAluMsh);
  CScriptedInterface ui;
  g_analysisMode = 0;
  CVELKDoc doc;
  ASSERT_TRUE(ImportGmsh(doc, folder.Path("two.msh")));
  ASSERT_TRUE(ui.messages.empty()) << ui.messages[0];
  CAnalysis& a = *doc.Analysis();
  ASSERT_EQ(a.ElementCount(), 4);
  EXPECT_EQ(ElementGroupNames(a), (std::vector<std::string>{"steel", "alu"}));
  EXPECT_EQ(LineGroupNames(a), std::vector<std::string>{"fixed"});

  // "材料特性" opens the selection on elements, which offers the element
  // groups by name; each "決定" puts one material on the group chosen.
  CStructureTreeHandler handler;
  CTreeDriver tree{handler, ui};
  const char* groups[] = {"steel", "alu"};
  const double modulus[] = {2.05e5, 6.89e4};
  for (int g = 0; g < 2; ++g) {
    tree.Click("ﾓﾃﾞﾙ作成/材料特性");
    ASSERT_EQ(ui.openedSelectDialogs.back(), 2);
    CSelectDlg dialog(ui.openedSelectDialogs.back());
    dialog.OnInitDialog();
    ASSERT_EQ(dialog.NameChoices(), (std::vector<std::string>{"steel", "alu"}));
    dialog.OnSelectName(g);
    EXPECT_EQ(a.CountSelectedElements(), 2);
    EXPECT_EQ(a.CountSelectedLines(), 0);
    ui.dialogs.push_back(Material(groups[g], modulus[g]));
    tree.Click("ﾓﾃﾞﾙ作成/材料特性/決定");
  }
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(MaterialsOfElements(a), (std::vector<std::string>{"steel", "steel", "alu", "alu"}));

  // The information text of selected elements names their group.
  a.Element(0).m_selected = a.Element(3).m_selected = 1;
  const std::string info = a.GetInfoText();
  EXPECT_NE(info.find("<要素情報>\r\nID\tI\tJ\tK\t材料特性ID\tｼｪﾙ特性ID\t名前\r\n"), std::string::npos) << info;
  EXPECT_NE(info.find(Format("%d\tsteel\r\n", a.Element(0).m_thicknessId)), std::string::npos) << info;
  EXPECT_NE(info.find(Format("\t%d\t%d\talu\r\n", a.Element(3).m_materialId, a.Element(3).m_thicknessId)),
            std::string::npos)
      << info;
  a.SetSelection(10, 0);

  // The lines' list is the other category's.
  CSelectDlg lines(3);
  lines.OnInitDialog();
  EXPECT_EQ(lines.NameChoices(), std::vector<std::string>{"fixed"});
  lines.OnSelectName(0);
  EXPECT_EQ(a.CountSelectedLines(), 1);
  EXPECT_EQ(a.CountSelectedElements(), 0);
  a.SetSelection(10, 0);

  // Saved and opened again: groups, the elements' groups and materials, in
  // a project of the same version.
  const std::string project = folder.Path("two.velk");
  ASSERT_TRUE(doc.SaveProject(project));
  EXPECT_EQ(ReadFileBytes(project).substr(0, 9), std::string("\x04VELKg\0\0\0", 9));
  ASSERT_TRUE(doc.OpenProject(project));
  const CAnalysis& b = *doc.Analysis();
  EXPECT_EQ(ElementGroupNames(b), (std::vector<std::string>{"steel", "alu"}));
  EXPECT_EQ(MaterialsOfElements(b), (std::vector<std::string>{"steel", "steel", "alu", "alu"}));
  std::vector<std::string> counts;
  for (const CGroupCount& c : GroupCounts(b)) counts.push_back(Format("%s %d %d", c.name.c_str(), c.lines, c.elements));
  EXPECT_EQ(counts, (std::vector<std::string>{"fixed 1 0", "steel 0 2", "alu 0 2"}));
  // Saving again writes the same bytes.
  ASSERT_TRUE(doc.SaveProject(folder.Path("again.velk")));
  EXPECT_EQ(ReadFileBytes(folder.Path("again.velk")), ReadFileBytes(project));
  g_analysisMode = 3;
}

TEST(ElementGroups, AMeshWithoutPhysicalSurfacesMakesNoElementGroup) {
  // The same mesh without its physical surfaces (physical tag 0 and no
  // names): Gmsh then keeps every triangle and none is in a group.
  std::string text = kSteelAluMsh;
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"3\n1 3 \"fixed\"\n2 1 \"steel\"\n2 2 \"alu\"\n", "1\n1 3 \"fixed\"\n"},
           {"2 2 2 1 1", "2 2 2 0 1"}, {"3 2 2 1 1", "3 2 2 0 1"},
           {"4 2 2 2 2", "4 2 2 0 2"}, {"5 2 2 2 2", "5 2 2 0 2"}}) {
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  }
  CTempFolder folder;
  WriteFileBytes(folder.Path("plain.msh"), text);
  CScriptedInterface ui;
  CVELKDoc doc;
  ASSERT_TRUE(ImportGmsh(doc, folder.Path("plain.msh")));
  CAnalysis& a = *doc.Analysis();
  ASSERT_EQ(a.ElementCount(), 4);
  for (int e = 0; e < a.ElementCount(); ++e) EXPECT_EQ(a.Element(e).m_reserved, 0);
  EXPECT_TRUE(ElementGroupNames(a).empty());
  EXPECT_EQ(a.m_groups.size(), 1u) << "the line group only";
  CSelectDlg elements(2);
  EXPECT_TRUE(elements.NameChoices().empty());
  // The element table keeps its columns.
  a.Element(1).m_selected = 1;
  EXPECT_NE(a.GetInfoText().find("ｼｪﾙ特性ID\r\n"), std::string::npos);
}

// Steel and aluminium in series, each a unit square, pulled along x with ν =
// 0: the stress F / (t h) is the same in both, so the right end moves by
// F / (t h) (L / E_steel + L / E_alu), which linear triangles meet exactly.
TEST(ElementGroups, TwoMaterialsInSeriesStretchAsTheirCompliancesAdd) {
  CTempFolder folder;
  WriteFileBytes(folder.Path("two.msh"), kSteelAluMsh);
  CScriptedInterface ui;
  g_analysisMode = 0;
  CVELKDoc doc;
  ASSERT_TRUE(ImportGmsh(doc, folder.Path("two.msh")));
  auto& plate = dynamic_cast<CAnalysisStructure&>(*doc.Analysis());
  const double steel = 2.05e5, alu = 6.89e4, force = 1000, thickness = 2;
  for (const auto& [name, modulus] : {std::pair{"steel", steel}, std::pair{"alu", alu}}) {
    ASSERT_EQ(SelectElementsOfGroup(plate, name), 2);
    ASSERT_TRUE(plate.AssignMaterial(plate.AddMaterial(name, modulus, 0.0, 7e-9, 0, "")));
  }
  plate.SetSelection(2, 1);
  ASSERT_TRUE(plate.AssignThickness(plate.AddThickness("t", thickness)));
  ASSERT_EQ(SelectLinesOfGroup(plate, "fixed"), 1);
  plate.AttachBCToSelectedLines(plate.AddConstraintBC(1, 1, 0, CMatrix::Point(0, 0)));
  plate.SetSelection(10, 0);
  SelectSide(plate, 2.0);
  ASSERT_EQ(plate.CountSelectedLines(), 1);
  plate.AttachBCToSelectedLines(plate.AddLoadBC(CMatrix::Point(force, 0), "F"));
  plate.SetSelection(10, 0);
  plate.Calculate();
  ASSERT_EQ(plate.m_calculated, 1) << (ui.messages.empty() ? "" : ui.messages.back());
  const double stretch = force / thickness * (1 / steel + 1 / alu);
  for (int i = 0; i < plate.NodeCount(); ++i) {
    const CNode& n = plate.Node(i);
    const double expected = n.X() == 0 ? 0 : n.X() == 1 ? force / thickness / steel : stretch;
    EXPECT_NEAR(n.m_values.At(0), expected, 1e-12 * stretch) << n.X() << ", " << n.Y();
    EXPECT_NEAR(n.m_values.At(1), 0, 1e-12 * stretch) << n.X() << ", " << n.Y();
  }
  g_analysisMode = 3;
}
