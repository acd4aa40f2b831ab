#pragma once
#include <string>

// The colour bar of a result: 1001 bands from the maximum (red, top) down to
// the minimum (blue), six labels a fifth of the range apart, the title above.
// Drawn in its own units (x to the right, y up, bar hanging below the title)
// into the current draw context; the view places it.
class CLegend {
 public:
  CLegend(double maximum, double minimum) : m_maximum(maximum), m_minimum(minimum) {}
  void DrawLegend(const std::string& title) const;

  static constexpr int kBands = 1001;
  // The value of band i (0 at the top).
  double BandValue(int i) const { return m_maximum - (m_maximum - m_minimum) * i * 0.001; }

 private:
  double m_maximum;
  double m_minimum;
};
