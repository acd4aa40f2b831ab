/*
 * Turns the exported grid of a model into values at points, along lines and over elements. The
 * constructor copies the grid, lists its arrays as scalar fields and sorts the triangles into a
 * uniform cell index. ElementAt uses that index to find the triangle holding a point, and ValuesAt
 * interpolates in the triangle found. SampleLine chains these two, while IntegrateElements works
 * from element areas and element values alone. Fields are addressed by their position in m_fields
 * throughout.
 */
#include "ResultSampler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Analysis.h"
#include "VtkExport.h"

CResultSampler::CResultSampler(CAnalysis& analysis) : m_grid(ResultGrid(analysis)) {
  const char* axes[] = {" x", " y"};
  // Node fields are listed before element fields, and a field number passed to ElementValue is the
  // position in this list.
  for (int onNodes = 1; onNodes >= 0; --onNodes) {
    const auto& arrays = onNodes ? m_grid.pointData : m_grid.cellData;
    for (int a = 0; a < static_cast<int>(arrays.size()); ++a) {
      const CVtkArray& array = arrays[a];
      // At most two components become fields, so the z of a 3-vector is dropped; a scalar keeps
      // its plain name without an axis suffix.
      for (int c = 0; c < std::min(array.components, 2); ++c)
        m_fields.push_back({array.components == 1 ? array.name : array.name + axes[c], array.unit, onNodes != 0, a, c});
    }
  }
  // A grid of about two elements a cell, each element in every cell its box
  // touches.
  const int elements = static_cast<int>(m_grid.connectivity.size() / 3);
  // Without triangles m_cellElements stays empty, which ElementAt tests first.
  if (elements == 0) return;
  double x1 = -std::numeric_limits<double>::infinity(), y1 = x1;
  m_x0 = m_y0 = std::numeric_limits<double>::infinity();
  for (std::size_t p = 0; p < m_grid.points.size(); p += 3) {
    m_x0 = std::min(m_x0, m_grid.points[p]);
    m_y0 = std::min(m_y0, m_grid.points[p + 1]);
    x1 = std::max(x1, m_grid.points[p]);
    y1 = std::max(y1, m_grid.points[p + 1]);
  }
  const double w = std::max(x1 - m_x0, 1e-300), h = std::max(y1 - m_y0, 1e-300);
  // For example, a 4 by 2 model with 16 elements gives sqrt(8 / 8) = 1, then 5 by 3 cells.
  m_cell = std::sqrt(w * h / std::max(1, elements / 2));
  m_nx = std::clamp(static_cast<int>(w / m_cell) + 1, 1, 4096);
  m_ny = std::clamp(static_cast<int>(h / m_cell) + 1, 1, 4096);
  // The size is taken again from the whole cell counts, the larger ratio so that the cells cover
  // the box both ways: max(4/5, 2/3) = 0.8 in that example. The tiny enlargement keeps x = 4 in
  // column 4; at exactly 0.8 it would fall in column 5, which ElementAt rejects.
  m_cell = std::max(w / m_nx, h / m_ny) * (1 + 1e-9);
  // Gives the inclusive cell range of the element's bounding box. It may take in cells the
  // triangle itself misses, which costs only an extra test in ElementAt.
  auto cellsOf = [&](int e, int& cx0, int& cx1, int& cy0, int& cy1) {
    double bx0 = Corner(e, 0, 0), bx1 = bx0, by0 = Corner(e, 0, 1), by1 = by0;
    for (int k = 1; k < 3; ++k) {
      bx0 = std::min(bx0, Corner(e, k, 0));
      bx1 = std::max(bx1, Corner(e, k, 0));
      by0 = std::min(by0, Corner(e, k, 1));
      by1 = std::max(by1, Corner(e, k, 1));
    }
    cx0 = std::clamp(static_cast<int>((bx0 - m_x0) / m_cell), 0, m_nx - 1);
    cx1 = std::clamp(static_cast<int>((bx1 - m_x0) / m_cell), 0, m_nx - 1);
    cy0 = std::clamp(static_cast<int>((by0 - m_y0) / m_cell), 0, m_ny - 1);
    cy1 = std::clamp(static_cast<int>((by1 - m_y0) / m_cell), 0, m_ny - 1);
  };
  // One entry more than there are cells, so that the elements of cell c lie from m_cellStart[c] up
  // to, but not including, m_cellStart[c + 1].
  m_cellStart.assign(static_cast<std::size_t>(m_nx) * m_ny + 1, 0);
  // The first pass counts the entries of each cell and the second stores them. Both must visit the
  // same cells, or the stored entries would overrun their ranges.
  for (int pass = 0; pass < 2; ++pass) {
    // In the second pass these are the write positions, a copy so that m_cellStart itself stays at
    // the beginning of each range.
    std::vector<int> fill(m_cellStart.begin(), m_cellStart.end() - 1);
    for (int e = 0; e < elements; ++e) {
      int cx0, cx1, cy0, cy1;
      cellsOf(e, cx0, cx1, cy0, cy1);
      for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx) {
          const std::size_t cell = static_cast<std::size_t>(cy) * m_nx + cx;
          if (pass == 0) ++m_cellStart[cell + 1];
          else m_cellElements[fill[cell]++] = e;
        }
    }
    if (pass == 0) {
      // Counts become starts: 2, 0 and 3 elements were counted as {0, 2, 0, 3} and turn into {0,
      // 2, 2, 5}.
      for (std::size_t c = 1; c < m_cellStart.size(); ++c) m_cellStart[c] += m_cellStart[c - 1];
      m_cellElements.resize(m_cellStart.back());
    }
  }
}

