#pragma once
#include "BoundaryCondition.h"

// A named force of the structural mode (kind 1): values (Fx, Fy, 0). On a
// node it is the force on that node; on an outline line it is the total
// force on the whole line, shared among the line's nodes in proportion to
// the lengths of the element edges on it. The name is the user's label and
// may be empty.
class CBCLoad : public CBoundaryCondition {
 public:
  // A wire-headed arrow of the force ending at the middle of each of its
  // lines (with the line marker) and at each of its nodes (with the point
  // marker), and the label "   F=(Fx,Fy)" at both.
  void Draw(const CDisplaySettings& settings) override;
};
