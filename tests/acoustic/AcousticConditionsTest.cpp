// The acoustic conditions: the pipe formula, labels, creation and the list
// operations (their orders and the deletion of selected conditions).
#include <gtest/gtest.h>

#include <cmath>

#include "AcousticFixtures.h"
#include "Messages.h"
#include "MeshGenerator.h"
#include "ScriptedInterface.h"

// The expected numbers have five decimals, and the tolerance is half a unit of the last one.
TEST(AcousticConditions, PipeEndAdmittance) {
  EXPECT_NEAR(PipeEndAdmittance(1000, 1, 50, 314000.0), -2.29949, 5e-6);
  EXPECT_NEAR(PipeEndAdmittance(1000, 0, 50, 314000.0), -3.17467, 5e-6);
  // Exact equality, since a flange argument of -1 or 2 has to give the very result of 0, not one
  // close to it.
  EXPECT_EQ(PipeEndAdmittance(1000, -1, 50, 314000.0), PipeEndAdmittance(1000, 0, 50, 314000.0));
  EXPECT_EQ(PipeEndAdmittance(1000, 2, 50, 314000.0), PipeEndAdmittance(1000, 0, 50, 314000.0));
}

// The last argument of the creation chooses the kind: 0 gives kind 2, which returns the stored
// 0.5, and 1 gives kind 3, which computes the admittance from the pipe and ignores that 0.5. The
// flange 1.7 is cut to 1, so the result at 1000 equals the flanged value of the pipe formula.
TEST(AcousticConditions, AdmittanceByValueOrByPipeShape) {
  CScriptedInterface ui;
  CAnalysisAcoustic model;
  const int byValue = model.AddAdmittanceBC(CMatrix::Point(0.5, 0), 50, 1.0, 314000.0, 0);
  const int byShape = model.AddAdmittanceBC(CMatrix::Point(0.5, 0), 50, 1.7, 314000.0, 1);
  // Both references are taken after the second creation, so growth of the list cannot move the
  // objects under them.
  auto& value = static_cast<CBCAdmittance&>(*model.FindBC(byValue));
  auto& shape = static_cast<CBCAdmittance&>(*model.FindBC(byShape));
  EXPECT_EQ(value.m_kind, 2);
  EXPECT_EQ(shape.m_kind, 3);
  EXPECT_EQ(value.m_pipeDiameter, 50) << "kept although unused";
  EXPECT_EQ(shape.m_flange, 1.0) << "the integer part of the argument";
  EXPECT_EQ(value.AdmittanceAt(1000), 0.5);
  EXPECT_NEAR(shape.AdmittanceAt(1000), -2.29949, 5e-6);
  EXPECT_EQ(value.Label(), "   G=0.5");
  EXPECT_EQ(shape.Label(), "   50 PIPE");

  // Only a flange field of 1 selects the flanged end; a field no integer
  // holds counts as none.
  for (double flange : {0.0, 2.0, -1.0, 1e300, std::nan("")}) {
    // Written straight into the field, past the cut to an integer at creation. Converting 1e300 or
    // NaN to int is undefined in C++, which is why both are among the values.
    shape.m_flange = flange;
    EXPECT_NEAR(shape.AdmittanceAt(1000), -3.17467, 5e-6) << flange;
  }
  shape.m_kind = 4;
  EXPECT_EQ(shape.Label(), "");

  const int p = model.AddPressureBC(1, 0, 0, CMatrix::Point(2.5, 0));
  const int u = model.AddParticleDisplacementBC(CMatrix::Point(0.01, 0));
  EXPECT_EQ(static_cast<CBCSoundPressure&>(*model.FindBC(p)).Label(), "   P=2.5");
  EXPECT_EQ(static_cast<CBCParticleDisplacement&>(*model.FindBC(u)).Label(), "   U=0.01");
  EXPECT_EQ(model.FindBC(p)->m_flag1, 1);
  EXPECT_EQ(model.FindBC(u)->m_kind, 1);
}

