#include "SolverChoice.h"

#include <limits>

int AmgFasterFrom(int dofsPerNode) {
  // Measured with bench/velk-bench-flow, -heat and -structure and on Gmsh
  // meshes (see bench/README.md). One unknown per node: on the generated
  // squares AMG's solve took 0.7 to 0.9 times the direct one's from 1M to
  // 4M nodes, but on a Gmsh mesh of 1.2M nodes 1.8 times and of 4.7M
  // nodes 1.2 times. From 3M unknowns on the direct factor takes gigabytes
  // (3.4 GB at 4.7M nodes) where AMG needs less than half the memory and
  // at most a fifth more time; so AMG from there. Two unknowns per node:
  // AMG took twice the direct time at 2M unknowns, and the direct factor
  // outgrows the memory before AMG catches up, so memory decides.
  return dofsPerNode > 1 ? std::numeric_limits<int>::max() : 3000000;
}

bool AmgFasterThanDirect(int unknowns, int dofsPerNode) { return unknowns >= AmgFasterFrom(dofsPerNode); }

bool FactorFits(double factorBytes, double availableBytes) {
  // A fifth more for CHOLMOD's other work and for what the heap cannot give
  // back in one piece.
  return factorBytes * 1.2 <= availableBytes;
}
