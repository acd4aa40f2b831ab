#pragma once
#include <vector>

#include "SparsePattern.h"

// The order in which the multigrid solver holds the nodes. Its sweeps run
// through the rows in order and read the values of each row's neighbours;
// when coupled nodes lie far apart in the numbering (as in meshes whose
// generator numbered the nodes as it inserted them) nearly every read
// misses the cache, and the set-up and the iterations take twice as long.
// The direct solver orders for itself and needs none of this.

// True when the mean distance between the numbers of two coupled nodes is
// more than a few times the side of a square mesh of as many nodes (a mesh
// numbered row by row has about half the side).
bool NodeOrderIsScattered(const CSparsePattern& pattern);

// Reverse Cuthill-McKee order of the nodes (not of the unknowns): order[k]
// is the node that goes k-th. Each connected part starts from a node at
// the far end of a breadth-first search, neighbours are taken by
// increasing number of neighbours, and the whole order is reversed, so
// that coupled nodes lie about one front of the search apart.
std::vector<int> BandedNodeOrder(const CSparsePattern& pattern);
