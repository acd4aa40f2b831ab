#pragma once
#include "BoundaryCondition.h"

// A prescribed velocity potential on outline lines (kind 0): values
// (phi0, 0, 0), flag 1 = 1 marks the potential as prescribed.
class CBCVelocityPotential : public CBoundaryCondition {};

// A prescribed outward normal velocity V on outline lines (kind 1): values
// (V, 0, 0). Positive V is flow leaving the model through the line; a line
// without a condition is a wall.
class CBCVelocity : public CBoundaryCondition {};
