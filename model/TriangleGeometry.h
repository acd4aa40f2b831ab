#pragma once

// Whether (px, py) lies strictly inside the triangle of the three corners
// (x[0], y[0]), (x[1], y[1]), (x[2], y[2]): both barycentric coordinates
// above 0 and their sum below 1, so a point on an edge or at a corner is
// outside. A degenerate triangle contains nothing (the coordinates are not
// finite).
inline bool TriangleContainsPoint(const double x[3], const double y[3], double px, double py) {
  const double D = (y[1] - y[0]) * (x[2] - x[0]) - (x[1] - x[0]) * (y[2] - y[0]);
  const double u = ((y[1] - y[0]) * (px - x[0]) - (py - y[0]) * (x[1] - x[0])) / D;
  const double v = ((y[2] - y[0]) * (px - x[0]) - (x[2] - x[0]) * (py - y[0])) / (-D);
  return u > 0 && v > 0 && u + v < 1;
}
