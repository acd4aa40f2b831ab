// How large the deformed shape is drawn, and how far it reaches: a
// displacement of a thousandth of a millimetre and one of a metre both give
// a shape that is seen and stays in the view.
#include <algorithm>
#include <cmath>

#include "AnalysisStructure.h"

namespace {

// x to three significant digits, as the nearest double to that decimal: the
// dialog shows it as typed, and reading the shown text back gives x itself,
// so a dialog confirmed unchanged leaves it automatic.
double ThreeDigits(double x) {
  const int k = static_cast<int>(std::floor(std::log10(x))) - 2;
  if (k >= 0) {
    const double unit = std::pow(10.0, k);
    return std::round(x / unit) * unit;
  }
  const double perUnit = std::pow(10.0, -k);
  return std::round(x * perUnit) / perUnit;
}

}  // namespace

double CAnalysisStructure::AutomaticMagnification() const {
  const CMatrix b = ModelBounds();
  const double size = std::max(b.At(2) - b.At(0), b.At(3) - b.At(1));
  double largest = 0;
  for (const CNode& node : m_nodes) largest = std::max(largest, DisplacementMagnitude(node));
  const double magnification = kDeformedFraction * size / largest;
  if (!(largest > 0 && size > 0 && std::isfinite(magnification) && magnification > 0)) return 0.0;
  return ThreeDigits(magnification);
}

void CAnalysisStructure::ChooseMagnification() {
  if (m_magnificationTyped) return;
  const double automatic = AutomaticMagnification();
  if (automatic > 0) m_vectorScale = automatic;
}

void CAnalysisStructure::SetTypedMagnification(double magnification) {
  m_vectorScale = magnification;
  m_magnificationTyped = true;
}

CMatrix CAnalysisStructure::DrawnBounds(int kind) const {
  CMatrix b = ModelBounds();
  if (kind <= 0 || m_calculated != 1 || LineCount() == 0) return b;
  const double s = m_vectorScale;
  for (const CNode& node : m_nodes) {
    const double x = node.X() + s * node.m_values.At(0), y = node.Y() + s * node.m_values.At(1);
    if (!std::isfinite(x) || !std::isfinite(y)) continue;
    b.At(0) = std::min(b.At(0), x);
    b.At(1) = std::min(b.At(1), y);
    b.At(2) = std::max(b.At(2), x);
    b.At(3) = std::max(b.At(3), y);
  }
  b.At(4) = std::hypot(b.At(2) - b.At(0), b.At(3) - b.At(1));
  return b;
}
