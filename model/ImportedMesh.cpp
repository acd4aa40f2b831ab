/*
 * Collects the points and elements of an import, turning away coordinates that fail the shared
 * check and testing the elements' node numbers against the node list.
 */
#include "ImportedMesh.h"

#include "CoordinateLimits.h"

bool CImportedMesh::NodeNumbersValid() const {
  // Compares with the nodes stored so far, so call it after the last node is read: with 4 nodes, 4
  // passes while 0 and 5 fail.
  const int n = static_cast<int>(nodes.size());
  for (const auto& e : elements)
    for (int v : e)
      if (v < 1 || v > n) return false;
  return true;
}

bool CImportedMesh::AddNode(int number, double x, double y) {
  if (!UsableCoordinates(x, y)) {
    // A refused point is not stored, so the list keeps its size.
    refusal = CoordinateRefusal(kNodeNumberEntity, number, x, y);
    return false;
  }
  nodes.push_back({x, y});
  return true;
}

bool CImportedMesh::AddOutlinePoint(int number, double x, double y) {
  if (!UsableCoordinates(x, y)) {
    refusal = CoordinateRefusal(kOutlinePointEntity, number, x, y);
    return false;
  }
  outline.push_back({x, y});
  return true;
}

ImportStatus ImportStatusOf(FileOutcome outcome) {
  if (outcome == FileOutcome::Ok) return ImportStatus::Ok;
  if (outcome == FileOutcome::Missing || outcome == FileOutcome::CannotOpen) return ImportStatus::CannotOpen;
  return ImportStatus::FileFailed;
}
