/*
 * Finds the element edges on an outline line from the nodes near it. The constructor sorts the
 * nodes into a uniform grid and lists the elements around each node, both as flat arrays with
 * start offsets. EdgesOnLine takes the line's nodes from the grid, gathers the elements around
 * them and keeps those with exactly two confirmed corners; the full scan applies the same corner
 * rule to every element. Queries are const but share the mutable marks and stamp, so one index
 * must not serve two threads at once.
 */
#include "LineEdgeIndex.h"

#include <algorithm>
#include <cmath>

#include "Analysis.h"
#include "Element.h"

namespace {

// Expects exactly two flags set, which both callers check first; KI is then the only side left.
CLineEdge::Side SideOf(bool i, bool j, bool k) {
  if (i && j) return CLineEdge::IJ;
  if (j && k) return CLineEdge::JK;
  return CLineEdge::KI;
}

// Of the corners that the line's own test takes (candidate), those that
// also lie within a hundredth of the element's longest edge of the line.
void ConfirmCornersOnLine(const COutlineLine& line, const CElement& e, bool on[3]) {
  const double longest = std::max({e.EdgeLengthIJ(), e.EdgeLengthJK(), e.EdgeLengthKI()});
  // The negated comparison also drops a corner whose distance is NaN. With a longest edge of 2, a
  // corner may lie up to 0.02 from the line.
  for (int c = 0; c < 3; ++c)
    if (on[c] && !(line.DistanceAcross(e.Node(c)->X(), e.Node(c)->Y()) <= 0.01 * longest)) on[c] = false;
}

}  // namespace

double CLineEdge::Length(const CElement& e) const {
  return side == IJ ? e.EdgeLengthIJ() : side == JK ? e.EdgeLengthJK() : e.EdgeLengthKI();
}

CLineEdgeIndex::CLineEdgeIndex(const CAnalysis& analysis) : m_analysis(analysis) {
  const int n = analysis.NodeCount();
  double xmin = INFINITY, ymin = INFINITY, xmax = -INFINITY, ymax = -INFINITY;
  int finite = 0;
  for (int i = 0; i < n; ++i) {
    double x = analysis.Node(i).X(), y = analysis.Node(i).Y();
    if (!std::isfinite(x) || !std::isfinite(y)) continue;
    ++finite;
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
  }
  if (finite > 0) {
    // About two nodes per cell.
    const double w = xmax - xmin, h = ymax - ymin;
    const double cells = std::max(1.0, finite / 2.0);
    // Chosen so that about `cells` squares cover the nodes' box: 200 nodes in a 20 by 5 box give
    // 100 cells of side 1.
    double size = std::sqrt(w * h / cells);
    // Nodes all on one horizontal or vertical line give a zero area, so the longer extent is
    // divided instead; if all nodes coincide, that is zero too and the size becomes 1.
    if (!(size > 0)) size = std::max(w, h) / cells;
    if (!(size > 0) || !std::isfinite(size)) size = 1.0;
    m_x0 = xmin;
    m_y0 = ymin;
    m_cell = size;
    // The cap ties the grid to the node count when the box is long and thin; CellX and CellY put
    // whatever lies beyond it into the last cell.
    m_nx = static_cast<int>(std::min(w / size + 1.0, 1.0 + 2.0 * cells));
    m_ny = static_cast<int>(std::min(h / size + 1.0, 1.0 + 2.0 * cells));
    m_nx = std::max(m_nx, 1);
    m_ny = std::max(m_ny, 1);
  }
  m_cellStart.assign(static_cast<size_t>(m_nx) * m_ny + 1, 0);
  std::vector<int> cellOf(n, -1);
  for (int i = 0; i < n; ++i) {
    double x = analysis.Node(i).X(), y = analysis.Node(i).Y();
    if (!std::isfinite(x) || !std::isfinite(y)) {
      m_nonFiniteNodes.push_back(i);
      continue;
    }
    cellOf[i] = CellY(y) * m_nx + CellX(x);
    // Counting one slot ahead lets the running sum below turn counts into starts: counts 2, 0, 3
    // become 0, 2, 2, 5.
    ++m_cellStart[cellOf[i] + 1];
  }
  for (size_t c = 1; c < m_cellStart.size(); ++c) m_cellStart[c] += m_cellStart[c - 1];
  m_cellNodes.resize(m_cellStart.back());
  {
    // This copy of the starts advances as the cells fill, leaving m_cellStart intact for the
    // queries.
    std::vector<int> fill(m_cellStart.begin(), m_cellStart.end() - 1);
    for (int i = 0; i < n; ++i)
      if (cellOf[i] >= 0) m_cellNodes[fill[cellOf[i]]++] = i;
  }

  const int m = analysis.ElementCount();
  // Node numbers are 1-based, so number v counts into slot v, already one ahead of node index v -
  // 1. Each must lie in 1..n, as it is used as an index unchecked.
  m_incidentStart.assign(n + 1, 0);
  for (int e = 0; e < m; ++e)
    for (int c = 0; c < 3; ++c) ++m_incidentStart[analysis.Element(e).m_nodeNumbers[c]];
  for (int i = 0; i < n; ++i) m_incidentStart[i + 1] += m_incidentStart[i];
  m_incident.resize(m_incidentStart[n]);
  {
    std::vector<int> fill(m_incidentStart.begin(), m_incidentStart.end() - 1);
    for (int e = 0; e < m; ++e)
      for (int c = 0; c < 3; ++c) m_incident[fill[analysis.Element(e).m_nodeNumbers[c] - 1]++] = e;
  }
  m_nodeMark.assign(n, 0);
  m_cellMark.assign(static_cast<size_t>(m_nx) * m_ny, 0);
}