double CResultSampler::Corner(int element, int corner, int axis) const {
  return m_grid.points[3 * static_cast<std::size_t>(m_grid.connectivity[3 * static_cast<std::size_t>(element) + corner]) + axis];
}

double CResultSampler::ElementArea(int e) const {
  // Half the cross product of two edges; the absolute value makes the order of the corners
  // irrelevant.
  return 0.5 * std::fabs((Corner(e, 1, 0) - Corner(e, 0, 0)) * (Corner(e, 2, 1) - Corner(e, 0, 1)) -
                         (Corner(e, 2, 0) - Corner(e, 0, 0)) * (Corner(e, 1, 1) - Corner(e, 0, 1)));
}

int CResultSampler::ElementAt(double x, double y) const {
  if (m_cellElements.empty()) return -1;
  // Rounding down instead of toward zero matters left of or below the model: -0.3 becomes -1 and
  // is rejected, where a plain cast would give cell 0.
  const int cx = static_cast<int>(std::floor((x - m_x0) / m_cell)), cy = static_cast<int>(std::floor((y - m_y0) / m_cell));
  if (cx < 0 || cy < 0 || cx >= m_nx || cy >= m_ny) return -1;
  const std::size_t cell = static_cast<std::size_t>(cy) * m_nx + cx;
  int found = -1;
  for (int k = m_cellStart[cell]; k < m_cellStart[cell + 1]; ++k) {
    const int e = m_cellElements[k];
    // The lowest element index wins, which settles points on a shared edge the same way every
    // time.
    if (found >= 0 && e > found) continue;
    // Barycentric coordinates, with a tolerance of rounding relative to the
    // element, so that a point on an edge or a corner is in it.
    const double ax = Corner(e, 0, 0), ay = Corner(e, 0, 1);
    const double bx = Corner(e, 1, 0) - ax, by = Corner(e, 1, 1) - ay, qx = Corner(e, 2, 0) - ax, qy = Corner(e, 2, 1) - ay;
    const double det = bx * qy - qx * by;
    // A triangle of zero area has no barycentric coordinates and is passed over.
    if (det == 0) continue;
    // u and v are the weights of corners 1 and 2. For corners (0,0), (2,0), (0,2) and the point
    // (0.5, 1), det is 4, u is 0.25 and v is 0.5.
    const double u = ((x - ax) * qy - qx * (y - ay)) / det, v = (bx * (y - ay) - (x - ax) * by) / det;
    constexpr double kTolerance = 1e-12;
    if (u >= -kTolerance && v >= -kTolerance && u + v <= 1 + kTolerance) found = e;
  }
  return found;
}

