/*
 * Stores a straight outline segment and answers questions about its length, its midpoint and the
 * position of a point relative to it. Lengths and distances use x and y alone, while the midpoint
 * averages all three coordinates.
 */
#include "OutlineLine.h"

#include <cmath>

#include "Archive.h"
#include "CoordinateLimits.h"
#include "VectorArchive.h"

COutlineLine::COutlineLine() : m_start(3), m_end(3) {}

void COutlineLine::Serialize(CArchive& ar) {
  CEntity::Serialize(ar);
  if (ar.IsStoring())
    ar << m_bcId;
  else
    ar >> m_bcId;
  SerializePoint(ar, m_start);
  SerializePoint(ar, m_end);
  if (ar.IsLoading()) {
    RefuseUnusablePoint(kLineIdEntity, m_id, m_start);
    RefuseUnusablePoint(kLineIdEntity, m_id, m_end);
  }
}

double COutlineLine::Length() const {
  const double dx = m_start.At(0) - m_end.At(0), dy = m_start.At(1) - m_end.At(1);
  return std::sqrt(dx * dx + dy * dy);
}

CMatrix COutlineLine::Midpoint() const {
  CMatrix m(3);
  for (int i = 0; i < 3; ++i) m.At(i) = (m_start.At(i) + m_end.At(i)) / 2.0;
  return m;
}

static bool Between(double v, double a, double b) { return a <= b ? (a <= v && v <= b) : (b <= v && v <= a); }

bool COutlineLine::ContainsXY(double x, double y) const {
  const double xs = m_start.At(0), ys = m_start.At(1);
  const double xe = m_end.At(0), ye = m_end.At(1);
  const double L = Length();
  if (xs != xe) {
    const double t = (ys - ye) / (xs - xe);
    // r is the vertical gap to the line of slope t, and dividing by sqrt(t * t + 1) makes it
    // perpendicular. From (0, 0) to (10, 10), the point (5, 5.01) has r = -0.01, about 0.0005 of
    // the length, and is accepted.
    const double r = (ys - xs * t) + (x * t - y);
    return std::sqrt(r * r / (t * t + 1)) / L < 0.001 && Between(x, xs, xe) && Between(y, ys, ye);
  }
  return xs - 0.001 * L < x && x < xs + 0.001 * L && Between(y, ys, ye);
}

double COutlineLine::DistanceAcross(double x, double y) const {
  const double xs = m_start.At(0), ys = m_start.At(1);
  const double dx = m_end.At(0) - xs, dy = m_end.At(1) - ys;
  const double L = Length();
  if (!(L > 0)) return std::hypot(x - xs, y - ys);
  // The cross product over the length gives the distance to the endless line: from (0, 0) to (4,
  // 0), the point (9, 3) gives 12 / 4 = 3.
  return std::fabs(dx * (y - ys) - dy * (x - xs)) / L;
}
