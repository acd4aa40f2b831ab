#include "ConnectedParts.h"

#include <numeric>

#include "Analysis.h"

namespace {

// Union by size with path halving: nearly constant time per operation.
class CNodeSets {
 public:
  explicit CNodeSets(int n) : m_parent(n), m_size(n, 1) { std::iota(m_parent.begin(), m_parent.end(), 0); }
  int Root(int i) {
    while (m_parent[i] != i) i = m_parent[i] = m_parent[m_parent[i]];
    return i;
  }
  void Join(int a, int b) {
    a = Root(a);
    b = Root(b);
    if (a == b) return;
    if (m_size[a] < m_size[b]) std::swap(a, b);
    m_parent[b] = a;
    m_size[a] += m_size[b];
  }

 private:
  std::vector<int> m_parent, m_size;
};

}  // namespace

CConnectedParts FindConnectedParts(const CAnalysis& a) {
  const int n = a.NodeCount(), m = a.ElementCount();
  CNodeSets sets(n);
  for (int i = 0; i < m; ++i) {
    const int* corners = a.Element(i).m_nodeNumbers;
    sets.Join(corners[0] - 1, corners[1] - 1);
    sets.Join(corners[0] - 1, corners[2] - 1);
  }
  CConnectedParts parts;
  std::vector<int> partOfRoot(n, -1);
  parts.partOfNode.assign(n, -1);
  for (int i = 0; i < m; ++i) {
    const int* corners = a.Element(i).m_nodeNumbers;
    int& part = partOfRoot[sets.Root(corners[0] - 1)];
    if (part < 0) {
      part = parts.Count();
      parts.firstElement.push_back(i);
      parts.elementCount.push_back(0);
    }
    ++parts.elementCount[part];
    for (int c = 0; c < 3; ++c) parts.partOfNode[corners[c] - 1] = part;
  }
  return parts;
}
