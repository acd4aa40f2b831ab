// What the heat mode shows after a calculation: the temperature range (the
// only display kind, 1), the point information and the information tables.
#include "AnalysisHeat.h"
#include "ColorScale.h"
#include "ConditionLists.h"
#include "Format.h"

// Takes the range from component 0 of the node results, where the solver's value for a node is
// stored. For another kind or a model without nodes the previous m_resultMax and m_resultMin stay
// as they are.
void CAnalysisHeat::PrepareResult(int kind) {
  if (kind != 1 || NodeCount() == 0) return;
  CMatrix temperatures(NodeCount());
  for (int i = 0; i < NodeCount(); ++i) temperatures.At(i) = Node(i).m_values.At(0);
  CColorRange range;
  range.SetValues(temperatures);
  m_resultMax = range.Maximum();
  m_resultMin = range.Minimum();
}

std::string CAnalysisHeat::GetPointInfoText(const CMatrix& point, int kind) {
  std::string text = Format("x: %g\r\ny: %g\r\n\r\n", point.At(0), point.At(1));
  if (kind != 1) return text;
  double temperature = 0.0;
  // The first element in array order that contains the point supplies the value, so a point on a
  // shared edge is answered by the earlier element. Outside the mesh the initial 0 is printed.
  for (int i = 0; i < ElementCount(); ++i)
    if (Element(i).ContainsPoint(point)) {
      temperature = Element(i).ElementValueAt(point, 1).At(0);
      break;
    }
  return text + Format("温度: %g\r\n", temperature);
}

std::string CAnalysisHeat::GetInfoText() {
  using condition_lists::Table, condition_lists::TwoValueRow, condition_lists::ValueRow;
  return NodeElementLineTables() +
         Table(m_convectionBCs, "<外気温度境界条件情報>\r\n", "ID\t名前\t外気温度\t熱伝達率\r\n", TwoValueRow) +
         Table(m_heatFluxBCs, "<熱流速境界条件情報>\r\n", "ID\t名前\t境界値\r\n", ValueRow) +
         Table(m_temperatureBCs, "<温度境界条件情報>\r\n", "ID\t名前\t境界値\r\n", ValueRow);
}
