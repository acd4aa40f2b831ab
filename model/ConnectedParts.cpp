/*
 * Joins the corner nodes of each element into sets, then numbers the sets as a second pass over
 * the elements meets them.
 */
#include "ConnectedParts.h"

#include "Analysis.h"

CConnectedParts FindConnectedParts(const CAnalysis& a) {
  const int n = a.NodeCount(), m = a.ElementCount();
  CDisjointSets sets(n);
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
    // Being a reference, part also stores a new number in partOfRoot, so later elements with the
    // same root find it.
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