TEST(AcousticConditions, ListsAreVisitedInTheirOrders) {
  CScriptedInterface ui;
  CAnalysisAcoustic model;
  // Created in the order displacement, pressure, admittance.
  const int u = model.AddParticleDisplacementBC(CMatrix::Point(1, 0));
  const int p = model.AddPressureBC(1, 0, 0, CMatrix::Point(1, 0));
  const int y = model.AddAdmittanceBC(CMatrix::Point(1, 0), 0, 0, 0, 0);
  // All three start selected; each toggle below takes one out, so the next list in the order
  // supplies the answer.
  model.SetSelection(4, 1);
  EXPECT_EQ(model.GetSelectedBC()->m_id, y) << "admittance first";
  EXPECT_EQ(model.CountSelectedBCs(), 3);
  model.ToggleSelection(y, 4);
  EXPECT_EQ(model.GetSelectedBC()->m_id, p) << "then sound pressure";
  model.ToggleSelection(p, 10);
  EXPECT_EQ(model.GetSelectedBC()->m_id, u);

  // Invisible conditions keep their flags.
  model.m_pressureBCs[0].m_visible = 0;
  // At this point only the displacement is still selected, and this clears it. The toggle on the
  // hidden pressure condition then leaves the count at 0, and selecting everything reaches 2 of
  // the 3.
  model.SetSelection(10, 0);
  model.ToggleSelection(p, 4);
  EXPECT_EQ(model.CountSelectedBCs(), 0);
  model.SetSelection(4, 1);
  EXPECT_EQ(model.CountSelectedBCs(), 2);
  EXPECT_EQ(model.m_pressureBCs[0].m_selected, 0);
}

TEST(AcousticConditions, DeletingSelectedConditions) {
  CScriptedInterface ui;
  auto model = AcousticModel(RectangleMesh(3, 1, 3, 1));
  const int a = model->AddPressureBC(1, 0, 0, CMatrix::Point(1, 0));
  const int b = model->AddPressureBC(1, 0, 0, CMatrix::Point(2, 0));
  const int c = model->AddPressureBC(1, 0, 0, CMatrix::Point(3, 0));
  const int y = model->AddAdmittanceBC(CMatrix::Point(1, 0), 0, 0, 0, 0);
  model->Line(0).m_bcId = a;
  model->Line(1).m_bcId = b;
  model->Line(2).m_bcId = y;
  model->Line(3).m_bcId = c;
  model->Node(2).m_bcId = b;

  // Nothing selected.
  model->DeleteSelectedBCs();
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kSelectBC});

  // Two adjacent conditions of one list and one of another; Cancel first.
  model->m_pressureBCs[0].m_selected = model->m_pressureBCs[1].m_selected = 1;
  // Indices 0 and 1 are a and b. A loop that erased a and then stepped on would skip b, which has
  // moved into its place.
  model->m_admittanceBCs[0].m_selected = 1;
  ui.answers = {false};
  model->DeleteSelectedBCs();
  EXPECT_EQ(model->CountSelectedBCs(), 3) << "Cancel deletes nothing";
  // The list still holds the text of the empty selection and whatever the cancelled attempt added;
  // without emptying it the comparison below would not see the single question.
  ui.messages.clear();
  model->DeleteSelectedBCs();
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kDeleteSelectedBCs});
  ASSERT_EQ(model->m_pressureBCs.size(), 1u);
  EXPECT_EQ(model->m_pressureBCs[0].m_id, c);
  EXPECT_TRUE(model->m_admittanceBCs.empty());
  for (int l = 0; l < 3; ++l) EXPECT_EQ(model->Line(l).m_bcId, 0) << l;
  EXPECT_EQ(model->Line(3).m_bcId, c);
  EXPECT_EQ(model->Node(2).m_bcId, 0);
}

// Clearing removes the mesh, the conditions and the materials but leaves the analysis settings and
// even the table of sweep results, here 4 rows. The id counter returns to 1, so an id kept from
// before the clearing may later name a different entity.
TEST(AcousticConditions, ClearModelKeepsTheFrequencySettings) {
  CScriptedInterface ui;
  auto model = ThreeConditionDuct();
  model->m_frequency = 440;
  model->m_freqLower = 100;
  model->m_freqUpper = 200;
  model->m_freqStep = 5;
  model->m_analysisType = 2;
  model->m_refPressure = 2e-5;
  model->m_freqResults.Resize(4, 3);
  model->ClearModel();
  EXPECT_EQ(model->NodeCount(), 0);
  EXPECT_EQ(model->ElementCount(), 0);
  EXPECT_TRUE(model->m_admittanceBCs.empty() && model->m_pressureBCs.empty() && model->m_displacementBCs.empty());
  EXPECT_TRUE(model->m_materials.empty());
  EXPECT_EQ(g_nextEntityId, 1);
  EXPECT_EQ(model->m_frequency, 440);
  EXPECT_EQ(model->m_freqStep, 5);
  EXPECT_EQ(model->m_analysisType, 2);
  EXPECT_EQ(model->m_refPressure, 2e-5);
  EXPECT_EQ(model->m_freqResults.Rows(), 4);
}
