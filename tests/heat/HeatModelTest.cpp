// The heat mode's model: conditions and their operations, the heat element,
// the dialog data and the project body.
#include <gtest/gtest.h>

#include "AnalysisHeat.h"
#include "AppState.h"
#include "Document.h"
#include "HeatDialogs.h"
#include "HeatFixtures.h"
#include "MeshGenerator.h"
#include "Messages.h"
#include "ScriptedInterface.h"
#include "TestModels.h"

namespace {

// A 2 x 1 rectangle (4 x 2 cells, 12 outline lines) with one condition of
// each kind on lines 0, 4 and 6 and a second convection on line 1.
struct ConditionFixture {
  std::unique_ptr<CAnalysisHeat> heat = HeatModel(RectangleMesh(4, 2, 2.0, 1.0));
  int tc1, flux, temperature, tc2;
  ConditionFixture() {
    // Ids grow in the order of these calls, temperature lowest and second convection highest,
    // while lookups go through the kinds in the opposite order. That lets the tests tell list
    // order from id order.
    temperature = heat->AddTemperatureBC(1, 0, 0, CMatrix::Point(37.5, 0));
    flux = heat->AddHeatFluxBC(CMatrix::Point(-2.0, 0));
    tc1 = heat->AddConvectionBC(CMatrix::Point(20.0, 5.0));
    tc2 = heat->AddConvectionBC(CMatrix::Point(-3.0, 0.5));
    heat->Line(0).m_bcId = tc1;
    heat->Line(1).m_bcId = tc2;
    heat->Line(4).m_bcId = flux;
    heat->Line(6).m_bcId = temperature;
    heat->Node(0).m_bcId = tc1;  // nodes may carry ids too; deleting clears them
  }
};

}  // namespace

TEST(HeatConditions, AddOperationsSetKindValuesFlagsAndIdsAndTheLabelsShowTheValues) {
  ConditionFixture f;
  // Nodes, lines, elements and conditions draw ids from one counter that starts at 1, so the first
  // condition gets the number after all the mesh entities.
  const int firstFree = f.heat->NodeCount() + f.heat->LineCount() + f.heat->ElementCount() + 1;
  EXPECT_EQ(f.temperature, firstFree);
  EXPECT_EQ(f.flux, firstFree + 1);
  EXPECT_EQ(f.tc1, firstFree + 2);

  // at() throws on an empty list, so a condition filed in the wrong list fails the test instead of
  // reading past the end.
  const CBCTemperature& t = f.heat->m_temperatureBCs.at(0);
  EXPECT_EQ(t.m_kind, 0);
  EXPECT_EQ(t.m_values.At(0), 37.5);
  EXPECT_EQ(t.m_flag1, 1);
  EXPECT_EQ(t.m_flag2 + t.m_flag3, 0);
  const CBCHeatFlux& q = f.heat->m_heatFluxBCs.at(0);
  EXPECT_EQ(q.m_kind, 1);
  EXPECT_EQ(q.m_flag1 + q.m_flag2 + q.m_flag3, 0);
  const CBCConvection& c = f.heat->m_convectionBCs.at(0);
  EXPECT_EQ(c.m_kind, 2);
  EXPECT_EQ(c.m_values.At(0), 20.0);
  EXPECT_EQ(c.m_values.At(1), 5.0);

  EXPECT_EQ(t.Label(), "   T=37.5");
  EXPECT_EQ(q.Label(), "   q=-2");
  EXPECT_EQ(c.Label(), "   Tc=20,Alpha=5");
}

TEST(HeatConditions, LookupsVisitConvectionThenFluxThenTemperatureWhateverTheIds) {
  ConditionFixture f;
  EXPECT_EQ(f.heat->FindBC(f.flux), &f.heat->m_heatFluxBCs[0]);
  EXPECT_EQ(f.heat->FindBC(f.tc2), &f.heat->m_convectionBCs[1]);
  // Id 0 stands for no condition on a line or node, so it must not match an entry.
  EXPECT_EQ(f.heat->FindBC(0), nullptr);
  EXPECT_EQ(f.heat->GetSelectedBC(), nullptr);

  // The temperature has the smallest id, the second convection the largest.
  f.heat->m_temperatureBCs[0].m_selected = 1;
  // With temperature and flux both selected the flux is returned although its id is larger;
  // selecting a convection then overrides both.
  f.heat->m_heatFluxBCs[0].m_selected = 1;
  EXPECT_EQ(f.heat->GetSelectedBC(), &f.heat->m_heatFluxBCs[0]);
  f.heat->m_convectionBCs[1].m_selected = 1;
  EXPECT_EQ(f.heat->GetSelectedBC(), &f.heat->m_convectionBCs[1]);
  EXPECT_EQ(f.heat->CountSelectedBCs(), 3);
}

