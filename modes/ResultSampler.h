#pragma once
#include <string>
#include <vector>

#include "VtuWriter.h"

class CAnalysis;

// The results of a calculated model where an engineer asks for them: at a
// point, along a line, over elements and across outline lines. Node results
// are interpolated linearly inside the element that holds the point (what
// the linear triangles carry); element results are the element's own value.
// Names and units are those of the VTK export (ResultGrid); a vector is two
// fields, "NAME x" and "NAME y".
class CResultSampler {
 public:
  struct CField {
    std::string name, unit;
    bool onNodes = true;
    int array = 0;      // index in the grid's point or cell data
    int component = 0;  // of the array's components
  };

  // The model must be calculated and must not change while this is used.
  explicit CResultSampler(CAnalysis& analysis);

  const std::vector<CField>& Fields() const { return m_fields; }
  // The element (index) that holds the point, edges and corners included
  // (the first in element order where two touch); -1 outside the model.
  int ElementAt(double x, double y) const;
  // Every field's value at the point of the element.
  std::vector<double> ValuesAt(int element, double x, double y) const;
  // One field's value of an element (a node field: the mean of its corners).
  double ElementValue(int element, int field) const;
  double ElementArea(int element) const;
  const CVtkGrid& Grid() const { return m_grid; }

 private:
  double Corner(int element, int corner, int axis) const;

  CVtkGrid m_grid;
  std::vector<CField> m_fields;
  // Elements by the cells of a uniform grid over the model.
  double m_x0 = 0, m_y0 = 0, m_cell = 1;
  int m_nx = 1, m_ny = 1;
  std::vector<int> m_cellStart, m_cellElements;
};

// Values along the segment from (x0, y0) to (x1, y1), at `samples` points
// evenly apart, ends included: distance, x, y, then every field (NaN where
// the point lies outside the model).
struct CLineSamples {
  std::vector<std::string> columns;  // "distance", "x", "y", then the fields
  std::vector<std::vector<double>> rows;
};
CLineSamples SampleLine(const CResultSampler& sampler, double x0, double y0, double x1, double y1, int samples);

// A field over elements: the area, the integral and mean, and where the
// smallest and largest element values are (element ids, 1-based).
struct CElementIntegral {
  std::string name, unit;
  double area = 0, integral = 0, mean = 0, minimum = 0, maximum = 0;
  int minimumElement = 0, maximumElement = 0;
};
std::vector<CElementIntegral> IntegrateElements(const CResultSampler& sampler, const std::vector<int>& elements);
