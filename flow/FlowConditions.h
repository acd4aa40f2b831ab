#pragma once
#include "BoundaryCondition.h"

// A prescribed velocity potential on outline lines (kind 0): values
// (phi0, 0, 0), flag 1 = 1 marks the potential as prescribed.
class CBCVelocityPotential : public CBoundaryCondition {
 public:
  // The line marker and the label "   VP=<value>" on every line it acts on.
  void Draw(const CDisplaySettings& settings) override;
};

// A prescribed outward normal velocity V on outline lines (kind 1): values
// (V, 0, 0). Positive V is flow leaving the model through the line; a line
// without a condition is a wall.
class CBCVelocity : public CBoundaryCondition {
 public:
  // The line marker and the label "   V=<value>" on every line it acts on.
  void Draw(const CDisplaySettings& settings) override;
};
