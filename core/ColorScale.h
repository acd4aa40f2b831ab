#pragma once
#include "Matrix.h"

// The five-point colour scale of results: blue at the minimum, then cyan,
// green, yellow, red at the maximum. Colours are 0x00BBGGRR. A value below
// the range is blue, above it red; with maximum = minimum the value at it is
// blue.
int ValueToColor(double value, double maximum, double minimum);

// Maximum and minimum of a value vector, as the legend shows them.
class CColorRange {
 public:
  // The vector must not be empty.
  void SetValues(const CMatrix& values);
  int Color(double value) const { return ValueToColor(value, m_maximum, m_minimum); }
  double Maximum() const { return m_maximum; }
  double Minimum() const { return m_minimum; }

 private:
  CMatrix m_values;
  double m_maximum = 0;
  double m_minimum = 0;
};
