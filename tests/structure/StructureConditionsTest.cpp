/*
 * Checks how a structural model creates, finds, selects, deletes and clears its boundary
 * conditions, without running a calculation. Constraints and loads sit in two separate lists but
 * draw their ids from one global counter, and nodes and outline lines refer to them only by that
 * id in m_bcId. A lookup therefore searches both lists, and a deletion has to deal with ids still
 * held elsewhere: deleting the selection resets them to 0, while DeleteBC leaves them. Messages
 * and yes/no answers go through a scripted interface, which must exist before a call that asks the
 * user.
 */
#include <gtest/gtest.h>

#include "MeshGenerator.h"
#include "Messages.h"
#include "ScriptedInterface.h"
#include "StructureModels.h"

TEST(StructureConditions, AddGivesKindFlagsValuesNameAndTheNextId) {
  auto model = StructureModel(UnitTriangle());
  // Read after the model is built, so the test doesn't depend on how many ids the mesh has already
  // taken.
  const int next = g_nextEntityId;
  const int support = model->AddConstraintBC(1, 0, 0, CMatrix::Point(0, 0));
  const int forced = model->AddConstraintBC(1, 1, 0, CMatrix::Point(0, 2.5));
  const int load = model->AddLoadBC(CMatrix::Point(3, -4), "L1");
  EXPECT_EQ(support, next);
  EXPECT_EQ(forced, next + 1);
  EXPECT_EQ(load, next + 2);
  EXPECT_EQ(g_nextEntityId, next + 3);

  ASSERT_EQ(model->m_constraints.size(), 2u);
  ASSERT_EQ(model->m_loads.size(), 1u);
  const CBCConstraint& c = model->m_constraints[1];
  EXPECT_EQ(c.m_kind, 0);
  EXPECT_EQ(c.m_flag1, 1);
  EXPECT_EQ(c.m_flag2, 1);
  EXPECT_EQ(c.m_values.At(1), 2.5);
  EXPECT_EQ(c.m_name, "");
  const CBCLoad& l = model->m_loads[0];
  EXPECT_EQ(l.m_kind, 1);
  EXPECT_EQ(l.m_name, "L1");
  EXPECT_EQ(l.m_values.At(0), 3);
  EXPECT_EQ(l.m_values.At(1), -4);
  // With flags of 0 or 1 the sum is 0 only if all three are 0.
  EXPECT_EQ(l.m_flag1 + l.m_flag2 + l.m_flag3, 0);
}

TEST(StructureConditions, ForcedDisplacementNeedsBothFlagsAndAValue) {
  struct Case {
    int x, y;
    double ux, uy;
    bool forced;
  };
  // Either component is enough and its sign doesn't matter, as (-1, 0) shows, but one free
  // direction rules it out: (1, 0) with flags 1, 0 is not a forced displacement.
  const Case cases[] = {
      {1, 1, 0, 0, false},  // a support fixed in both directions
      {1, 1, 0, 2.5, true}, {1, 1, -1, 0, true}, {1, 0, 1, 0, false}, {0, 1, 0, 1, false},
  };
  for (const Case& c : cases) {
    CBCConstraint bc;
    bc.m_flag1 = c.x;
    bc.m_flag2 = c.y;
    bc.m_values = CMatrix::Point(c.ux, c.uy);
    EXPECT_EQ(bc.IsForcedDisplacement(), c.forced) << c.x << c.y << " " << c.ux << " " << c.uy;
  }
}

TEST(StructureConditions, LookupsSearchTheConstraintsBeforeTheLoads) {
  auto model = StructureModel(UnitTriangle());
  // The load is added first and so has the lower id. A search ordered by id would find it first,
  // which tells the two orders apart below.
  const int load = model->AddLoadBC(CMatrix::Point(1, 0), "first");
  const int constraint = model->AddConstraintBC(1, 1, 0, CMatrix::Point(0, 0));
  // Comparing addresses proves that the lookup returns the stored condition itself, so changes
  // made through the pointer reach the model.
  EXPECT_EQ(model->FindBC(load), &model->m_loads[0]);
  EXPECT_EQ(model->FindBC(constraint), &model->m_constraints[0]);
  EXPECT_EQ(model->FindBC(0), nullptr);
  EXPECT_EQ(model->FindBC(999), nullptr);

  model->m_loads[0].m_selected = 1;
  EXPECT_EQ(model->GetSelectedBC(), &model->m_loads[0]);
  model->m_constraints[0].m_selected = 1;
  EXPECT_EQ(model->GetSelectedBC(), &model->m_constraints[0]) << "the constraint list comes first, whatever the ids";
  EXPECT_EQ(model->CountSelectedBCs(), 2);

  // With a duplicate id the constraint hides the load, which FindBC can then no longer reach.
  model->m_loads[0].m_id = constraint;  // as a damaged file could have it
  EXPECT_EQ(model->FindBC(constraint), &model->m_constraints[0]);
}

