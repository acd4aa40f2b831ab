/*
 * Marks the visible entities of a category that a region test accepts and counts them. Node
 * positions are tested first into a table, which the element and condition passes then read, while
 * lines test their own two end points. Category 10 runs all four passes in turn.
 */
#include "RectangleSelection.h"

#include <vector>

#include "Analysis.h"
#include "BoundaryCondition.h"

namespace {

bool Takes(int category, int kind) { return category == kind || category == 10; }

}  // namespace

int SelectInRegion(CAnalysis& a, int category, const RegionTest& inside, SelectionChange change) {
  // Must precede the marking, or it would clear the new marks as well.
  if (change == SelectionChange::Replace) a.SetSelection(category, 0);
  const int value = change == SelectionChange::Remove ? 0 : 1;
  int count = 0;
  // Counts an entity even if its selection state was already the wanted one.
  auto mark = [&](CEntity& e) {
    if (!e.m_visible) return;
    e.m_selected = value;
    ++count;
  };
  // Each node is tested once; elements and conditions look their nodes up.
  const int nodes = a.NodeCount();
  std::vector<char> nodeInside(static_cast<size_t>(nodes), 0);
  for (int i = 0; i < nodes; ++i) {
    const CNode& n = a.Node(i);
    nodeInside[i] = inside(n.X(), n.Y(), n.m_coordinates.At(2));
  }
  if (Takes(category, 1))
    for (int i = 0; i < nodes; ++i)
      if (nodeInside[i]) mark(a.Node(i));
  if (Takes(category, 2) && nodes > 0) {
    // Elements hold node pointers, and the distance from the first node gives the index into
    // nodeInside. This relies on the nodes lying in one contiguous array.
    const CNode* first = &a.Node(0);
    for (int i = 0; i < a.ElementCount(); ++i) {
      CElement& e = a.Element(i);
      if (nodeInside[e.Node(0) - first] && nodeInside[e.Node(1) - first] && nodeInside[e.Node(2) - first]) mark(e);
    }
  }
  auto lineInside = [&](const COutlineLine& l) {
    return inside(l.m_start.At(0), l.m_start.At(1), l.m_start.At(2)) && inside(l.m_end.At(0), l.m_end.At(1), l.m_end.At(2));
  };
  if (Takes(category, 3))
    for (int i = 0; i < a.LineCount(); ++i)
      if (lineInside(a.Line(i))) mark(a.Line(i));
  if (Takes(category, 4)) {
    // Gathered without duplicates before marking, so a condition carried by three lines inside
    // counts once.
    std::vector<CBoundaryCondition*> conditions;
    auto consider = [&](int bcId) {
      if (bcId == 0) return;
      CBoundaryCondition* bc = a.FindBC(bcId);
      if (!bc) return;
      for (CBoundaryCondition* c : conditions)
        if (c == bc) return;
      conditions.push_back(bc);
    };
    for (int i = 0; i < a.LineCount(); ++i)
      if (a.Line(i).m_bcId && a.Line(i).m_visible && lineInside(a.Line(i))) consider(a.Line(i).m_bcId);
    for (int i = 0; i < nodes; ++i)
      if (nodeInside[i] && a.Node(i).m_visible) consider(a.Node(i).m_bcId);
    for (CBoundaryCondition* bc : conditions) mark(*bc);
  }
  return count;
}
