#pragma once
#include "BoundaryCondition.h"

// A support or a forced displacement of the structural mode (kind 0) on the
// outline lines and nodes that carry its id. Values (ux, uy, 0); flag 1 (X)
// and flag 2 (Y) are 1 where that displacement is prescribed. A support
// holds its prescribed directions at 0 (values (0, 0, 0)); a forced
// displacement prescribes both directions with (ux, uy). The name is empty.
class CBCConstraint : public CBoundaryCondition {
 public:
  // Shown, listed and edited as a forced displacement: both directions
  // prescribed and a value other than 0. A forced displacement of (0, 0) is
  // a support fixed in both directions, which the solution treats alike.
  bool IsForcedDisplacement() const {
    return m_flag1 == 1 && m_flag2 == 1 && (m_values.At(0) != 0.0 || m_values.At(1) != 0.0);
  }
  // On each of its lines the line marker and, at the middle, the support
  // glyph (a pyramid on two cubes, solid where the direction is held) or
  // the label "   X=(ux,uy)" and a solid-headed arrow of the displacement;
  // on each of its nodes the same glyph, a forced displacement with the
  // point marker.
  void Draw(const CDisplaySettings& settings) override;
};
