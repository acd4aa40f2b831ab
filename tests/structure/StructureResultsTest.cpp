/*
 * Checks the numbers a structural result reports: the range of each display kind, the text for a
 * clicked point, and the tables of the selected entities. Apart from the first test, which runs a
 * calculation, displacements are written by hand, so that the expected values can be worked out on
 * paper. Display kind 1 is the displacement, and kinds 2 to 7 are the stress components 0 to 5.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Format.h"
#include "MeshGenerator.h"
#include "ScriptedInterface.h"
#include "StructureModels.h"

namespace {

void Displace(CAnalysisStructure& model, int i, double ux, double uy) {
  model.Node(i).m_values.At(0) = ux;
  model.Node(i).m_values.At(1) = uy;
}

// The unit triangle with the stresses (10, 10, -5) of the worked case.
std::unique_ptr<CAnalysisStructure> StressedTriangle() {
  // With ux = 10x - 10y and uy = 10y the strains are 10, 10 and a shear of -10. For E = 1 and nu =
  // 0 the shear modulus is 0.5, which gives the shear stress -5.
  auto m = StructureModel(UnitTriangle());
  AssignProperties(*m, 1.0, 0.0, 1.0);
  Displace(*m, 1, 10, 0);
  Displace(*m, 2, -10, 10);
  return m;
}

}  // namespace

TEST(StructureResults, RangesOfTheDisplayKinds) {
  CScriptedInterface ui;
  auto m = StructureModel(RectangleMesh(3, 2, 3.0, 1.0));
  AssignProperties(*m, 1000, 0.3, 1);
  AttachToLines(*m, m->AddConstraintBC(1, 1, 0, CMatrix::Point(0, 0)), [](double x, double) { return x == 0; });
  AttachToLines(*m, m->AddLoadBC(CMatrix::Point(0, -1), ""), [](double x, double) { return x == 3; });
  m->Calculate();
  ASSERT_EQ(m->m_calculated, 1);

  m->PrepareResult(1);
  double largest = 0, smallest = INFINITY;
  for (int i = 0; i < m->NodeCount(); ++i) {
    const double d = std::hypot(m->Node(i).m_values.At(0), m->Node(i).m_values.At(1));
    largest = std::max(largest, d);
    smallest = std::min(smallest, d);
  }
  // Compared with a tolerance of a few units in the last place, as hypot may round differently
  // from the model's own magnitude.
  EXPECT_DOUBLE_EQ(m->m_resultMax, largest);
  EXPECT_EQ(m->m_resultMin, 0.0) << "the held nodes do not move";
  EXPECT_GT(largest, 0);
  EXPECT_EQ(smallest, 0.0);

  for (int kind = 2; kind <= 7; ++kind) {
    m->PrepareResult(kind);
    double hi = -INFINITY, lo = INFINITY;
    for (int i = 0; i < m->ElementCount(); ++i) {
      hi = std::max(hi, m->StructuralElement(i).StressComponent(kind - 2));
      lo = std::min(lo, m->StructuralElement(i).StressComponent(kind - 2));
    }
    EXPECT_EQ(m->m_resultMax, hi) << kind;
    EXPECT_EQ(m->m_resultMin, lo) << kind;
  }
}

TEST(StructureResults, UniformStressGivesOneValue) {
  auto m = StressedTriangle();
  m->PrepareResult(5);
  // The principal stresses are 10 + 5 = 15 and 10 - 5 = 5. A single element gives a range of zero
  // width, which is not widened.
  EXPECT_NEAR(m->m_resultMax, 15.0, 1e-12);
  EXPECT_EQ(m->m_resultMax, m->m_resultMin);
}

TEST(StructureResults, PointInformation) {
  auto m = StressedTriangle();
  m->m_vectorScale = 0;  // the deformed picture is the undeformed one
  const CMatrix inside = CMatrix::Point(0.25, 0.25);
  EXPECT_EQ(m->GetPointInfoText(inside, 0), "x: 0.25\r\ny: 0.25\r\n\r\n");
  EXPECT_EQ(m->GetPointInfoText(inside, 2), "x: 0.25\r\ny: 0.25\r\n\r\n値: 10\r\n");
  EXPECT_EQ(m->GetPointInfoText(inside, 4), "x: 0.25\r\ny: 0.25\r\n\r\n値: -5\r\n");
  // The von Mises stress is sqrt(100 + 100 - 100 + 3 * 25) = sqrt(175).
  EXPECT_EQ(m->GetPointInfoText(inside, 7), Format("x: 0.25\r\ny: 0.25\r\n\r\n値: %g\r\n", std::sqrt(175.0)));
  // At (0.25, 0.25) ux is 2.5 - 2.5 = 0 and uy is 2.5.
  EXPECT_EQ(m->GetPointInfoText(inside, 1), "x: 0.25\r\ny: 0.25\r\n\r\n変位x: 0\r\n変位y: 2.5\r\n");

  // Outside every element: the clicked coordinates and zeros.
  const CMatrix outside = CMatrix::Point(3.5, -1);
  EXPECT_EQ(m->GetPointInfoText(outside, 1), "x: 3.5\r\ny: -1\r\n\r\n変位x: 0\r\n変位y: 0\r\n");
  EXPECT_EQ(m->GetPointInfoText(outside, 6), "x: 3.5\r\ny: -1\r\n\r\n値: 0\r\n");
}

TEST(StructureResults, PointInformationFindsTheDeformedElement) {
  // Moved by 0.01 and drawn at scale 100: the element appears 1.0 to the
  // right, and a click there reports the undeformed position.
  auto m = StructureModel(UnitTriangle());
  for (int i = 0; i < 3; ++i) Displace(*m, i, 0.01, 0);
  ASSERT_EQ(m->m_vectorScale, 100.0);
  EXPECT_EQ(m->GetPointInfoText(CMatrix::Point(1.2, 0.2), 1), "x: 0.2\r\ny: 0.2\r\n\r\n変位x: 0.01\r\n変位y: 0\r\n");
  // The deformed triangle now begins at x = 1, so this click misses it, although it lies inside
  // the undeformed one.
  EXPECT_EQ(m->GetPointInfoText(CMatrix::Point(0.2, 0.2), 1), "x: 0.2\r\ny: 0.2\r\n\r\n変位x: 0\r\n変位y: 0\r\n");
}

TEST(StructureResults, InformationTables) {
  auto m = StructureModel(UnitTriangle());
  const int support = m->AddConstraintBC(1, 1, 0, CMatrix::Point(0, 0));
  const int forced = m->AddConstraintBC(1, 1, 0, CMatrix::Point(0.5, -0.25));
  const int load = m->AddLoadBC(CMatrix::Point(0, -5), "L1");
  m->AddLoadBC(CMatrix::Point(1, 1), "L2");
  EXPECT_EQ(m->GetInfoText(), "") << "nothing selected";

  m->m_loads[0].m_selected = 1;
  EXPECT_EQ(m->GetInfoText(), Format("<荷重境界条件情報>\r\nID\t名前\tX荷重\tY荷重\r\n%d\tL1\t0\t-5\r\n", load));

  // Supports and forced displacements share one table, which comes after those of the nodes and
  // the loads. L2 is not selected and so stays out.
  m->m_constraints[0].m_selected = m->m_constraints[1].m_selected = 1;
  Displace(*m, 2, 0.125, -2);
  m->Node(2).m_selected = 1;
  m->Node(2).m_bcId = load;
  const std::string expected =
      Format("<節点情報>\r\nID\tX座標\tY座標\t境界条件ID\t計算値x\t計算値y\r\n%d\t0\t1\t%d\t0.125\t-2\r\n", m->Node(2).m_id,
             load) +
      Format("<荷重境界条件情報>\r\nID\t名前\tX荷重\tY荷重\r\n%d\tL1\t0\t-5\r\n", load) +
      Format("<拘束境界条件情報>\r\nID\t名前\tX境界値\tY境界値\r\n%d\t\t0\t0\r\n%d\t\t0.5\t-0.25\r\n", support, forced);
  EXPECT_EQ(m->GetInfoText(), expected);
  EXPECT_EQ(m->GetElementInfoText(m->Element(0).m_id, 3), "未実装");
}