std::vector<double> CResultSampler::ValuesAt(int e, double x, double y) const {
  // A negative element, as ElementAt returns outside the model, yields NaN for every field.
  std::vector<double> values(m_fields.size(), std::numeric_limits<double>::quiet_NaN());
  if (e < 0) return values;
  const double ax = Corner(e, 0, 0), ay = Corner(e, 0, 1);
  const double bx = Corner(e, 1, 0) - ax, by = Corner(e, 1, 1) - ay, qx = Corner(e, 2, 0) - ax, qy = Corner(e, 2, 1) - ay;
  const double det = bx * qy - qx * by;
  // Nothing here checks that the point is inside or that det is nonzero; an element from ElementAt
  // for the same point meets both. Elsewhere in the plane the node fields are extrapolated.
  const double u = ((x - ax) * qy - qx * (y - ay)) / det, v = (bx * (y - ay) - (x - ax) * by) / det;
  // The weights add up to 1: with u = 0.25 and v = 0.5, corner values 4, 8 and 12 give 1 + 2 + 6 =
  // 9.
  const double weight[3] = {1 - u - v, u, v};
  for (std::size_t f = 0; f < m_fields.size(); ++f) {
    const CField& field = m_fields[f];
    if (field.onNodes) {
      const CVtkArray& a = m_grid.pointData[field.array];
      double sum = 0;
      for (int k = 0; k < 3; ++k)
        sum += weight[k] * a.values[static_cast<std::size_t>(m_grid.connectivity[3 * static_cast<std::size_t>(e) + k]) *
                                        a.components + field.component];
      values[f] = sum;
    } else {
      values[f] = ElementValue(e, static_cast<int>(f));
    }
  }
  return values;
}

double CResultSampler::ElementValue(int e, int f) const {
  const CField& field = m_fields[f];
  if (!field.onNodes) {
    const CVtkArray& a = m_grid.cellData[field.array];
    return a.values[static_cast<std::size_t>(e) * a.components + field.component];
  }
  const CVtkArray& a = m_grid.pointData[field.array];
  double sum = 0;
  for (int k = 0; k < 3; ++k)
    sum += a.values[static_cast<std::size_t>(m_grid.connectivity[3 * static_cast<std::size_t>(e) + k]) * a.components +
                    field.component];
  // For a linear field the mean of the corners is also the value at the centroid.
  return sum / 3;
}

CLineSamples SampleLine(const CResultSampler& sampler, double x0, double y0, double x1, double y1, int samples) {
  CLineSamples line;
  line.columns = {"distance", "x", "y"};
  for (const auto& f : sampler.Fields()) line.columns.push_back(f.name);
  const double length = std::hypot(x1 - x0, y1 - y0);
  for (int s = 0; s < samples; ++s) {
    // A single sample sits at the start point, avoiding a division by zero; five samples take t =
    // 0, 0.25, 0.5, 0.75 and 1.
    const double t = samples > 1 ? static_cast<double>(s) / (samples - 1) : 0.0;
    const double x = x0 + t * (x1 - x0), y = y0 + t * (y1 - y0);
    std::vector<double> row = {t * length, x, y};
    // Points outside the model still get a row, filled with NaN, so the spacing of the rows is
    // kept.
    const std::vector<double> values = sampler.ValuesAt(sampler.ElementAt(x, y), x, y);
    row.insert(row.end(), values.begin(), values.end());
    line.rows.push_back(std::move(row));
  }
  return line;
}

std::vector<CElementIntegral> IntegrateElements(const CResultSampler& sampler, const std::vector<int>& elements) {
  std::vector<CElementIntegral> out;
  for (int f = 0; f < static_cast<int>(sampler.Fields().size()); ++f) {
    CElementIntegral r{sampler.Fields()[f].name, sampler.Fields()[f].unit};
    // The extremes start from the first element's value, not from the zero defaults, which would
    // be wrong for fields entirely above or below zero.
    bool first = true;
    for (int e : elements) {
      const double area = sampler.ElementArea(e), value = sampler.ElementValue(e, f);
      r.area += area;
      r.integral += area * value;  // exact for both: a node field is linear in the element
      // The comparison is strict, so among equal values the element listed first is reported. For
      // a node field this compares corner means, not single node values.
      if (first || value < r.minimum) r.minimum = value, r.minimumElement = e + 1;
      if (first || value > r.maximum) r.maximum = value, r.maximumElement = e + 1;
      first = false;
    }
    // The mean is weighted by area: areas 2 and 1 with values 3 and 6 give 12 / 3 = 4. An empty
    // list gives 0.
    r.mean = r.area > 0 ? r.integral / r.area : 0;
    out.push_back(r);
  }
  return out;
}
