/*
 * Checks that a structural model survives being stored, first as bytes in memory and then as a
 * project file opened through the document. One test writes the expected byte stream by hand and
 * compares it with what Serialize gives; the next loads a full model into a fresh object and
 * stores it again, which must give identical bytes. The last two go through the document, where
 * the file decides the analysis mode, and run the calculation on what was opened. They share the
 * global analysis mode and the id counter: the mode is set before a document is made and put back
 * to 3 afterwards.
 */
#include <gtest/gtest.h>

#include "AppState.h"
#include "Document.h"
#include "MeshGenerator.h"
#include "ScriptedInterface.h"
#include "StructureModels.h"
#include "TestModels.h"

namespace {

// A default archive collects what is written to it, while one made from bytes reads them back.
// Storing with the document's current version keeps the streams of different tests comparable.
std::vector<uint8_t> Stored(CAnalysisStructure& m) {
  CArchive ar;
  m.Serialize(ar, CVELKDoc::kVersion);
  return ar.Bytes();
}

// A model with every kind of record: conditions on lines and nodes, names
// in Japanese, two materials, a thickness set, a group, a memo, results.
std::unique_ptr<CAnalysisStructure> FullModel() {
  auto m = StructureModel(RectangleMesh(3, 2, 3.0, 2.0));
  AssignProperties(*m, 2.05e5, 0.3, 10);
  // The arguments are name, Young's modulus, Poisson's ratio, density, a fourth constant and the
  // description. The line break inside the description has to survive storing too.
  m->AddMaterial("アルミ", 7.0e4, 0.33, 2.7e-9, 0, "説明\r\n二行目");
  AttachToLines(*m, m->AddConstraintBC(1, 1, 0, CMatrix::Point(0, 0)), [](double x, double) { return x == 0; });
  AttachToLines(*m, m->AddLoadBC(CMatrix::Point(0, -100), "先端荷重"), [](double x, double) { return x == 3; });
  // Holding y alone with the value -0.01 makes this a forced displacement, set directly on a node,
  // so the model has constraints of both sorts and on both lines and nodes.
  m->Node(1).m_bcId = m->AddConstraintBC(0, 1, 0, CMatrix::Point(0, -0.01));
  m->Node(6).m_bcId = m->AddLoadBC(CMatrix::Point(5, 0), "");
  m->m_groups.emplace_back();
  m->SetMemo("メモ");
  CScriptedInterface ui;
  m->Calculate();
  return m;
}

}  // namespace

TEST(StructureProject, BodyLayout) {
  // The shared head, then the constraint and load lists where the flow
  // lists stand, then the shared tail.
  auto m = StructureModel(UnitTriangle());
  AssignProperties(*m, 1.0, 0.25, 2.0);
  const int c = m->AddConstraintBC(1, 0, 0, CMatrix::Point(0.5, 0));
  const int l = m->AddLoadBC(CMatrix::Point(1, -2), "F");
  m->Node(0).m_bcId = c;
  m->Line(1).m_bcId = l;
  // The results are set by hand and not calculated, so the stream holds a known displacement
  // without running the solver.
  m->m_calculated = 1;
  m->Node(2).m_values.At(0) = 0.75;
  m->SetMemo("memo");

  CArchive expected;
  expected << g_nextEntityId << int32_t{1} << int32_t{3};
  for (int i = 0; i < 3; ++i) m->Node(i).Serialize(expected);
  expected << int32_t{1};
  m->Element(0).Serialize(expected);
  // The 3 ahead of the nodes and the 1 ahead of the element equal the records that follow, but
  // this number is 4 ahead of three lines, so it cannot be read as their plain count.
  expected << int32_t{4};
  for (int i = 0; i < 3; ++i) m->Line(i).Serialize(expected);
  // A constraint and a load share one record form. After the name come the kind, 0 or 1, then a 3
  // with the three values, and a 3 with the three flags; here the values are 0.5, 0, 0 and the
  // flags 1, 0, 0.
  expected << int32_t{1}  // constraints
           << int32_t{c} << int32_t{1} << int32_t{0} << std::string() << int32_t{0} << int32_t{3} << 0.5 << 0.0 << 0.0
           << int32_t{3} << int32_t{1} << int32_t{0} << int32_t{0};
  expected << int32_t{1}  // loads
           << int32_t{l} << int32_t{1} << int32_t{0} << std::string("F") << int32_t{1} << int32_t{3} << 1.0 << -2.0
           << 0.0 << int32_t{3} << int32_t{0} << int32_t{0} << int32_t{0};
  expected << int32_t{1};
  m->m_materials[0].Serialize(expected);
  expected << int32_t{1};
  m->m_thicknesses[0].Serialize(expected);
  expected << int32_t{0} << std::string("memo");
  EXPECT_EQ(Stored(*m), expected.Bytes());
}

