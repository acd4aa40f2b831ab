#include "SolverChoice.h"

int AmgFasterFrom(int dofsPerNode) {
  // Measured with bench/velk-bench-flow, -heat and -structure (see
  // bench/README.md): the whole solve of the two ways crosses here.
  return dofsPerNode > 1 ? 4000000 : 2000000;
}

bool AmgFasterThanDirect(int unknowns, int dofsPerNode) { return unknowns >= AmgFasterFrom(dofsPerNode); }

bool FactorFits(double factorBytes, double availableBytes) {
  // A fifth more for CHOLMOD's other work and for what the heap cannot give
  // back in one piece.
  return factorBytes * 1.2 <= availableBytes;
}
