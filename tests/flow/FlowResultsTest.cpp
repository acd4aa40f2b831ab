/*
 * Checks what a solved flow model hands to the display: value ranges, the vector scale, the text
 * for a picked point and the tables of selected entities. The tests share Calculated(), whose
 * exact solution is phi = x, so expected numbers follow by hand: velocity (1, 0) and, with density
 * 1, pressure 0.5. A CScriptedInterface is created before the model is solved, because Calculate
 * reports its messages through it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AnalysisFlow.h"
#include "MeshGenerator.h"
#include "ScriptedInterface.h"
#include "TestModels.h"

namespace {

// A 2 x 1 rectangle of 4 cells with potential 0 on the left and 2 on the
// right, calculated: speed 1 everywhere.
std::unique_ptr<CAnalysisFlow> Calculated() {
  auto flow = FlowModel(RectangleMesh(2, 1, 2.0, 1.0));
  const int left = flow->AddVelocityPotentialBC(1, 0, CMatrix::Point(0, 0));
  // The point carries the condition's value in its first component, here potential 2; it is not a
  // position.
  const int right = flow->AddVelocityPotentialBC(1, 0, CMatrix::Point(2, 0));
  AttachToLines(*flow, left, [](double x, double) { return x == 0.0; });
  AttachToLines(*flow, right, [](double x, double) { return x == 2.0; });
  flow->Calculate();
  return flow;
}

}  // namespace

TEST(FlowResults, RangesOfTheDisplayKinds) {
  CScriptedInterface ui;
  auto flow = Calculated();
  flow->PrepareResult(1);
  EXPECT_NEAR(flow->m_resultMax, 2.0, 1e-12);
  EXPECT_NEAR(flow->m_resultMin, 0.0, 1e-12);
  flow->m_materials.clear();
  // Only element 0 gets density 4, so its pressure becomes the maximum, while the elements without
  // a medium stay at 0.5 * 1 * 1 = 0.5.
  flow->Element(0).m_materialId = flow->AddMaterial("m", 0, 0, 4.0, 0, "");
  for (int i = 0; i < flow->ElementCount(); ++i) flow->Element(i).ElementMatrix();  // drop the caches
  flow->PrepareResult(2);
  EXPECT_NEAR(flow->m_resultMax, 2.0, 1e-12) << "0.5 * 4 * 1";
  EXPECT_NEAR(flow->m_resultMin, 0.5, 1e-12);
  flow->SetResultRange(9, -9);
  EXPECT_EQ(flow->m_resultMax, 9);
}

TEST(FlowResults, VectorScale) {
  CScriptedInterface ui;
  auto flow = Calculated();
  EXPECT_NEAR(flow->ComputeVectorScale(), std::sqrt(2.0), 1e-12) << "longest first edge (a diagonal) over speed 1";
  auto still = FlowModel(RectangleMesh(2, 1, 2.0, 1.0));
  EXPECT_EQ(still->ComputeVectorScale(), 1.0) << "no flow";
  CAnalysisFlow empty;
  EXPECT_EQ(empty.ComputeVectorScale(), 1.0);
}

TEST(FlowResults, PointInformation) {
  CScriptedInterface ui;
  auto flow = Calculated();
  EXPECT_EQ(flow->GetPointInfoText(CMatrix::Point(0.75, 0.25), 1), "x: 0.75\r\ny: 0.25\r\n\r\n速度ﾎﾟﾃﾝｼｬﾙ:\r\n\t0.75\r\n");
  EXPECT_EQ(flow->GetPointInfoText(CMatrix::Point(0.75, 0.25), 2), "x: 0.75\r\ny: 0.25\r\n\r\n動圧: 0.5\r\n");
  // Velocity is the gradient of the potential with its sign kept: phi rises to the right, so the x
  // part is +1.
  EXPECT_EQ(flow->GetPointInfoText(CMatrix::Point(0.75, 0.25), 4),
            "x: 0.75\r\ny: 0.25\r\n\r\n 速度: 1\r\nx方向: 1\r\ny方向: 0\r\n");
  // A point outside the mesh lies in no element and reports zeros instead of failing.
  EXPECT_EQ(flow->GetPointInfoText(CMatrix::Point(7, 7), 3), "x: 7\r\ny: 7\r\n\r\n 速度: 0\r\nx方向: 0\r\ny方向: 0\r\n");
  EXPECT_EQ(flow->GetPointInfoText(CMatrix::Point(0.5, 0.5), 0), "x: 0.5\r\ny: 0.5\r\n\r\n");
}

TEST(FlowResults, InformationTables) {
  CScriptedInterface ui;
  auto flow = Calculated();
  EXPECT_EQ(flow->GetInfoText(), "");
  flow->Node(1).m_selected = 1;
  flow->Element(0).m_selected = 1;
  flow->Line(0).m_selected = 1;
  flow->m_potentialBCs[1].m_selected = 1;
  const int v = flow->AddVelocityBC(CMatrix::Point(-0.5, 0));
  flow->m_velocityBCs[0].m_selected = 1;
  const std::string expected =
      "<節点情報>\r\nID\tX座標\tY座標\t境界条件ID\t計算値x\t計算値y\r\n2\t1\t0\t0\t1\t0\r\n"
      "<要素情報>\r\nID\tI\tJ\tK\t材料特性ID\tｼｪﾙ特性ID\r\n13\t1\t2\t5\t0\t0\r\n"
      "<ﾗｲﾝ情報>\r\nID\t境界条件ID\r\n7\t0\r\n"
      "<流速境界条件情報>\r\nID\t名前\t境界値\r\n" + std::to_string(v) + "\t\t-0.5\r\n"
      "<速度ﾎﾟﾃﾝｼｬﾙ境界条件情報>\r\nID\t名前\t境界値\r\n18\t\t2\r\n";
  EXPECT_EQ(flow->GetInfoText(), expected);
}
