// The acoustic project body: its order, a byte-exact round trip, the stored
// shape of the frequency-step table, and damaged files.
#include <gtest/gtest.h>

#include "AcousticFixtures.h"
#include "AppState.h"
#include "Document.h"
#include "Group.h"
#include "Messages.h"
#include "ScriptedInterface.h"
#include "TestModels.h"

namespace {

// A calculated sweep with conditions of all four kinds, a memo and a group.
void BuildStoredModel(CAnalysisAcoustic& model) {
  BuildThreeConditionDuct(model);
  // The pipe arguments are filled although this condition goes by value, so that the round trip
  // can show that diameter 80, flange 1.0 and sound speed 340000 are stored for this kind too.
  model.AddAdmittanceBC(CMatrix::Point(0.25, 0), 80, 1.0, 340000.0, 0);  // by value, on no line
  model.m_groups.emplace_back();
  model.SetMemo("ダクト\r\n二行目");
  // Type 2 is the sweep. From 100 to 200 in steps of 50 it solves 100, 150 and 200 Hz, and with
  // the duct's two observation points the table gets 3 x 2 = 6 rows.
  model.m_analysisType = 2;
  model.m_freqLower = 100;
  model.m_freqUpper = 200;
  model.m_freqStep = 50;
  model.m_frequency = 150;
  model.m_refPressure = 2e-5;
  model.Calculate();
}

// Serialize works in both directions: an archive made empty collects the bytes, and one made from
// bytes, as in the tests below, is read from.
std::vector<uint8_t> Body(CAnalysisAcoustic& model) {
  CArchive ar;
  model.Serialize(ar, CVELKDoc::kVersion);
  return ar.Bytes();
}

// Where the frequency-step table starts in the body: the first byte that
// differs from the body of the same model without a table.
size_t TableOffset(CAnalysisAcoustic& model) {
  const std::vector<uint8_t> with = Body(model);
  // The table is taken out for the second body and put back afterwards, so the caller's model is
  // unchanged. The offset relies on the low byte of the row count differing from the empty
  // table's: 6 against 0 does, while a count of 256 would be found a byte too late.
  const CMatrix table = model.m_freqResults;
  model.m_freqResults.Free();
  const std::vector<uint8_t> without = Body(model);
  model.m_freqResults = table;
  size_t at = 0;
  while (at < without.size() && with[at] == without[at]) ++at;
  return at;
}

}  // namespace

TEST(AcousticProject, SaveLoadSaveIsByteForByte) {
  CScriptedInterface ui;
  CTempFolder folder;
  g_analysisMode = 1;
  CVELKDoc doc;
  auto* model = dynamic_cast<CAnalysisAcoustic*>(doc.Analysis());
  ASSERT_NE(model, nullptr);
  BuildStoredModel(*model);
  ASSERT_EQ(model->m_calculated, 1);
  // The table and the next ID are copied before the file is opened, because the comparisons need
  // the values as they were at saving. The analysis is then fetched from the document again.
  const CMatrix table = model->m_freqResults;
  const int nextId = g_nextEntityId;
  ASSERT_TRUE(doc.SaveProject(folder.Path("a.velk")));

  // Another mode is set on purpose: finding 1 after opening proves that the mode came from the
  // file and was not just left over.
  g_analysisMode = 3;
  ASSERT_TRUE(doc.OpenProject(folder.Path("a.velk")));
  EXPECT_EQ(g_analysisMode, 1);
  auto* loaded = dynamic_cast<CAnalysisAcoustic*>(doc.Analysis());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(g_nextEntityId, nextId);
  EXPECT_EQ(loaded->m_calculated, 1);
  ASSERT_EQ(loaded->m_freqResults.Rows(), 6) << "3 frequencies x 2 observation points";
  ASSERT_EQ(loaded->m_freqResults.Cols(), 3);
  for (int i = 0; i < table.Count(); ++i) EXPECT_EQ(loaded->m_freqResults.At(i), table.At(i));
  EXPECT_EQ(loaded->m_frequency, 150);
  EXPECT_EQ(loaded->m_refPressure, 2e-5);
  EXPECT_EQ(loaded->m_analysisType, 2);
  // The order of the list must survive as well: the duct's pipe end (kind 3) was added first, the
  // condition by value (kind 2) after it.
  ASSERT_EQ(loaded->m_admittanceBCs.size(), 2u);
  EXPECT_EQ(loaded->m_admittanceBCs[0].m_kind, 3);
  EXPECT_EQ(loaded->m_admittanceBCs[1].m_kind, 2);
  EXPECT_EQ(loaded->m_admittanceBCs[1].m_pipeDiameter, 80);
  EXPECT_EQ(loaded->m_admittanceBCs[1].m_flange, 1.0);
  EXPECT_EQ(loaded->m_admittanceBCs[1].m_soundSpeed, 340000.0);
  EXPECT_EQ(loaded->m_pressureBCs.size(), 1u);
  EXPECT_EQ(loaded->m_displacementBCs.size(), 1u);
  EXPECT_EQ(loaded->GetMemo(), "ダクト\r\n二行目");
  EXPECT_NE(dynamic_cast<CElementAcoustic*>(&loaded->Element(0)), nullptr);

  // Comparing whole files also covers the stored items that have no check of their own above.
  ASSERT_TRUE(doc.SaveProject(folder.Path("b.velk")));
  EXPECT_EQ(ReadFileBytes(folder.Path("a.velk")), ReadFileBytes(folder.Path("b.velk")));
}

