/*
 * Builds the compressed-column pattern of a mesh of three-node elements and finds entries in it.
 * Element node numbers count from 1, rows and columns from 0. FromElements lists the elements at
 * each node, derives its neighbours from them, and expands every node pair into a full block of
 * unknowns.
 */
#include "SparsePattern.h"

#include <algorithm>

CSparsePattern CSparsePattern::FromElements(int nodeCount, int dofsPerNode,
                                            const std::vector<std::array<int, 3>>& elementNodes) {
  // Elements incident to each node, in compressed form.
  std::vector<int> incidentStart(nodeCount + 1, 0);
  // Node n is counted at index n, one past its zero-based place, so the running sum turns the
  // counts into start offsets.
  for (const auto& e : elementNodes)
    for (int n : e) ++incidentStart[n];
  for (int i = 0; i < nodeCount; ++i) incidentStart[i + 1] += incidentStart[i];
  std::vector<int> incident(incidentStart[nodeCount]);
  {
    // Next free slot of each node, kept apart because incidentStart is needed again below.
    std::vector<int> fill(incidentStart.begin(), incidentStart.end() - 1);
    for (int k = 0; k < static_cast<int>(elementNodes.size()); ++k)
      for (int n : elementNodes[k]) incident[fill[n - 1]++] = k;
  }

  // Neighbouring nodes of each node (itself included), sorted.
  std::vector<int> neighbourStart(nodeCount + 1, 0);
  std::vector<int> neighbours;
  neighbours.reserve(static_cast<size_t>(nodeCount) * 7);
  std::vector<int> scratch;
  for (int node = 0; node < nodeCount; ++node) {
    scratch.clear();
    // Gives even a node without elements its diagonal block.
    scratch.push_back(node);
    for (int p = incidentStart[node]; p < incidentStart[node + 1]; ++p)
      for (int n : elementNodes[incident[p]]) scratch.push_back(n - 1);
    std::sort(scratch.begin(), scratch.end());
    scratch.erase(std::unique(scratch.begin(), scratch.end()), scratch.end());
    neighbours.insert(neighbours.end(), scratch.begin(), scratch.end());
    neighbourStart[node + 1] = static_cast<int>(neighbours.size());
  }
  incident = {};

  CSparsePattern p;
  const int d = dofsPerNode;
  p.size = nodeCount * d;
  p.dofsPerNode = d;
  p.colStart.resize(p.size + 1);
  p.colStart[0] = 0;
  for (int node = 0; node < nodeCount; ++node) {
    // All d columns of a node are equally long: 7 neighbours with d = 2 give 14 rows each.
    int count = (neighbourStart[node + 1] - neighbourStart[node]) * d;
    for (int q = 0; q < d; ++q) p.colStart[node * d + q + 1] = p.colStart[node * d + q] + count;
  }
  p.rowIndex.resize(p.colStart[p.size]);
  for (int node = 0; node < nodeCount; ++node)
    for (int q = 0; q < d; ++q) {
      int pos = p.colStart[node * d + q];
      // Sorted neighbours 0 and 2 with d = 2 give rows 0, 1, 4, 5, the ascending order that Find's
      // binary search relies on.
      for (int k = neighbourStart[node]; k < neighbourStart[node + 1]; ++k)
        for (int r = 0; r < d; ++r) p.rowIndex[pos++] = neighbours[k] * d + r;
    }
  return p;
}

// Returns the entry's index in rowIndex, or -1 when the pattern has no such entry.
int CSparsePattern::Find(int r, int c) const {
  auto begin = rowIndex.begin() + colStart[c];
  auto end = rowIndex.begin() + colStart[c + 1];
  auto it = std::lower_bound(begin, end, r);
  return (it != end && *it == r) ? static_cast<int>(it - rowIndex.begin()) : -1;
}