TEST(HeatConditions, SelectionReachesEveryVisibleConditionOfTheThreeLists) {
  ConditionFixture f;
  f.heat->m_heatFluxBCs[0].m_visible = 0;
  // Four conditions exist, but the hidden flux is passed over, which leaves three.
  f.heat->SetSelection(category::kConditions, 1);
  EXPECT_EQ(f.heat->CountSelectedBCs(), 3);
  EXPECT_EQ(f.heat->CountSelectedLines(), 0) << "category 4 leaves the lines";
  f.heat->SetSelection(category::kAll, 0);
  EXPECT_EQ(f.heat->CountSelectedBCs(), 0);
  f.heat->SetSelection(category::kLines, 1);
  EXPECT_EQ(f.heat->CountSelectedBCs(), 0);
  f.heat->SetSelection(category::kAll, 0);

  // A toggle needs the right id, a category that covers conditions and a visible condition. Below,
  // the flux fails on visibility and the kNodes call on category.
  f.heat->ToggleSelection(f.temperature, category::kConditions);
  f.heat->ToggleSelection(f.flux, category::kConditions);  // invisible: stays
  f.heat->ToggleSelection(f.tc2, category::kAll);
  EXPECT_EQ(f.heat->m_temperatureBCs[0].m_selected, 1);
  EXPECT_EQ(f.heat->m_heatFluxBCs[0].m_selected, 0);
  EXPECT_EQ(f.heat->m_convectionBCs[1].m_selected, 1);
  f.heat->ToggleSelection(f.tc2, category::kNodes);
  EXPECT_EQ(f.heat->m_convectionBCs[1].m_selected, 1) << "category 1 leaves the conditions";
  f.heat->ToggleSelection(f.tc2, category::kConditions);
  EXPECT_EQ(f.heat->m_convectionBCs[1].m_selected, 0);
}

TEST(HeatConditions, DeleteSelectedAsksAndRemovesAdjacentConditionsWithTheirReferences) {
  ConditionFixture f;
  CScriptedInterface ui;
  f.heat->DeleteSelectedBCs();
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kSelectBC});

  // The two convections sit side by side in their list: a loop that erases index 0 and then moves
  // on to index 1 would skip the second one.
  f.heat->m_convectionBCs[0].m_selected = 1;
  f.heat->m_convectionBCs[1].m_selected = 1;
  f.heat->m_temperatureBCs[0].m_selected = 1;
  ui.answers = {false};
  f.heat->DeleteSelectedBCs();
  EXPECT_EQ(ui.messages.back(), msg::kDeleteSelectedBCs);
  EXPECT_EQ(f.heat->m_convectionBCs.size(), 2u) << "Cancel deletes nothing";
  EXPECT_EQ(f.heat->Line(0).m_bcId, f.tc1);

  ui.answers = {true};
  f.heat->DeleteSelectedBCs();
  EXPECT_TRUE(f.heat->m_convectionBCs.empty()) << "both adjacent conditions go";
  EXPECT_TRUE(f.heat->m_temperatureBCs.empty());
  ASSERT_EQ(f.heat->m_heatFluxBCs.size(), 1u);
  EXPECT_EQ(f.heat->Line(0).m_bcId, 0);
  EXPECT_EQ(f.heat->Line(1).m_bcId, 0);
  EXPECT_EQ(f.heat->Line(6).m_bcId, 0);
  EXPECT_EQ(f.heat->Node(0).m_bcId, 0);
  EXPECT_EQ(f.heat->Line(4).m_bcId, f.flux);

  f.heat->DeleteBC(f.flux);  // the plain removal leaves references alone
  EXPECT_TRUE(f.heat->m_heatFluxBCs.empty());
  EXPECT_EQ(f.heat->Line(4).m_bcId, f.flux);
}

