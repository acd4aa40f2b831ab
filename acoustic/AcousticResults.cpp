// What the acoustic mode shows after a calculation: the level, the value
// ranges of the display kinds, the legend title and the information texts.
//   kind 1 sound pressure, kind 2 sound pressure level (dB), per node.
#include <cmath>

#include "AnalysisAcoustic.h"
#include "ColorScale.h"
#include "ConditionLists.h"
#include "Format.h"

// Squaring drops the sign of p, and 10 log10 of the squared ratio equals 20 log10(|p| / p0). With
// p = 2 and p0 = 0.02 the ratio is 10000, giving 40 dB. A pressure at or below the reference gives
// 0, so there are no negative levels and no logarithm of 0.
double SoundPressureLevel(double p, double p0) {
  const double a = p * p, b = p0 * p0;
  return a > b ? 10 * std::log10(a / b) : 0.0;
}

// The leading :: reaches the free function; without it the name would find this one-argument
// member.
double CAnalysisAcoustic::SoundPressureLevel(double p) const { return ::SoundPressureLevel(p, m_refPressure); }

double CAnalysisAcoustic::NodeDisplayValue(int i, int kind) const {
  const double p = Node(i).m_values.At(0);
  if (kind == 1) return p;
  if (kind == 2) return SoundPressureLevel(p);
  return 0.0;
}

// The range covers the displayed quantity, levels for kind 2, so it must be prepared again after
// the kind, the pressures or the reference pressure changes. Without nodes the old limits stay.
void CAnalysisAcoustic::PrepareResult(int kind) {
  if (NodeCount() == 0) return;  // nothing to range over
  CMatrix values(NodeCount());
  for (int i = 0; i < NodeCount(); ++i) values.At(i) = NodeDisplayValue(i, kind);
  CColorRange range;
  range.SetValues(values);
  m_resultMax = range.Maximum();
  m_resultMin = range.Minimum();
}

std::string CAnalysisAcoustic::LegendTitle(int kind) const {
  if (m_calculated == 0) return "";
  const char* title = kind == 1 ? "PRESSURE" : kind == 2 ? "SPL" : "---";
  return title + Format("-%gHz", FieldFrequency());
}

// In a step analysis 0 means that no final frequency was set: a range of 100 to 1000 Hz then gives
// 1000. A single run takes 0 literally.
double CAnalysisAcoustic::FieldFrequency() const {
  if (m_analysisType == 2 && m_frequency == 0.0) return m_freqUpper;
  return m_frequency;
}

std::string CAnalysisAcoustic::FrequencyTableText() const {
  std::string text;
  if (m_freqResults.Cols() != 3) return text;
  for (int r = 0; r < m_freqResults.Rows(); ++r) {
    const double id = m_freqResults.At(r, 0);
    // Converting a double outside the range of int is undefined, so such an id, or a NaN, which
    // fails the comparison, prints as 0.
    text += Format("%d\t%g\t%g\n", std::fabs(id) < 2147483647.0 ? static_cast<int>(id) : 0, m_freqResults.At(r, 1),
                   m_freqResults.At(r, 2));
  }
  return text;
}

std::string CAnalysisAcoustic::GetPointInfoText(const CMatrix& point, int kind) {
  const CMatrix at = CMatrix::Point(point.At(0), point.At(1));
  double v = 0;
  // On an edge shared by elements the first one in list order supplies the value; outside the mesh
  // v stays 0.
  for (int i = 0; i < ElementCount(); ++i)
    if (Element(i).ContainsPoint(at)) {
      v = Element(i).ElementValueAt(at, kind).At(0);
      break;
    }
  std::string text = Format("x: %g\r\ny: %g\r\n\r\n", at.At(0), at.At(1));
  if (kind == 1) text += Format("音圧: %g\r\n", v);
  if (kind == 2) text += Format("音圧ﾚﾍﾞﾙ: %g\r\n", v);
  return text;
}

std::string CAnalysisAcoustic::GetElementInfoText(int elementId, int kind) {
  std::string text = "\r\n<要素計算値>\r\n";
  for (int i = 0; i < ElementCount(); ++i) {
    const CElement& e = Element(i);
    if (e.m_id != elementId) continue;
    // The search goes by id, but the number shown is the position in the list counted from 1.
    text += Format("要素No:%d\r\n\r\n", i + 1);
    double p[3];
    for (int c = 0; c < 3; ++c) p[c] = e.Node(c)->m_values.At(0);
    if (kind == 1 || kind == 2) {
      text += kind == 1 ? "音圧値\r\n\r\n" : "音圧ﾚﾍﾞﾙ\r\n";
      const char* rows[3] = {"  I:%g\r\n", "  J:%g\r\n", "  K:%g\r\n"};
      for (int c = 0; c < 3; ++c) text += Format(rows[c], kind == 1 ? p[c] : SoundPressureLevel(p[c]));
    }
    break;
  }
  return text;
}

std::string CAnalysisAcoustic::GetInfoText() {
  using condition_lists::Table, condition_lists::ValueRow;
  // For a pipe condition the value column shows what the dialog held, not the admittance computed
  // from the diameter.
  auto admittanceRow = [](const CBCAdmittance& bc) {
    return Format("%d\t%s\t%g\t%g\r\n", bc.m_id, bc.m_name.c_str(), bc.m_values.At(0), bc.m_pipeDiameter);
  };
  return NodeElementLineTables() +
         Table(m_admittanceBCs, "<音響ｱﾄﾞﾐﾀﾝｽ境界条件情報>\r\n", "ID\t名前\t音響ｱﾄﾞﾐﾀﾝｽ\t管直径\r\n",
               admittanceRow) +
         Table(m_pressureBCs, "<圧力境界条件情報>\r\n", "ID\t名前\t境界値\r\n", ValueRow) +
         Table(m_displacementBCs, "<粒子変位境界条件情報>\r\n", "ID\t名前\t境界値\r\n", ValueRow);
}
