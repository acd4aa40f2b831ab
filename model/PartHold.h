#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

#include "Node.h"

inline constexpr double kNoExtent = std::numeric_limits<double>::infinity();

// What the held unknowns of one part hold of its motion as a whole.
struct CPartHold {
  bool x = false, y = false;            // some first (second) unknown held
  double yLoOfX = kNoExtent, yHiOfX = -kNoExtent;  // the heights of the nodes held in x
  double xLoOfY = kNoExtent, xHiOfY = -kNoExtent;  // the places of the nodes held in y
  double lo[2] = {kNoExtent, kNoExtent}, hi[2] = {-kNoExtent, -kNoExtent};  // the part's bounding box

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