TEST(HeatConditions, ClearModelEmptiesTheListsAndRestartsTheIds) {
  ConditionFixture f;
  // Emptying the lists is not enough: the id counter goes back to 1 too, so the next condition
  // gets id 1.
  f.heat->ClearModel();
  EXPECT_TRUE(f.heat->m_convectionBCs.empty() && f.heat->m_heatFluxBCs.empty() && f.heat->m_temperatureBCs.empty());
  EXPECT_EQ(f.heat->ElementCount(), 0);
  EXPECT_EQ(g_nextEntityId, 1);
  EXPECT_EQ(f.heat->AddHeatFluxBC(CMatrix::Point(1, 0)), 1);
}

TEST(HeatElement, MatrixIsConductivityTimesTheLaplaceMatrixAndPropertiesResolveByLastId) {
  CImportedMesh mesh;
  // Unit right triangle, area 0.5. The element names its nodes by number from 1, and the outline
  // repeats its first point to close.
  mesh.nodes = {{0, 0}, {1, 0}, {0, 1}};
  mesh.elements = {{1, 2, 3}};
  mesh.outline = {{0, 0}, {1, 0}, {0, 1}, {0, 0}};
  auto heat = HeatModel(mesh);
  ASSERT_NE(dynamic_cast<CElementHeat*>(&heat->Element(0)), nullptr);
  CElementHeat& e = heat->HeatElement(0);

  // Ids that match no definition give 0, and a zero conductivity then makes the whole matrix zero
  // rather than failing.
  EXPECT_EQ(e.Conductivity(), 0.0) << "no material";
  EXPECT_EQ(e.GetHeatGeneration(), 0.0) << "no definition";
  CMatrix k0 = e.ElementMatrix();
  for (int i = 0; i < 9; ++i) EXPECT_EQ(k0.At(i), 0.0);

  const int id = heat->AddMaterial("a", 0, 0, 7.0, 0, "");
  heat->m_materials.push_back(heat->m_materials[0]);
  heat->m_materials.back().m_constant1 = 2.0;  // same id, later: wins
  e.m_materialId = id;
  // Shape function gradients are (-1,-1), (1,0) and (0,1). With k = 2 and area 0.5 the factor is
  // 1, so the entries are the plain dot products: 2 for the first corner with itself, -1 with
  // either other, 0 between the other two. Had the first material won, the entries would be 3.5
  // times as large.
  const double expected[9] = {2, -1, -1, -1, 1, 0, -1, 0, 1};
  CMatrix k = e.ElementMatrix();
  for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(k.At(i), expected[i]) << i;

  e.m_thicknessId = heat->AddThickness("q", 4.5);
  EXPECT_EQ(e.GetHeatGeneration(), 4.5);
  e.m_thicknessId = 999;
  EXPECT_EQ(e.GetHeatGeneration(), 0.0) << "an id no definition has";
}

TEST(HeatDialogs, TitlesAndZeroDefaults) {
  CConvectionDlg convection;
  CHeatMaterialDlg material;
  CHeatSourceDlg source;
  EXPECT_EQ(convection.Title(), "外気への熱伝達");
  EXPECT_EQ(material.Title(), "材料特性");
  EXPECT_EQ(source.Title(), "発熱要素の設定");
  EXPECT_EQ(convection.m_ambientTemperature, 0.0);
  EXPECT_EQ(convection.m_alpha, 0.0);
  EXPECT_TRUE(material.m_name.empty());
  EXPECT_EQ(material.m_conductivity, 0.0);
  EXPECT_TRUE(source.m_name.empty());
  EXPECT_EQ(source.m_generation, 0.0);
}

namespace {

// Writes down the controls a dialog lists, with the member each one binds.
class CRecordingExchange : public CDataExchange {
 public:
  // Keeps the address, not the value: the two numbers of the convection dialog both start at zero,
  // so only addresses can show controls bound the wrong way round.
  void Double(const std::string& label, double& value) override { controls.push_back({label, &value}); }
  void String(const std::string& label, std::string& value) override { controls.push_back({label, &value}); }
  std::vector<std::pair<std::string, void*>> controls;
};

}  // namespace

