#include "SolverChoice.h"

#include <limits>

int AmgFasterFrom(int dofsPerNode) {
  // Measured with bench/velk-bench-flow, -heat and -structure (see
  // bench/README.md). One unknown per node: at 2M the direct solve was a
  // tenth faster, at 4M AMG took half its time. Two unknowns per node: AMG
  // took twice the direct time at 2M unknowns, and the direct factor
  // outgrows the memory before AMG catches up, so memory decides.
  return dofsPerNode > 1 ? std::numeric_limits<int>::max() : 3000000;
}

bool AmgFasterThanDirect(int unknowns, int dofsPerNode) { return unknowns >= AmgFasterFrom(dofsPerNode); }

bool FactorFits(double factorBytes, double availableBytes) {
  // A fifth more for CHOLMOD's other work and for what the heap cannot give
  // back in one piece.
  return factorBytes * 1.2 <= availableBytes;
}
