// What the flow mode shows after a calculation: value ranges of the display
// kinds, the point information and the information tables.
//   kind 1 velocity potential (per node), 2 dynamic pressure, 3 speed,
//   4 speed with velocity arrows (per element).
#include "AnalysisFlow.h"
#include "ColorScale.h"
#include "ConditionLists.h"
#include "Format.h"

void CAnalysisFlow::PrepareResult(int kind) {
  CMatrix values;
  if (kind == 1) {
    values.Resize(NodeCount());
    for (int i = 0; i < NodeCount(); ++i) values.At(i) = Node(i).m_values.At(0);
  } else {
    values.Resize(ElementCount());
    // Index 0 of the element's flow result is the dynamic pressure and 3 the speed. Kinds 3 and 4
    // therefore get the same range.
    const int index = kind == 2 ? 0 : 3;
    for (int i = 0; i < ElementCount(); ++i) values.At(i) = Element(i).FlowResult(index);
  }
  // The previous minimum and maximum stay in place.
  if (values.Count() == 0) return;  // nothing to range over
  CColorRange range;
  range.SetValues(values);
  m_resultMax = range.Maximum();
  m_resultMin = range.Minimum();
}

double CAnalysisFlow::ComputeVectorScale() {
  if (ElementCount() == 0) return 1.0;
  double longest = 0.0, fastest = 0.0;
  for (int i = 0; i < ElementCount(); ++i) {
    CElement& e = Element(i);
    const double L = e.EdgeLengthIJ();
    if (L > longest) longest = L;
    const double S = e.FlowResult(3);
    if (S > fastest) fastest = S;
  }
  // Scales the fastest arrow to the longest first edge: with a longest edge of 0.5 and a greatest
  // speed of 2 the factor is 0.25. Without flow, 1.0 avoids a division by zero.
  return fastest != 0.0 ? longest / fastest : 1.0;
}

std::string CAnalysisFlow::GetPointInfoText(const CMatrix& point, int kind) {
  CMatrix v(3);
  for (int i = 0; i < ElementCount(); ++i)
    if (Element(i).ContainsPoint(point)) {
      // The first element that contains the point wins, which settles points on a shared edge. For
      // a point outside the mesh v keeps its initial values and the text is still built.
      v = Element(i).ElementValueAt(point, kind);
      break;
    }
  std::string text = Format("x: %g\r\ny: %g\r\n\r\n", point.At(0), point.At(1));
  switch (kind) {
    case 1:
      text += Format("速度ﾎﾟﾃﾝｼｬﾙ:\r\n\t%g\r\n", v.At(0));
      break;
    case 2:
      text += Format("動圧: %g\r\n", v.At(0));
      break;
    case 3:
    case 4:
      // For the velocity kinds v holds x, y and then the speed, but the speed is shown first.
      text += Format(" 速度: %g\r\n", v.At(2));
      text += Format("x方向: %g\r\n", v.At(0));
      text += Format("y方向: %g\r\n", v.At(1));
      break;
    default:
      break;
  }
  return text;
}

std::string CAnalysisFlow::GetInfoText() {
  using condition_lists::Table, condition_lists::ValueRow;
  // The velocity table precedes the potential table here, the reverse of the order used for
  // drawing and storing.
  return NodeElementLineTables() + Table(m_velocityBCs, "<流速境界条件情報>\r\n", "ID\t名前\t境界値\r\n", ValueRow) +
         Table(m_potentialBCs, "<速度ﾎﾟﾃﾝｼｬﾙ境界条件情報>\r\n", "ID\t名前\t境界値\r\n", ValueRow);
}
