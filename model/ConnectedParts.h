#pragma once
#include <vector>

class CAnalysis;

// The connected parts of a mesh: two elements belong to one part when they
// share a node (directly or through a chain of elements). Found by
// union-find over the element corners, linear in the model. A part joined
// to the rest at a single node counts as joined, although in plane
// elasticity it can turn about that node: such a hinge is left to the solve.
struct CConnectedParts {
  std::vector<int> partOfNode;    // per node index: its part, -1 for a node no element uses
  std::vector<int> firstElement;  // per part: the index of its first element in array order
  std::vector<int> elementCount;  // per part
  int Count() const { return static_cast<int>(firstElement.size()); }
};

// The parts numbered in the order of their first elements.
CConnectedParts FindConnectedParts(const CAnalysis& analysis);