TEST(StructureConditions, SelectionReachesVisibleConditionsOnly) {
  auto model = StructureModel(UnitTriangle());
  const int a = model->AddConstraintBC(1, 1, 0, CMatrix::Point(0, 0));
  model->AddLoadBC(CMatrix::Point(1, 0), "");
  const int hidden = model->AddLoadBC(CMatrix::Point(1, 0), "");
  model->m_loads[1].m_visible = 0;

  // SetSelection takes the category first and the new state second, whereas ToggleSelection takes
  // the id first and the category second. All are plain integers, so a swapped pair would still
  // compile. Category 1 is the nodes, 4 the conditions, and 10 covers both.
  model->SetSelection(1, 1);
  EXPECT_EQ(model->CountSelectedBCs(), 0) << "nodes only";
  model->SetSelection(4, 1);
  // Three conditions exist and one is hidden, which leaves two.
  EXPECT_EQ(model->CountSelectedBCs(), 2);
  EXPECT_EQ(model->m_loads[1].m_selected, 0);
  EXPECT_EQ(model->Node(0).m_selected, 1) << "category 4 leaves the nodes as they were";
  model->SetSelection(10, 0);
  EXPECT_EQ(model->CountSelectedBCs(), 0);
  EXPECT_EQ(model->Node(0).m_selected, 0);

  model->ToggleSelection(a, 4);
  EXPECT_EQ(model->m_constraints[0].m_selected, 1);
  // Category 10 reaches conditions as well, so this second toggle takes the flag from 1 back to 0.
  model->ToggleSelection(a, 10);
  EXPECT_EQ(model->m_constraints[0].m_selected, 0);
  model->ToggleSelection(a, 3);
  EXPECT_EQ(model->m_constraints[0].m_selected, 0) << "category 3 is the outline lines";
  model->ToggleSelection(hidden, 4);
  EXPECT_EQ(model->m_loads[1].m_selected, 0);
}

TEST(StructureConditions, DeletingSelectedConditionsAsksFirst) {
  CScriptedInterface ui;
  auto model = StructureModel(RectangleMesh(2, 1, 2.0, 1.0));
  const int c1 = model->AddConstraintBC(1, 1, 0, CMatrix::Point(0, 0));
  const int c2 = model->AddConstraintBC(1, 0, 0, CMatrix::Point(0, 0));
  const int c3 = model->AddConstraintBC(0, 1, 0, CMatrix::Point(0, 0));
  const int l1 = model->AddLoadBC(CMatrix::Point(0, -1), "L1");
  // The references cover three situations: c1 is used by a line, c2 by a line and a node, and c3
  // by a line that must keep it because c3 is never selected.
  model->Line(0).m_bcId = c1;
  model->Line(1).m_bcId = c2;
  model->Line(2).m_bcId = c3;
  model->Node(0).m_bcId = c2;
  model->Node(5).m_bcId = l1;

  // With nothing selected the call only tells the user to select something; no answer is scripted
  // because no question is asked.
  model->DeleteSelectedBCs();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], msg::kSelectBC);

  // Two neighbours in one list and one in the other; cancelled first.
  model->m_constraints[0].m_selected = model->m_constraints[1].m_selected = 1;
  model->m_loads[0].m_selected = 1;
  // The question is recorded in the messages as well, so the list grows to two even though the
  // answer is no.
  ui.answers = {false};
  model->DeleteSelectedBCs();
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[1], msg::kDeleteSelectedBCs);
  EXPECT_EQ(model->m_constraints.size(), 3u);
  EXPECT_EQ(model->m_loads.size(), 1u);
  EXPECT_EQ(model->Line(0).m_bcId, c1);

  ui.answers = {true};
  // The cancelled call left the selection alone, so the same three conditions go now. Erasing c1
  // moves c2 into its place at index 0; a loop that stepped on after erasing would skip c2.
  model->DeleteSelectedBCs();
  ASSERT_EQ(model->m_constraints.size(), 1u);
  EXPECT_EQ(model->m_constraints[0].m_id, c3);
  EXPECT_TRUE(model->m_loads.empty());
  EXPECT_EQ(model->Line(0).m_bcId, 0);
  EXPECT_EQ(model->Line(1).m_bcId, 0);
  EXPECT_EQ(model->Line(2).m_bcId, c3);
  EXPECT_EQ(model->Node(0).m_bcId, 0);
  EXPECT_EQ(model->Node(5).m_bcId, 0);
}

TEST(StructureConditions, DeleteBCLeavesTheReferences) {
  auto model = StructureModel(UnitTriangle());
  model->AddConstraintBC(1, 1, 0, CMatrix::Point(0, 0));
  const int load = model->AddLoadBC(CMatrix::Point(0, -1), "");
  model->AddLoadBC(CMatrix::Point(0, -2), "");
  model->Node(2).m_bcId = load;
  // Takes an id, not an index, and ignores the selection. The first of two loads goes, so the one
  // with -2 moves to index 0.
  model->DeleteBC(load);
  ASSERT_EQ(model->m_loads.size(), 1u);
  EXPECT_EQ(model->m_loads[0].m_values.At(1), -2);
  EXPECT_EQ(model->Node(2).m_bcId, load);
  // The node still holds an id that names nothing, so code that looks up m_bcId must expect a null
  // result.
  EXPECT_EQ(model->FindBC(load), nullptr);
}

TEST(StructureConditions, DeformationScaleAndClearModel) {
  auto model = StructureModel(UnitTriangle());
  EXPECT_EQ(model->m_vectorScale, 100.0);
  EXPECT_EQ(model->Mode(), 0);
  EXPECT_EQ(model->DofsPerNode(), 2);
  model->AddConstraintBC(1, 1, 0, CMatrix::Point(0, 0));
  model->AddLoadBC(CMatrix::Point(0, -1), "");
  model->m_calculated = 1;
  model->m_groups.emplace_back();
  model->ClearModel();
  // Clearing sets the scale to 0, not back to the 100 of a newly built model.
  EXPECT_EQ(model->m_vectorScale, 0.0);
  EXPECT_TRUE(model->m_constraints.empty());
  EXPECT_TRUE(model->m_loads.empty());
  EXPECT_EQ(model->ElementCount(), 0);
  EXPECT_EQ(model->NodeCount(), 0);
  EXPECT_EQ(model->m_calculated, 0);
  // The counter is global and restarts at 1, so ids handed out before the clearing will be given
  // out again. An id kept from the old content could then name a different entity.
  EXPECT_EQ(g_nextEntityId, 1);
  EXPECT_EQ(model->m_groups.size(), 1u) << "the group list stays";
}
