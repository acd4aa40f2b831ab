/*
 * Stretches a value range over four colour ramps of 255 steps each, and finds that range from a
 * vector.
 */
#include "ColorScale.h"

#include <cmath>

namespace {
int Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
}  // namespace

int ValueToColor(double value, double maximum, double minimum) {
  const double x = (value - minimum) / (maximum - minimum) * 1020;
  // 0 / 0, from a value equal to both ends, is NaN and must not reach the casts.
  if (std::isnan(x) || x < 0) return Rgb(0, 0, 255);
  if (x <= 255) return Rgb(0, static_cast<int>(x), 255);
  if (x <= 510) return Rgb(0, 255, 510 - static_cast<int>(x));
  if (x <= 765) return Rgb(static_cast<int>(x - 510), 255, 0);
  if (x <= 1020) return Rgb(255, 1020 - static_cast<int>(x), 0);
  return Rgb(255, 0, 0);
}

void CColorRange::SetValues(const CMatrix& values) {
  m_values = values;
  m_maximum = m_minimum = values.At(0);
  for (int i = 0; i < values.Count(); ++i) {
    const double e = values.At(i);
    // Negated so that a NaN maximum gives way to the next element.
    if (!(m_maximum >= e)) m_maximum = e;
    if (m_minimum > e) m_minimum = e;
  }
}