int CLineEdgeIndex::CellX(double x) const {
  // Clamped as a double before the cast, so a coordinate far outside the grid gives a border cell
  // instead of overflowing int.
  double c = std::floor((x - m_x0) / m_cell);
  return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(m_nx - 1)));
}

int CLineEdgeIndex::CellY(double y) const {
  double c = std::floor((y - m_y0) / m_cell);
  return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(m_ny - 1)));
}

void CLineEdgeIndex::NodesOnLine(const COutlineLine& line, std::vector<int>& out) const {
  out.clear();
  const double xs = line.m_start.At(0), ys = line.m_start.At(1);
  const double xe = line.m_end.At(0), ye = line.m_end.At(1);
  const double L = line.Length();
  auto test = [&](int node) {
    const CNode& p = m_analysis.Node(node);
    if (line.ContainsXY(p.X(), p.Y())) out.push_back(node);
  };
  for (int node : m_nonFiniteNodes) test(node);
  // Such a line cannot be placed on the grid, so every node is tested. The non-finite nodes were
  // already tested above, hence the removal of duplicates.
  if (!std::isfinite(L) || !std::isfinite(xs) || !std::isfinite(ys) || !std::isfinite(xe) ||
      !std::isfinite(ye)) {
    for (int node = 0; node < m_analysis.NodeCount(); ++node) test(node);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return;
  }
  // Every point the test accepts lies within 0.001 L of the segment; the band
  // is widened a little against rounding.
  const double band = 0.001 * L * 1.01 + 1e-300;
  // A new stamp makes all earlier cell marks stale at once, without clearing the array.
  ++m_stamp;
  auto visitCell = [&](int cx, int cy) {
    int c = cy * m_nx + cx;
    // The neighbourhoods of successive steps overlap; the mark keeps a cell's nodes from entering
    // `out` twice.
    if (m_cellMark[c] == m_stamp) return;
    m_cellMark[c] = m_stamp;
    for (int k = m_cellStart[c]; k < m_cellStart[c + 1]; ++k) test(m_cellNodes[k]);
  };
  const int x0 = CellX(std::min(xs, xe) - band), x1 = CellX(std::max(xs, xe) + band);
  const int y0 = CellY(std::min(ys, ye) - band), y1 = CellY(std::max(ys, ye) + band);
  const double boxCells = (static_cast<double>(x1) - x0 + 1) * (static_cast<double>(y1) - y0 + 1);
  // Walk along the segment in steps of half a cell; every point within the
  // band of the segment is then within `ring` cells of a step.
  // Both counts are kept in doubles: for a line far longer than a cell they
  // exceed every integer, and then the box, which the grid bounds, is walked.
  const double steps = std::ceil(L / (0.5 * m_cell));
  // A point of the segment is at most a quarter cell from a step, so the reach is the band plus
  // that quarter: a band of 0.1 cell gives ceil(0.35) = 1.
  const double ringCells = std::ceil((band + 0.25 * m_cell) / m_cell);
  const double walkCells = (steps + 1) * (2.0 * ringCells + 1) * (2.0 * ringCells + 1);
  // Takes whichever way visits fewer cells. A diagonal across 100 by 100 cells needs 283 steps, so
  // 284 * 9 = 2556 visits against 10000 for the box.
  if (!(walkCells < boxCells)) {
    for (int cy = y0; cy <= y1; ++cy)
      for (int cx = x0; cx <= x1; ++cx) visitCell(cx, cy);
  } else {
    // Here the walk is smaller than the box, so both numbers fit.
    const int ring = static_cast<int>(ringCells);
    const long n = static_cast<long>(steps);
    for (long k = 0; k <= n; ++k) {
      const double t = n > 0 ? static_cast<double>(k) / n : 0.0;
      const int cx = CellX(xs + (xe - xs) * t), cy = CellY(ys + (ye - ys) * t);
      for (int dy = -ring; dy <= ring; ++dy)
        for (int dx = -ring; dx <= ring; ++dx) {
          int gx = cx + dx, gy = cy + dy;
          if (gx >= 0 && gx < m_nx && gy >= 0 && gy < m_ny) visitCell(gx, gy);
        }
    }
  }
  std::sort(out.begin(), out.end());
}

