// The acoustic result values and texts: level, point values, ranges, the
// element, point and information texts, the legend title.
#include <gtest/gtest.h>

#include <cmath>

#include "AcousticFixtures.h"
#include "Format.h"
#include "MeshGenerator.h"
#include "ScriptedInterface.h"

namespace {

// A 2 x 1 rectangle of four triangles with hand-set node pressures.
std::unique_ptr<CAnalysisAcoustic> PressureModel() {
  // The mesh has 3 x 2 = 6 nodes, as many as the table below has entries; a finer mesh would make
  // the loop read past its end.
  auto model = AcousticModel(RectangleMesh(2, 1, 2.0, 1.0));
  // Chosen around the reference pressure 2e-9: 2e-8 gives 20 dB, -2e-6 gives 60 dB by its
  // magnitude, and 1e-9, 0 and 2e-9 itself all give 0.
  const double pressures[] = {2e-8, 1e-9, 3e-7, -2e-6, 0.0, 2e-9};
  for (int i = 0; i < model->NodeCount(); ++i) model->Node(i).m_values.At(0) = pressures[i];
  // No solver runs here, so the flag is set by hand; without it LegendTitle returns an empty text.
  model->m_calculated = 1;
  return model;
}

}  // namespace

TEST(AcousticTexts, SoundPressureLevelIsNeverNegative) {
  // The level is 20 log10(|p| / p0), cut off at 0. Ten times p0 gives 20 whatever the sign; half
  // of p0 would give about -6 and is raised to 0, and so is a pressure of 0, whose logarithm has
  // no finite value.
  const double p0 = 2e-9;
  EXPECT_EQ(SoundPressureLevel(p0, p0), 0.0);
  EXPECT_DOUBLE_EQ(SoundPressureLevel(10 * p0, p0), 20.0);
  EXPECT_DOUBLE_EQ(SoundPressureLevel(-10 * p0, p0), 20.0);
  EXPECT_EQ(SoundPressureLevel(0.5 * p0, p0), 0.0);
  EXPECT_EQ(SoundPressureLevel(0.0, p0), 0.0);
  CAnalysisAcoustic model;
  EXPECT_EQ(model.m_refPressure, 2e-9);
  EXPECT_DOUBLE_EQ(model.SoundPressureLevel(2e-7), 40.0);
}

TEST(AcousticTexts, ElementText) {
  CScriptedInterface ui;
  auto model = PressureModel();
  const CElement& third = model->Element(2);
  // The corner pressures are read through the element's own nodes, so the expected text holds
  // whatever corner order the mesh generator uses.
  double p[3];
  for (int c = 0; c < 3; ++c) p[c] = third.Node(c)->m_values.At(0);
  EXPECT_EQ(model->GetElementInfoText(third.m_id, 1),
            "\r\n<要素計算値>\r\n要素No:3\r\n\r\n音圧値\r\n\r\n" +
                Format("  I:%g\r\n  J:%g\r\n  K:%g\r\n", p[0], p[1], p[2]));
  // The level text has one blank line less after its heading than the pressure text above.
  EXPECT_EQ(model->GetElementInfoText(third.m_id, 2),
            "\r\n<要素計算値>\r\n要素No:3\r\n\r\n音圧ﾚﾍﾞﾙ\r\n" +
                Format("  I:%g\r\n  J:%g\r\n  K:%g\r\n", model->SoundPressureLevel(p[0]),
                       model->SoundPressureLevel(p[1]), model->SoundPressureLevel(p[2])));
  // Kind 0 stops after the element number, and an unknown element id leaves just the heading.
  EXPECT_EQ(model->GetElementInfoText(third.m_id, 0), "\r\n<要素計算値>\r\n要素No:3\r\n\r\n");
  EXPECT_EQ(model->GetElementInfoText(9999, 1), "\r\n<要素計算値>\r\n");
}

