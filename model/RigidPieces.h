#pragma once
#include <vector>

class CAnalysis;

// A piece of a plate that its supports leave free to move: the index of its
// first element and its element count; none when firstElement is -1.
struct CFreePiece {
  int firstElement = -1;
  int elementCount = 0;
};

// In plane elasticity on linear triangles, elements that share an edge move
// as one rigid body, and so do two bodies that share two nodes at different
// places; bodies that share a single node are pinned there and can turn
// about it. The first piece, in element order, that the held displacements
// (two per node, held where non-zero), directly or through its pins to
// other pieces, leave free to move. None when every piece is held, and none
// when more than a hundred pieces hang on pins alone: too many to decide
// here, the solve then judges the system.
CFreePiece FirstFreeRigidPiece(const CAnalysis& analysis, const std::vector<int>& held);
