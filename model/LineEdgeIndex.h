#pragma once
#include <vector>

class CAnalysis;
class CElement;
class COutlineLine;

// An element edge lying on an outline line: the element has exactly two of
// its corners on the line, and the edge is the one between them. A corner is
// on the line when the line's own test (COutlineLine::ContainsPoint, within a
// thousandth of the line's length across it) takes it and it lies within a
// hundredth of the element's longest edge of the line: on a mesh finer than
// a thousandth of a long line the first test alone would also take the next
// row of nodes inside the model.
struct CLineEdge {
  enum Side { IJ, JK, KI };
  int element;  // index in the element array
  Side side;
  // Local corners (0 = I, 1 = J, 2 = K) of the edge: (I, J), (J, K), (I, K).
  int first() const { return side == IJ ? 0 : side == JK ? 1 : 0; }
  int second() const { return side == IJ ? 1 : side == JK ? 2 : 2; }
  // EdgeLengthIJ, EdgeLengthJK or EdgeLengthKI of the element.
  double Length(const CElement& e) const;
};

// Finds, for each outline line, the elements that have an edge on it, in
// element array order: exactly what testing every element against the line
// gives, without testing every element. Nodes are kept in a uniform grid;
// a line visits only the cells within its tolerance band, and the elements
// around the nodes found on it. Built once per calculation; the model must not
// change while it is used.
class CLineEdgeIndex {
 public:
  explicit CLineEdgeIndex(const CAnalysis& analysis);

  // The edges on outline line `line`, in element order.
  void EdgesOnLine(int line, std::vector<CLineEdge>& out) const;
  // The same by testing every element: the reference for tests.
  static void EdgesOnLineByFullScan(const CAnalysis& analysis, int line, std::vector<CLineEdge>& out);

 private:
  void NodesOnLine(const COutlineLine& line, std::vector<int>& out) const;
  int CellX(double x) const;
  int CellY(double y) const;

  const CAnalysis& m_analysis;  // borrowed; outlives the index
  // Grid of node indices.
  double m_x0 = 0, m_y0 = 0, m_cell = 1;
  int m_nx = 1, m_ny = 1;
  std::vector<int> m_cellStart;  // m_nx * m_ny + 1
  std::vector<int> m_cellNodes;
  std::vector<int> m_nonFiniteNodes;  // nodes outside every cell
  // Elements around each node.
  std::vector<int> m_incidentStart;
  std::vector<int> m_incident;
  // Scratch marks, one per node and per cell (mutable: EdgesOnLine is const).
  mutable std::vector<int> m_nodeMark;
  mutable std::vector<int> m_cellMark;
  mutable int m_stamp = 0;
};