TEST(AcousticTexts, PointValuesInterpolateNodeValues) {
  CScriptedInterface ui;
  auto model = PressureModel();
  CElement& e = model->Element(1);
  // At the centroid the three corners weigh 1/3 each, so linear interpolation must give the plain
  // mean of the corner values.
  const double cx = (e.Node(0)->X() + e.Node(1)->X() + e.Node(2)->X()) / 3;
  const double cy = (e.Node(0)->Y() + e.Node(1)->Y() + e.Node(2)->Y()) / 3;
  double p = 0, level = 0;
  for (int c = 0; c < 3; ++c) {
    p += e.Node(c)->m_values.At(0) / 3;
    // Levels are averaged, not recomputed from the mean pressure. For two nodes of 2e-8 and 0 the
    // mean level is 10 dB, while the level of the mean pressure 1e-8 would be about 14 dB.
    level += model->SoundPressureLevel(e.Node(c)->m_values.At(0)) / 3;
  }
  const CMatrix centroid = CMatrix::Point(cx, cy);
  EXPECT_NEAR(e.ElementValueAt(centroid, 1).At(0), p, 1e-20);
  EXPECT_NEAR(e.ElementValueAt(centroid, 2).At(0), level, 1e-12) << "the mean of the node levels";
  EXPECT_EQ(model->GetPointInfoText(centroid, 2), Format("x: %g\r\ny: %g\r\n\r\n音圧ﾚﾍﾞﾙ: %g\r\n", cx, cy,
                                                          e.ElementValueAt(centroid, 2).At(0)));
  EXPECT_EQ(model->GetPointInfoText(centroid, 0), Format("x: %g\r\ny: %g\r\n\r\n", cx, cy));
  // A corner is inside no element.
  EXPECT_EQ(model->GetPointInfoText(CMatrix::Point(1, 1), 1), "x: 1\r\ny: 1\r\n\r\n音圧: 0\r\n");
  // A point outside the 2 x 1 rectangle still gets its full text, with the value 0.
  EXPECT_EQ(model->GetPointInfoText(CMatrix::Point(5, 5), 2), "x: 5\r\ny: 5\r\n\r\n音圧ﾚﾍﾞﾙ: 0\r\n");
}

TEST(AcousticTexts, RangesAndLegendTitle) {
  CScriptedInterface ui;
  auto model = PressureModel();
  // The pressure range keeps the sign, so -2e-6 is the minimum here; in the level range below the
  // same node supplies the maximum, 60 dB.
  model->PrepareResult(1);
  EXPECT_EQ(model->m_resultMax, 3e-7);
  EXPECT_EQ(model->m_resultMin, -2e-6);
  model->PrepareResult(2);
  EXPECT_DOUBLE_EQ(model->m_resultMax, 60.0);
  EXPECT_EQ(model->m_resultMin, 0.0) << "pressures within p0 have level 0";
  // A kind without values must reset the range, or the 60 dB of the call before would remain.
  model->PrepareResult(5);
  EXPECT_EQ(model->m_resultMax, 0.0);

  EXPECT_EQ(model->LegendTitle(1), "PRESSURE-0Hz");
  model->m_frequency = 62.5;
  EXPECT_EQ(model->LegendTitle(2), "SPL-62.5Hz");
  // An unknown kind puts "---" where the quantity stands; the fourth dash is the usual separator
  // before the frequency.
  EXPECT_EQ(model->LegendTitle(7), "----62.5Hz");
  // The title names the frequency of the field shown: a sweep's final one.
  model->m_freqUpper = 800;
  EXPECT_EQ(model->LegendTitle(1), "PRESSURE-62.5Hz") << "a single run ignores the range";
  model->m_analysisType = 2;
  EXPECT_EQ(model->LegendTitle(1), "PRESSURE-62.5Hz") << "a sweep ends at the single frequency when given";
  model->m_frequency = 0;
  EXPECT_EQ(model->LegendTitle(2), "SPL-800Hz") << "else at the upper frequency";
  model->m_calculated = 0;
  EXPECT_EQ(model->LegendTitle(1), "");
}

TEST(AcousticTexts, InformationTables) {
  CScriptedInterface ui;
  auto model = ThreeConditionDuct();
  const std::string shared = model->NodeElementLineTables();
  EXPECT_EQ(model->GetInfoText(), shared) << "nothing selected";
  // The added conditions land at index 1 of their lists, behind the ones the duct already has.
  model->AddPressureBC(1, 0, 0, CMatrix::Point(7, 0));
  model->AddAdmittanceBC(CMatrix::Point(0.5, 0), 40, 0, 0, 0);
  model->SetSelection(4, 1);
  // One of the two pressure conditions is deselected again to show that the table lists selected
  // conditions and not the whole list.
  model->m_pressureBCs[0].m_selected = 0;
  const auto& pipe = model->m_admittanceBCs[0];
  const auto& value = model->m_admittanceBCs[1];
  // The condition tables follow the shared tables in the order admittance, pressure, displacement.
  // The diameter column is filled for both admittances, although the second one is given by value.
  EXPECT_EQ(model->GetInfoText(),
            shared + "<音響ｱﾄﾞﾐﾀﾝｽ境界条件情報>\r\nID\t名前\t音響ｱﾄﾞﾐﾀﾝｽ\t管直径\r\n" +
                Format("%d\t\t0\t150\r\n%d\t\t0.5\t40\r\n", pipe.m_id, value.m_id) +
                "<圧力境界条件情報>\r\nID\t名前\t境界値\r\n" + Format("%d\t\t7\r\n", model->m_pressureBCs[1].m_id) +
                "<粒子変位境界条件情報>\r\nID\t名前\t境界値\r\n" +
                Format("%d\t\t0.01\r\n", model->m_displacementBCs[0].m_id));
}
