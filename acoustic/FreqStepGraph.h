#pragma once
#include <string>
#include <vector>

#include "Matrix.h"

class CAnalysis;

// An observation point as the result dialog offers it.
struct CObservationPoint {
  int id = 0;
  std::string name;
  double x = 0, y = 0;
};

// Where the read-out cursor stands: the read-out point, its pixels and the
// two texts (the frequency written at (px, height - 20), the value at
// (0, py)).
struct CReadOut {
  double frequency = 0, value = 0;
  int px = 0, py = 0;
  std::string frequencyText, valueText;
};

// What the frequency-step result dialog computes, without its window: the
// observation points it offers, the curve of one point (pressure or level,
// optionally minus a second point), the mapping of the curve to the pixels
// of the graph area, the read-out point under the slider and the listing
// of the curve. The dialog holds one, sets the members from its controls
// and draws what it returns.
//
// A curve needs at least one row to be drawn. With a single frequency (or all
// values equal) there is no span to scale: the curve is drawn in the middle of
// the width (height), and the read-out point is the first row.
class CFreqStepGraph {
 public:
  // The nodes whose observation flag is set, in node-array order.
  void SetObservationPoints(const CAnalysis& analysis);
  const std::vector<CObservationPoint>& Points() const { return m_points; }
  // "座標値(x , y)" of the point at the index; "" when there is none.
  std::string NodeInfo(int pointIndex) const;

  // The table rows of the point at pointIndex in table order as (frequency,
  // pressure or level); with the difference switch, the k-th row of the point
  // at differenceIndex subtracted from the k-th. Empty when an index names no
  // point (a combo box without a selection).
  void BuildGraphData(int pointIndex, int differenceIndex);
  const CMatrix& GraphData() const { return m_graph; }

  // The scales for a graph area of width x height pixels; false (nothing to
  // draw) without graph data.
  bool Scale(int width, int height);
  int PixelX(double x) const;
  int PixelY(double y) const;

  // The read-out point for the slider position (0 ... 1000); Scale first.
  CReadOut ReadOut(int slider) const;

  // "frequency\tvalue\r\n" per graph row.
  std::string DataListing() const;

  CMatrix m_table;           // copy of the analysis object's frequency-step table
  double m_refPressure = 0;  // p0 of the level display
  int m_levelSwitch = 0;
  int m_differenceSwitch = 0;
  int m_readOutSwitch = 1;
  double m_yScale = 1.0, m_yOffset = 0, m_xOffset = 0, m_xScale = 1.0;

 private:
  double PlottedValue(double p) const;

  std::vector<CObservationPoint> m_points;
  CMatrix m_graph;  // n x 2: frequency, plotted value
  int m_width = 0, m_height = 0;
};
