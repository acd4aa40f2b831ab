// What the structural mode shows after a calculation: value ranges of the
// display kinds, the point information and the information tables.
//   kind 1 displacement magnitude (per node); per element: 2 sigma x,
//   3 sigma y, 4 tau xy, 5 maximum and 6 minimum principal stress,
//   7 von Mises stress (StressComponent(kind - 2)).
#include "AnalysisStructure.h"
#include "ColorScale.h"
#include "ConditionLists.h"
#include "Format.h"

void CAnalysisStructure::PrepareResult(int kind) {
  CMatrix values;
  if (kind == 1) {
    values.Resize(NodeCount());
    for (int i = 0; i < NodeCount(); ++i) values.At(i) = DisplacementMagnitude(Node(i));
  } else {
    values.Resize(ElementCount());
    for (int i = 0; i < ElementCount(); ++i) values.At(i) = StructuralElement(i).StressComponent(kind - 2);
  }
  if (values.Count() == 0) return;  // nothing to range over
  CColorRange range;
  range.SetValues(values);
  m_resultMax = range.Maximum();
  m_resultMin = range.Minimum();
}

std::string CAnalysisStructure::GetPointInfoText(const CMatrix& point, int kind) {
  const double s = m_vectorScale;
  CMatrix d(3);
  double value = 0.0;
  for (int i = 0; i < ElementCount(); ++i) {
    CElementStructure& e = StructuralElement(i);
    if (!e.ContainsInDeformedShape(point, s)) continue;
    // The shape functions are taken at the clicked point itself, in the
    // deformed picture; the difference is of the order of the displacement.
    d = e.ElementValueAt(point, kind);
    if (kind > 1) value = e.StressComponent(kind - 2);
    break;
  }
  // The undeformed position of the clicked material point.
  std::string text = Format("x: %g\r\ny: %g\r\n\r\n", point.At(0) - d.At(0) * s, point.At(1) - d.At(1) * s);
  if (kind == 1)
    text += Format("変位x: %g\r\n変位y: %g\r\n", d.At(0), d.At(1));
  else if (kind >= 2)
    text += Format("値: %g\r\n", value);
  return text;
}

std::string CAnalysisStructure::GetElementInfoText(int, int) { return "未実装"; }

std::string CAnalysisStructure::GetInfoText() {
  return NodeElementLineTables() +
         condition_lists::Table(m_loads, "<荷重境界条件情報>\r\n", "ID\t名前\tX荷重\tY荷重\r\n",
                                condition_lists::TwoValueRow) +
         condition_lists::Table(m_constraints, "<拘束境界条件情報>\r\n", "ID\t名前\tX境界値\tY境界値\r\n",
                                condition_lists::TwoValueRow);
}
