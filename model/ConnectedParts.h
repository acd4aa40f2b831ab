#pragma once
#include <numeric>
#include <utility>
#include <vector>

class CAnalysis;

// The connected parts of a mesh: two elements belong to one part when they
// share a node (directly or through a chain of elements). Found by
// union-find over the element corners, linear in the model. A part joined
// to the rest at a single node counts as joined, although in plane
// elasticity it can turn about that node (RigidPieces.h looks for that).
struct CConnectedParts {
  std::vector<int> partOfNode;    // per node index: its part, -1 for a node no element uses
  std::vector<int> firstElement;  // per part: the index of its first element in array order
  std::vector<int> elementCount;  // per part
  int Count() const { return static_cast<int>(firstElement.size()); }
};

// Disjoint sets of 0 .. n - 1: union by size with path halving, nearly
// constant time per operation.
class CDisjointSets {
 public:
  explicit CDisjointSets(int n) : m_parent(n), m_size(n, 1) { std::iota(m_parent.begin(), m_parent.end(), 0); }
  int Root(int i) {
    while (m_parent[i] != i) i = m_parent[i] = m_parent[m_parent[i]];
    return i;
  }
  // False when they were one set already.
  bool Join(int a, int b) {
    a = Root(a);
    b = Root(b);
    if (a == b) return false;
    if (m_size[a] < m_size[b]) std::swap(a, b);
    m_parent[b] = a;
    m_size[a] += m_size[b];
    return true;
  }

 private:
  std::vector<int> m_parent, m_size;
};

// The parts numbered in the order of their first elements.
CConnectedParts FindConnectedParts(const CAnalysis& analysis);
