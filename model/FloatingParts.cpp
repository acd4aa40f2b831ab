// Parts of the mesh that nothing holds in place. Each connected part needs
// its own prescribed values: without them its unknowns are fixed only up to
// a constant (one unknown per node) or a rigid motion (plane displacements),
// the system is singular, and an iterative solver may still "converge" to
// any of its solutions. Found before anything is assembled.
#include <algorithm>
#include <cmath>
#include <limits>

#include "Analysis.h"
#include "ConnectedParts.h"
#include "Format.h"
#include "Messages.h"
#include "UserInterface.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// What the held unknowns of one part hold of its motion as a whole.
struct CPartHold {
  bool x = false, y = false;            // some first (second) unknown held
  double yLoOfX = kInf, yHiOfX = -kInf;  // the heights of the nodes held in x
  double xLoOfY = kInf, xHiOfY = -kInf;  // the places of the nodes held in y
  double lo[2] = {kInf, kInf}, hi[2] = {-kInf, -kInf};  // the part's bounding box

  void AddNode(const CNode& node, bool heldX, bool heldY) {
    const double px = node.X(), py = node.Y();
    lo[0] = std::min(lo[0], px), hi[0] = std::max(hi[0], px);
    lo[1] = std::min(lo[1], py), hi[1] = std::max(hi[1], py);
    if (heldX) x = true, yLoOfX = std::min(yLoOfX, py), yHiOfX = std::max(yHiOfX, py);
    if (heldY) y = true, xLoOfY = std::min(xLoOfY, px), xHiOfY = std::max(xHiOfY, px);
  }

  // A plane rigid motion (a, b) + theta (-y, x) vanishes at every held
  // unknown only as zero when both directions are held somewhere and the
  // turn is stopped: two nodes held in x at different heights, or two held
  // in y at different places. Held only at nodes of one height in x and of
  // one place in y, the part can still turn about that point. Nodes closer
  // than a 1e-10th of the part's size count as one point.
  bool HoldsRigidMotion() const {
    if (!x || !y) return false;
    const double size = std::hypot(hi[0] - lo[0], hi[1] - lo[1]);
    const double apart = 1e-10 * size;
    return yHiOfX - yLoOfX > apart || xHiOfY - xLoOfY > apart;
  }
};

}  // namespace

std::string CAnalysis::FloatingPartMessage(const std::vector<int>& held, PartHold rule, const char* remedy) const {
  const int d = DofsPerNode();
  const CConnectedParts parts = FindConnectedParts(*this);
  std::vector<CPartHold> holds(parts.Count());
  for (int i = 0; i < NodeCount(); ++i) {
    const bool heldX = held[i * d] != 0, heldY = d > 1 && held[i * d + 1] != 0;
    const int part = parts.partOfNode[i];
    if (part < 0) {
      // A node of no element has no equation of its own: only its values hold it.
      if (!heldX || (d > 1 && !heldY)) return Format(msg::kNodeOfNoElement, Node(i).m_id);
      continue;
    }
    holds[part].AddNode(Node(i), heldX, heldY);
  }
  for (int p = 0; p < parts.Count(); ++p) {
    const bool fixed = rule == PartHold::Rigid ? holds[p].HoldsRigidMotion() : holds[p].x;
    if (!fixed)
      return Format(msg::kFloatingPart, Element(parts.firstElement[p]).m_id, parts.elementCount[p], remedy);
  }
  return "";
}

bool CAnalysis::RefuseFloatingParts(const std::vector<int>& held, PartHold rule, const char* remedy) {
  const std::string refusal = FloatingPartMessage(held, rule, remedy);
  if (refusal.empty()) return false;
  // As a singular system: the results stay, but no longer count as calculated.
  m_calculated = 0;
  ShowMessage(refusal);
  return true;
}
