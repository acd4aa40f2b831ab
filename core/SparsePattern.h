#pragma once
#include <array>
#include <vector>

// The nonzero pattern of a global matrix in compressed columns, built from
// the triangles' node numbers: unknown d of node n (0-based) is row and
// column n * dofsPerNode + d, and two unknowns are coupled when their nodes
// share an element. Every diagonal entry is present, also for nodes that no
// element uses. Rows within a column are sorted.
struct CSparsePattern {
  int size = 0;
  int dofsPerNode = 1;        // unknowns of one node: rows d k ... d k + d - 1 belong to node k
  std::vector<int> colStart;  // size + 1 entries
  std::vector<int> rowIndex;  // colStart[size] entries

  // elementNodes holds 1-based node numbers, which must lie in 1..nodeCount.
  static CSparsePattern FromElements(int nodeCount, int dofsPerNode,
                                     const std::vector<std::array<int, 3>>& elementNodes);
  int NonZeros() const { return colStart.empty() ? 0 : colStart[size]; }
  // Position of (r, c) in rowIndex, or -1 when outside the pattern.
  int Find(int r, int c) const;
};
