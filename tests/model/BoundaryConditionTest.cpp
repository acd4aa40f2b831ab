/*
 * Checks how boundary conditions are attached, deleted, looked up and stored. The analysis keeps
 * the conditions in one list per kind, while lines and nodes hold just an id in m_bcId, with 0 for
 * none, so a deletion has to reach both sides. Attaching and deleting act on the m_selected flags,
 * which the tests set beforehand. Refusals show up as messages in the scripted interface, and the
 * stored form is checked by a round trip through an archive.
 */
#include <gtest/gtest.h>

#include "AnalysisFlow.h"
#include "Archive.h"
#include "MeshGenerator.h"
#include "Messages.h"
#include "ScriptedInterface.h"
#include "TestModels.h"

TEST(BoundaryCondition, AttachStopsAtALineThatAlreadyHasOne) {
  CScriptedInterface ui;
  auto a = FlowModel(RectangleMesh(3, 1, 3.0, 1.0));
  for (int i : {0, 1, 2}) a->Line(i).m_selected = 1;
  a->Line(1).m_bcId = 99;
  const int id = a->AddVelocityBC(CMatrix::Point(2, 0));
  EXPECT_FALSE(a->AttachBCToSelectedLines(id));
  EXPECT_EQ(a->Line(0).m_bcId, id);
  EXPECT_EQ(a->Line(0).m_selected, 0);
  EXPECT_EQ(a->Line(2).m_bcId, 0);
  EXPECT_EQ(a->Line(2).m_selected, 1) << "lines after the refused one are untouched";
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kLineHasBC});

  a->Node(0).m_selected = 1;
  a->Node(1).m_selected = 1;
  a->Node(1).m_bcId = 5;
  EXPECT_FALSE(a->AttachBCToSelectedNodes(id));
  EXPECT_EQ(ui.messages.back(), msg::kNodeHasBC);
  EXPECT_EQ(a->Node(0).m_bcId, id);
}

TEST(BoundaryCondition, DeletingClearsEveryReference) {
  CScriptedInterface ui;
  auto a = FlowModel(RectangleMesh(2, 1, 2.0, 1.0));
  const int id = a->AddVelocityPotentialBC(1, 0, CMatrix::Point(1, 0));
  const int other = a->AddVelocityBC(CMatrix::Point(3, 0));
  a->Line(0).m_bcId = a->Line(3).m_bcId = a->Node(2).m_bcId = id;
  a->Line(1).m_bcId = other;
  // Nothing is selected yet, so this call only asks for a selection and the list stays as it is.
  a->DeleteSelectedBCs();
  EXPECT_EQ(ui.messages.back(), msg::kSelectBC);
  a->m_potentialBCs[0].m_selected = 1;
  a->DeleteSelectedBCs();
  EXPECT_EQ(ui.messages.back(), msg::kDeleteSelectedBCs);
  EXPECT_TRUE(a->m_potentialBCs.empty());
  // One sum covers both lines and the node, since ids are not negative.
  EXPECT_EQ(a->Line(0).m_bcId + a->Line(3).m_bcId + a->Node(2).m_bcId, 0);
  EXPECT_EQ(a->Line(1).m_bcId, other);
}

TEST(BoundaryCondition, FindAndFirstSelectedFollowTheListOrder) {
  CAnalysisFlow a;
  const int velocity = a.AddVelocityBC(CMatrix::Point(1, 0));
  const int potential = a.AddVelocityPotentialBC(1, 0, CMatrix::Point(2, 0));
  // The velocity condition has the lower id, so a search in id order would return it below.
  EXPECT_LT(velocity, potential);
  a.m_velocityBCs[0].m_selected = 1;
  a.m_potentialBCs[0].m_selected = 1;
  EXPECT_EQ(a.GetSelectedBC()->m_id, potential) << "the potential list comes first, whatever the ids";
  EXPECT_EQ(a.FindBC(velocity)->m_kind, 1);
  EXPECT_EQ(a.CountSelectedBCs(), 2);
  EXPECT_EQ(a.FindBC(12345), nullptr);
}

TEST(BoundaryCondition, StoredFormAndOtherFlagCounts) {
  CBoundaryCondition bc;
  bc.SetId(4);
  bc.m_kind = 1;
  bc.m_name = "荷重";
  bc.m_values = CMatrix::Point(1.5, -2, 0);
  bc.m_flag1 = 1;
  bc.m_flag3 = 7;
  // Set to show that the selection is not stored: it reads back as 0, and the bytes still agree.
  bc.m_selected = 1;
  CArchive out;
  bc.Serialize(out);
  {
    CArchive in(out.Bytes());
    CBoundaryCondition back;
    back.Serialize(in);
    EXPECT_EQ(back.m_name, "荷重");
    EXPECT_EQ(back.m_values.At(1), -2.0);
    EXPECT_EQ(back.m_flag3, 7);
    EXPECT_EQ(back.m_selected, 0);
    CArchive again;
    back.Serialize(again);
    EXPECT_EQ(again.Bytes(), out.Bytes());
  }
  // A record with one value and five flags (never written by us) reads as far
  // as it can: values padded to three, the first three flags kept.
  CArchive odd;
  // The 1 before 2.5 counts the values and the 5 after it counts the flags.
  odd << int32_t{4} << int32_t{1} << int32_t{0} << std::string("") << int32_t{0} << int32_t{1} << 2.5
      << int32_t{5} << int32_t{1} << int32_t{2} << int32_t{3} << int32_t{4} << int32_t{5};
  CArchive in(odd.Bytes());
  CBoundaryCondition back;
  back.Serialize(in);
  EXPECT_EQ(back.m_values.Count(), 3);
  EXPECT_EQ(back.m_values.At(0), 2.5);
  EXPECT_EQ(back.m_flag2, 2);
  // The two surplus flags are consumed as well, so a record that followed would start at the right
  // byte.
  EXPECT_EQ(in.Remaining(), 0u);
}