TEST(StructureProject, SaveLoadSaveGivesTheSameBytes) {
  auto original = FullModel();
  ASSERT_EQ(original->m_calculated, 1);
  original->m_vectorScale = 250;  // not stored
  // Set in the original so that the zero found after loading means something. The bytes still
  // match, although the two models differ in this flag.
  original->m_loads[0].m_selected = 1;
  const std::vector<uint8_t> bytes = Stored(*original);
  // Taken after the model is complete. Loading must leave the counter at this value, or an entity
  // made later could get an id that a loaded one already has.
  const int nextId = g_nextEntityId;

  auto loaded = std::make_unique<CAnalysisStructure>();
  CArchive in(bytes);
  loaded->Serialize(in, CVELKDoc::kVersion);
  EXPECT_EQ(in.Remaining(), 0u);
  EXPECT_EQ(Stored(*loaded), bytes);

  EXPECT_EQ(g_nextEntityId, nextId);
  EXPECT_EQ(loaded->m_calculated, 1);
  EXPECT_GT(loaded->AutomaticMagnification(), 0.0);
  EXPECT_EQ(loaded->m_vectorScale, loaded->AutomaticMagnification()) << "chosen from the loaded results";
  EXPECT_EQ(loaded->GetMemo(), "メモ");
  EXPECT_EQ(loaded->m_groups.size(), 1u);
  ASSERT_EQ(loaded->m_materials.size(), 2u);
  EXPECT_EQ(loaded->m_materials[1].m_name, "アルミ");
  EXPECT_EQ(loaded->m_materials[1].m_constant3, 0.33);
  ASSERT_EQ(loaded->m_constraints.size(), 2u);
  ASSERT_EQ(loaded->m_loads.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const CBCConstraint &a = original->m_constraints[i], &b = loaded->m_constraints[i];
    EXPECT_EQ(b.m_id, a.m_id);
    EXPECT_EQ(b.m_kind, 0);
    EXPECT_EQ(b.m_flag1, a.m_flag1);
    EXPECT_EQ(b.m_flag2, a.m_flag2);
    EXPECT_EQ(b.m_values.At(1), a.m_values.At(1));
    EXPECT_EQ(loaded->m_loads[i].m_kind, 1);
    EXPECT_EQ(loaded->m_loads[i].m_name, original->m_loads[i].m_name);
    EXPECT_EQ(loaded->m_loads[i].m_selected, 0) << "selection is not stored";
  }
  for (int i = 0; i < loaded->NodeCount(); ++i) {
    EXPECT_EQ(loaded->Node(i).m_values.At(0), original->Node(i).m_values.At(0));
    EXPECT_EQ(loaded->Node(i).m_values.At(1), original->Node(i).m_values.At(1));
    EXPECT_EQ(loaded->Node(i).m_bcId, original->Node(i).m_bcId);
  }
  // The stresses are recovered from the loaded displacements.
  EXPECT_TRUE(loaded->StructuralElement(2).m_resultCache.IsEmpty());
  const double vonMises = loaded->StructuralElement(2).StressComponent(5);
  EXPECT_GT(vonMises, 0);
  // A condition made after loading gets an id that no saved entity has.
  EXPECT_EQ(loaded->AddLoadBC(CMatrix::Point(1, 0), ""), nextId);
}

TEST(StructureProject, DocumentSavesOpensCalculatesAndExports) {
  CScriptedInterface ui;
  CTempFolder folder;
  g_analysisMode = 0;
  {
    CVELKDoc doc;
    ASSERT_NE(dynamic_cast<CAnalysisStructure*>(doc.Analysis()), nullptr);
    auto model = FullModel();
    // The model goes into the document's own analysis object by way of an archive in memory, since
    // the document saves the object it holds.
    CArchive ar;
    model->Serialize(ar, CVELKDoc::kVersion);
    CArchive in(ar.Bytes());
    doc.Analysis()->Serialize(in, CVELKDoc::kVersion);
    // Saved as not calculated, so the opened project has to refuse the export until Calculate has
    // run.
    doc.Analysis()->m_calculated = 0;
    ASSERT_TRUE(doc.SaveProject(folder.Path("plate.velk")));

    // A different mode is set on purpose: the 0 expected after opening can then come only from the
    // file.
    g_analysisMode = 3;
    ASSERT_TRUE(doc.OpenProject(folder.Path("plate.velk")));
    EXPECT_EQ(g_analysisMode, 0);
    auto* plate = dynamic_cast<CAnalysisStructure*>(doc.Analysis());
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->m_constraints.size(), 2u);

    std::string text;
    EXPECT_FALSE(doc.ResultExportText(text)) << "not calculated yet";
    plate->Calculate();
    ASSERT_EQ(plate->m_calculated, 1);
    ASSERT_TRUE(doc.ResultExportText(text));
    const std::string heading = "<節点情報>\nID\tX座標\tY座標\t境界条件ID\t計算値x\t計算値y\n";
    EXPECT_EQ(text.substr(0, heading.size()), heading);
    // Two heading lines and one line for each node: the 3 x 2 cells have 4 * 3 = 12 nodes, which
    // gives 14 line ends.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + plate->NodeCount());
    EXPECT_EQ(plate->CountSelectedNodes(), 0) << "the export leaves the selection as it was";
  }
  g_analysisMode = 3;
}

TEST(StructureProject, ExampleProjectCalculates) {
  CScriptedInterface ui;
  g_analysisMode = 3;
  {
    CVELKDoc doc;
    ASSERT_TRUE(doc.OpenProject(VELK_SOURCE_DIR "/examples/plate-structure.velk"));
    auto* plate = dynamic_cast<CAnalysisStructure*>(doc.Analysis());
    ASSERT_NE(plate, nullptr);
    plate->Calculate();
    ASSERT_EQ(plate->m_calculated, 1);
    // The free end bends down; the held side does not move.
    double tip = 0;
    for (int i = 0; i < plate->NodeCount(); ++i) {
      if (plate->Node(i).X() == 0) {
        EXPECT_EQ(DisplacementMagnitude(plate->Node(i)), 0.0);
      }
      // The search starts at zero and keeps the lowest value, so the check below fails both when
      // the end bends upwards and when no node lies at x = 200.
      if (plate->Node(i).X() == 200) tip = std::min(tip, plate->Node(i).m_values.At(1));
    }
    EXPECT_LT(tip, 0);
  }
  g_analysisMode = 3;
}