TEST(HeatDialogs, ControlsAreBoundToTheirMembersInOrder) {
  CConvectionDlg convection;
  CHeatMaterialDlg material;
  CHeatSourceDlg source;
  using Controls = std::vector<std::pair<std::string, void*>>;
  const struct {
    // A reference, so that Exchange runs on the very object whose member addresses are listed as
    // expected; a copy would have other addresses.
    CDialogData& dialog;
    Controls expected;
  } cases[] = {
      {convection, {{"外気温度", &convection.m_ambientTemperature}, {"熱伝達係数", &convection.m_alpha}}},
      {material, {{"材料名", &material.m_name}, {"熱伝導率", &material.m_conductivity}}},
      {source, {{"発熱要素名", &source.m_name}, {"発熱量", &source.m_generation}}},
  };
  for (const auto& c : cases) {
    CRecordingExchange dx;
    c.dialog.Exchange(dx);
    EXPECT_EQ(dx.controls, c.expected) << c.dialog.Title();
  }
}

// ---- The project body ----

namespace {

// Every kind of content: three condition lists (one condition unattached),
// materials, a heat-generating definition, a group, a memo and results.
void BuildFullModel(CAnalysisHeat& heat) {
  // Cells are 0.5 by 0.5, so the sides x = 0 and x = 1.5 have two lines each and the top has
  // three.
  BuildModel(heat, RectangleMesh(3, 2, 1.5, 1.0));
  const int tc = heat.AddConvectionBC(CMatrix::Point(20.0, 5.0));
  heat.AddConvectionBC(CMatrix::Point(-1.0, 0.25));  // on no line
  const int q = heat.AddHeatFluxBC(CMatrix::Point(3.5, 0));
  const int t = heat.AddTemperatureBC(1, 0, 0, CMatrix::Point(80.0, 0));
  // Japanese text in a name, a material and the memo takes the string encoding through the file as
  // well.
  heat.m_heatFluxBCs[0].m_name = "熱流";
  AttachToLines(heat, tc, [](double x, double) { return x == 1.5; });
  AttachToLines(heat, q, [](double, double y) { return y == 1.0; });
  AttachToLines(heat, t, [](double x, double) { return x == 0.0; });
  const int m = heat.AddMaterial("銅", 0, 0, 380.0, 0, "");
  const int g = heat.AddThickness("発熱", 1e4);
  for (int i = 0; i < heat.ElementCount(); ++i) heat.Element(i).m_materialId = m;
  heat.Element(3).m_thicknessId = g;
  heat.m_groups.emplace_back();
  heat.SetMemo("放熱板\r\nメモ");
}

std::string Save(CVELKDoc& doc, const CTempFolder& folder, const std::string& name) {
  EXPECT_TRUE(doc.SaveProject(folder.Path(name)));
  return ReadFileBytes(folder.Path(name));
}

}  // namespace

TEST(HeatProject, SaveLoadSaveIsByteForByteAndRestoresEveryList) {
  CTempFolder folder;
  CScriptedInterface ui;
  // Set before the document is made, since the reference cast below throws if its analysis is not
  // the heat one.
  g_analysisMode = 2;
  std::string first;
  int nextId = 0;
  {
    CVELKDoc doc;
    auto& heat = dynamic_cast<CAnalysisHeat&>(*doc.Analysis());
    BuildFullModel(heat);
    heat.Calculate();
    ASSERT_EQ(heat.m_calculated, 1);
    // Read after the calculation and just before saving, so it is the value that goes into the
    // file. The global is overwritten with 1 before loading, to prove that it is restored.
    nextId = g_nextEntityId;
    first = Save(doc, folder, "a.velk");
  }
  g_nextEntityId = 1;
  CVELKDoc doc;
  ASSERT_TRUE(doc.OpenProject(folder.Path("a.velk")));
  auto* heat = dynamic_cast<CAnalysisHeat*>(doc.Analysis());
  ASSERT_NE(heat, nullptr);
  EXPECT_EQ(g_nextEntityId, nextId);
  EXPECT_EQ(heat->m_calculated, 1);
  ASSERT_EQ(heat->m_convectionBCs.size(), 2u);
  ASSERT_EQ(heat->m_heatFluxBCs.size(), 1u);
  ASSERT_EQ(heat->m_temperatureBCs.size(), 1u);
  EXPECT_EQ(heat->m_convectionBCs[1].m_values.At(1), 0.25);
  EXPECT_EQ(heat->m_convectionBCs[0].m_kind, 2);
  EXPECT_EQ(heat->m_heatFluxBCs[0].m_name, "熱流");
  EXPECT_EQ(heat->m_temperatureBCs[0].m_flag1, 1);
  EXPECT_LT(heat->m_convectionBCs[0].m_id, heat->m_heatFluxBCs[0].m_id);
  EXPECT_EQ(heat->m_heatFluxBCs[0].m_selected, 0);
  ASSERT_NE(dynamic_cast<CElementHeat*>(&heat->Element(0)), nullptr);
  EXPECT_EQ(heat->HeatElement(0).Conductivity(), 380.0);
  EXPECT_EQ(heat->HeatElement(3).GetHeatGeneration(), 1e4);
  EXPECT_EQ(heat->GetMemo(), "放熱板\r\nメモ");
  EXPECT_EQ(heat->Node(0).m_values.At(0), 80.0) << "the stored temperatures come back";
  // Comparing whole files also covers what no line above looks at, such as the condition ids on
  // the lines.
  EXPECT_EQ(Save(doc, folder, "b.velk"), first);
}