TEST(AcousticProject, BodyKeepsTheFrequencySettingsAmongTheSharedItems) {
  CScriptedInterface ui;
  CAnalysisAcoustic model;
  BuildStoredModel(model);
  CArchive ar(Body(model));
  int32_t nextId, calculated, nodes, type;
  double frequency, refPressure, upper, lower, step;
  // The variables must have the stored widths, 32-bit integers and doubles, since one wrong type
  // would shift all reads after it. The upper frequency comes before the lower one.
  ar >> nextId >> calculated >> frequency >> refPressure >> nodes >> type >> upper >> lower >> step;
  EXPECT_EQ(nextId, g_nextEntityId);
  EXPECT_EQ(calculated, 1);
  EXPECT_EQ(frequency, 150);
  EXPECT_EQ(refPressure, 2e-5);
  EXPECT_EQ(nodes, model.NodeCount());
  EXPECT_EQ(type, 2);
  EXPECT_EQ(upper, 200);
  EXPECT_EQ(lower, 100);
  EXPECT_EQ(step, 50);
  // The table follows the (empty) thickness list: rows, columns, then the
  // entries row by row, and the group count after it.
  const std::vector<uint8_t> bytes = Body(model);
  const size_t at = TableOffset(model);
  // Starting 4 bytes before the table takes in the thickness count, which shows that the offset
  // really is the table's start.
  CArchive tail(std::vector<uint8_t>(bytes.begin() + at - 4, bytes.end()));
  int32_t thicknesses, rows, cols, groups;
  tail >> thicknesses >> rows >> cols;
  EXPECT_EQ(thicknesses, 0);
  EXPECT_EQ(rows, 6);
  EXPECT_EQ(cols, 3);
  for (int i = 0; i < 18; ++i) {
    double v;
    tail >> v;
    EXPECT_EQ(v, model.m_freqResults.At(i));
  }
  tail >> groups;
  EXPECT_EQ(groups, 1);
}

TEST(AcousticProject, DamagedTableIsRefused) {
  CScriptedInterface ui;
  CAnalysisAcoustic model;
  BuildStoredModel(model);
  const std::vector<uint8_t> withTable = Body(model);
  const size_t at = TableOffset(model);
  // The damage below is written at this offset, so it must be the low byte of the row count;
  // otherwise some other item would be damaged and the refusal would prove nothing about the
  // table.
  ASSERT_EQ(withTable[at], 6) << "the row count";

  // A negative count, one whose product with the 3 columns exceeds 32 bits, and one whose entries
  // still fit but whose size does not: 0x10000000 x 3 x 8 bytes is about 6.4 GB.
  for (int32_t rows : {-1, 0x7fffffff, 0x10000000}) {
    std::vector<uint8_t> damaged = withTable;
    for (int b = 0; b < 4; ++b) damaged[at + b] = static_cast<uint8_t>(rows >> (8 * b));
    CAnalysisAcoustic fresh;
    CArchive ar(damaged);
    EXPECT_THROW(fresh.Serialize(ar, CVELKDoc::kVersion), CArchiveException) << rows;
  }
  CAnalysisAcoustic fresh;
  // Here both counts are intact (8 bytes) but only 40 bytes of entries follow, five doubles of the
  // 18 announced, so the failure has to come from reading the entries.
  CArchive ar(std::vector<uint8_t>(withTable.begin(), withTable.begin() + at + 8 + 40));
  EXPECT_THROW(fresh.Serialize(ar, CVELKDoc::kVersion), CArchiveException) << "ends inside the table";
}

TEST(AcousticProject, DuctExampleSolvesItsSweep) {
  CScriptedInterface ui;
  CVELKDoc doc;
  ASSERT_TRUE(doc.OpenProject(VELK_SOURCE_DIR "/examples/duct-acoustic.velk"));
  auto* duct = dynamic_cast<CAnalysisAcoustic*>(doc.Analysis());
  ASSERT_NE(duct, nullptr);
  EXPECT_EQ(duct->m_analysisType, 2);
  duct->Calculate();
  ASSERT_EQ(duct->m_calculated, 1);
  EXPECT_EQ(duct->m_freqResults.Rows(), 99 * 2) << "20 ... 1000 Hz at two points";
  EXPECT_EQ(duct->LegendTitle(1), "PRESSURE-1000Hz") << "the nodes hold the field of the upper frequency";
  EXPECT_EQ(duct->LegendTitle(2), "SPL-1000Hz");
}
