#pragma once
#include <cmath>

// Whether (px, py) lies in the closed triangle of the three corners
// (x[0], y[0]), (x[1], y[1]), (x[2], y[2]): both barycentric coordinates
// at least 0 and their sum at most 1. A point on an edge or at a corner
// belongs to every triangle that touches it, so a click on a line of the
// mesh finds the field there. The coordinates are compared with a margin
// of kTriangleEdgeTolerance, relative to the triangle's size (they are
// dimensionless), so that rounding in the point or in the corners does not
// push an edge point out of both neighbours. A degenerate triangle contains
// nothing.
inline constexpr double kTriangleEdgeTolerance = 1e-9;

inline bool TriangleContainsPoint(const double x[3], const double y[3], double px, double py) {
  const double D = (y[1] - y[0]) * (x[2] - x[0]) - (x[1] - x[0]) * (y[2] - y[0]);
  if (D == 0 || !std::isfinite(D)) return false;
  const double u = ((y[1] - y[0]) * (px - x[0]) - (py - y[0]) * (x[1] - x[0])) / D;
  const double v = ((y[2] - y[0]) * (px - x[0]) - (x[2] - x[0]) * (py - y[0])) / (-D);
  const double e = kTriangleEdgeTolerance;
  return u >= -e && v >= -e && u + v <= 1 + e;
}
