#include "ImportedMesh.h"

bool CImportedMesh::NodeNumbersValid() const {
  const int n = static_cast<int>(nodes.size());
  for (const auto& e : elements)
    for (int v : e)
      if (v < 1 || v > n) return false;
  return true;
}