void CLineEdgeIndex::EdgesOnLine(int lineIndex, std::vector<CLineEdge>& out) const {
  out.clear();
  std::vector<int> nodes;
  NodesOnLine(m_analysis.Line(lineIndex), nodes);
  if (nodes.empty()) return;
  // Raised here too because NodesOnLine can return before raising it, and node marks left by an
  // earlier line must not count.
  ++m_stamp;
  for (int node : nodes) m_nodeMark[node] = m_stamp;
  std::vector<int> elements;
  for (int node : nodes)
    for (int k = m_incidentStart[node]; k < m_incidentStart[node + 1]; ++k) elements.push_back(m_incident[k]);
  // An element with two nodes on the line was gathered twice; sorting lets unique drop the repeat
  // and gives the promised element order.
  std::sort(elements.begin(), elements.end());
  elements.erase(std::unique(elements.begin(), elements.end()), elements.end());
  for (int e : elements) {
    const CElement& el = m_analysis.Element(e);
    bool on[3];
    for (int c = 0; c < 3; ++c) on[c] = m_nodeMark[el.m_nodeNumbers[c] - 1] == m_stamp;
    ConfirmCornersOnLine(m_analysis.Line(lineIndex), el, on);
    if (on[0] + on[1] + on[2] == 2) out.push_back({e, SideOf(on[0], on[1], on[2])});
  }
}

void CLineEdgeIndex::EdgesOnLineByFullScan(const CAnalysis& analysis, int lineIndex, std::vector<CLineEdge>& out) {
  out.clear();
  const COutlineLine& line = analysis.Line(lineIndex);
  for (int e = 0; e < analysis.ElementCount(); ++e) {
    const CElement& el = analysis.Element(e);
    bool on[3];
    for (int c = 0; c < 3; ++c) on[c] = line.ContainsPoint(el.Node(c)->m_coordinates);
    ConfirmCornersOnLine(line, el, on);
    if (on[0] + on[1] + on[2] == 2) out.push_back({e, SideOf(on[0], on[1], on[2])});
  }
}