TEST(HeatProject, BodyStoresConvectionThenFluxThenTemperatureBeforeTheMaterials) {
  // Without a mesh the body is short enough to write out by hand.
  CTempFolder folder;
  CScriptedInterface ui;
  g_analysisMode = 2;
  CVELKDoc doc;
  auto& heat = dynamic_cast<CAnalysisHeat&>(*doc.Analysis());
  // Created in the reverse of the stored order, so a body sorted by id would not match.
  heat.AddTemperatureBC(1, 0, 0, CMatrix::Point(1, 0));
  heat.AddHeatFluxBC(CMatrix::Point(2, 0));
  heat.AddConvectionBC(CMatrix::Point(3, 4));
  heat.AddMaterial("m", 0, 0, 5, 0, "");
  heat.AddThickness("g", 6);
  heat.SetMemo("memo");

  CArchive expected;
  expected << std::string("VELK") << int32_t{103} << int32_t{2};
  expected << g_nextEntityId << int32_t{0} << int32_t{0} << int32_t{0} << int32_t{0};
  expected << int32_t{1};
  // A list is written as its count and then its records. The records come from their own
  // Serialize, so this test fixes the order and the counts, not the layout inside a record.
  heat.m_convectionBCs[0].Serialize(expected);
  expected << int32_t{1};
  heat.m_heatFluxBCs[0].Serialize(expected);
  expected << int32_t{1};
  heat.m_temperatureBCs[0].Serialize(expected);
  expected << int32_t{1};
  heat.m_materials[0].Serialize(expected);
  expected << int32_t{1};
  heat.m_thicknesses[0].Serialize(expected);
  expected << int32_t{0} << std::string("memo");
  const auto& bytes = expected.Bytes();
  EXPECT_EQ(Save(doc, folder, "c.velk"), std::string(bytes.begin(), bytes.end()));
}

TEST(HeatProject, TruncatedFilesAreRefusedWithoutAHalfLoadedModel) {
  CTempFolder folder;
  CScriptedInterface ui;
  g_analysisMode = 2;
  std::string bytes;
  {
    CVELKDoc doc;
    BuildFullModel(dynamic_cast<CAnalysisHeat&>(*doc.Analysis()));
    bytes = Save(doc, folder, "full.velk");
  }
  // The memo comes last in the body, so the first cut harms only its end, while the others reach
  // further forward and the last leaves 20 bytes. The reader has to notice a shortage at any
  // depth.
  for (size_t cut : {bytes.size() - 1, bytes.size() - 40, bytes.size() / 2, size_t{20}}) {
    WriteFileBytes(folder.Path("cut.velk"), bytes.substr(0, cut));
    CVELKDoc doc;
    ui.messages.clear();
    EXPECT_FALSE(doc.OpenProject(folder.Path("cut.velk"))) << cut;
    EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kCorruptFile}) << cut;
    // Checked after the refusal because the longer cuts hold complete nodes, which a reader could
    // have put into the model before it ran out of bytes.
    EXPECT_EQ(doc.Analysis()->NodeCount(), 0) << cut;
  }
}
