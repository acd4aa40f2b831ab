/*
 * Turns the frequency-step table into the curve of one observation point and maps it to pixels.
 * SetObservationPoints fills the list that the indices refer to, BuildGraphData extracts the curve
 * from m_table, Scale derives the scales and offsets from it, and only then do PixelX, PixelY and
 * ReadOut give meaningful results. A new curve or a new area size needs Scale again.
 */
#include "FreqStepGraph.h"

#include <cmath>

#include "Analysis.h"
#include "AnalysisAcoustic.h"
#include "Format.h"

namespace {

// Truncation toward zero into the pixel range; far-off values stay far off
// instead of wrapping around.
int Trunc(double v) {
  // Written as a negation so that NaN ends here too, since converting it to int is undefined. With
  // the limits at 1e9 the difference of two results, at most 2e9, still fits an int in PixelX and
  // PixelY.
  if (!(v > -1e9)) return -1000000000;
  if (!(v < 1e9)) return 1000000000;
  return static_cast<int>(v);
}

// The node id of a table row, or 0 (no node) when the entry is no id.
int RowId(const CMatrix& table, int row) {
  const double id = table.At(row, 0);
  // The range test comes before the cast and also fails for NaN.
  return id >= 1 && id < 2147483647.0 ? static_cast<int>(id) : 0;
}

}  // namespace

void CFreqStepGraph::SetObservationPoints(const CAnalysis& analysis) {
  m_points.clear();
  for (int i = 0; i < analysis.NodeCount(); ++i) {
    const CNode& node = analysis.Node(i);
    if (node.m_observation != 0) m_points.push_back({node.m_id, node.m_name, node.X(), node.Y()});
  }
}

std::string CFreqStepGraph::NodeInfo(int pointIndex) const {
  if (pointIndex < 0 || pointIndex >= static_cast<int>(m_points.size())) return "";
  return Format("座標値(%g , %g)", m_points[pointIndex].x, m_points[pointIndex].y);
}

double CFreqStepGraph::PlottedValue(double p) const {
  return m_levelSwitch ? SoundPressureLevel(p, m_refPressure) : p;
}

void CFreqStepGraph::BuildGraphData(int pointIndex, int differenceIndex) {
  // Emptied first, so every early return below leaves no curve instead of the previous one.
  m_graph.Free();
  const int count = static_cast<int>(m_points.size());
  if (pointIndex < 0 || pointIndex >= count) return;
  // The second index matters only with the difference switch on; otherwise it may be -1.
  if (m_differenceSwitch && (differenceIndex < 0 || differenceIndex >= count)) return;
  if (m_table.Cols() != 3) return;
  const int id1 = m_points[pointIndex].id;
  int n = 0;
  for (int r = 0; r < m_table.Rows(); ++r) n += RowId(m_table, r) == id1;
  if (n == 0) return;
  m_graph.Resize(n, 2);
  int g = 0;
  for (int r = 0; r < m_table.Rows(); ++r)
    if (RowId(m_table, r) == id1) {
      m_graph.At(g, 0) = m_table.At(r, 1);
      m_graph.At(g, 1) = PlottedValue(m_table.At(r, 2));
      ++g;
    }
  if (!m_differenceSwitch) return;
  const int id2 = m_points[differenceIndex].id;
  // Rows are paired by position, not by frequency. This works because the table holds one row per
  // observation point at each frequency, in the same frequency order. With the level switch on,
  // each pressure is converted first, so the result is a difference of levels.
  g = 0;
  for (int r = 0; r < m_table.Rows() && g < n; ++r)
    if (RowId(m_table, r) == id2) {
      m_graph.At(g, 1) = m_graph.At(g, 1) - PlottedValue(m_table.At(r, 2));
      ++g;
    }
}

bool CFreqStepGraph::Scale(int width, int height) {
  m_width = width;
  m_height = height;
  const int n = m_graph.Rows();
  if (n == 0) return false;
  double ymin = m_graph.At(0, 1), ymax = ymin;
  for (int r = 1; r < n; ++r) {
    // fmin and fmax pass over NaN, so one unusable value does not spoil the range.
    ymin = std::fmin(ymin, m_graph.At(r, 1));
    ymax = std::fmax(ymax, m_graph.At(r, 1));
  }
  const double H = height, W = width;
  // The curve fills 70 % of the height with 15 % free above and below. Height 200 and values 0 to
  // 10 give scale 14 and offset -30, so 0 is drawn at pixel 170 and 10 at pixel 30.
  m_yScale = H / (ymax - ymin) * 0.7;
  m_yOffset = m_yScale * ymin - H * 0.15;
  if (!std::isfinite(m_yScale) || !std::isfinite(m_yOffset)) {
    m_yScale = 0;  // no span: the middle of the height
    m_yOffset = height / 2 - height;
  }
  const double x0 = m_graph.At(0, 0), x1 = m_graph.At(n - 1, 0);
  // The curve fills 90 % of the width, centred. Width 400 and frequencies 100 to 500 give scale
  // 0.9 and offset 70, so the ends lie at pixels 20 and 380. The first and last rows are taken as
  // the ends, so the rows must be in frequency order.
  m_xScale = W / (x1 - x0) * 0.9;
  m_xOffset = m_xScale * (x0 + (x1 - x0) * 0.5) - (width / 2);
  if (!std::isfinite(m_xScale) || !std::isfinite(m_xOffset)) {
    m_xScale = 0;  // no span: the middle of the width
    m_xOffset = -(width / 2);
  }
  return true;
}

int CFreqStepGraph::PixelX(double x) const { return Trunc(x * m_xScale) - Trunc(m_xOffset); }

int CFreqStepGraph::PixelY(double y) const { return Trunc(m_yOffset) - Trunc(y * m_yScale) + m_height; }

CReadOut CFreqStepGraph::ReadOut(int slider) const {
  CReadOut out;
  const int n = m_graph.Rows();
  const int u = Trunc((slider * m_width) * 0.001);
  // A scale of 0 is how Scale marks a curve without span; dividing by it below would be
  // meaningless.
  if (m_xScale == 0) {
    if (n > 0) {
      out.frequency = m_graph.At(0, 0);
      out.value = m_graph.At(0, 1);
    }
  } else {
    out.frequency = (u + m_xOffset) / m_xScale;
    // Takes the first row strictly above the frequency under the slider. With width 400 and rows
    // at 100, 200, ... 500, slider 550 is pixel 220, about 322, so the row at 400 is read. With no
    // row above, the slider's own frequency stays and the value is 0.
    for (int r = 0; r < n; ++r)
      if (m_graph.At(r, 0) > out.frequency) {
        out.frequency = m_graph.At(r, 0);
        out.value = m_graph.At(r, 1);
        break;
      }
  }
  out.px = PixelX(out.frequency);
  out.py = PixelY(out.value);
  out.frequencyText = Format("%g", out.frequency);
  out.valueText = Format("%g", out.value);
  return out;
}

std::string CFreqStepGraph::DataListing() const {
  std::string text;
  // %g keeps six significant digits, so 1234567 is listed as 1.23457e+06.
  for (int r = 0; r < m_graph.Rows(); ++r) text += Format("%g\t%g\r\n", m_graph.At(r, 0), m_graph.At(r, 1));
  return text;
}
