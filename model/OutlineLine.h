#pragma once
#include "Entity.h"
#include "Matrix.h"

class CDisplaySettings;

// A straight segment of the model outline. The segment that joins the end of
// one contour to the start of the next exists but is invisible.
class COutlineLine : public CEntity {
 public:
  COutlineLine();
  void Serialize(CArchive& ar) override;

  double Length() const;
  CMatrix Midpoint() const;
  // On the segment within 0.001 of its length across it; along it the end
  // points bound the range exactly (no tolerance).
  bool ContainsPoint(const CMatrix& point) const { return ContainsXY(point.At(0), point.At(1)); }
  bool ContainsXY(double x, double y) const;
  // The distance of the point from the straight line through the segment's
  // ends (from the start point when the ends coincide).
  double DistanceAcross(double x, double y) const;
  // A segment in the line colour and width; nothing for an invisible line.
  void Draw(const CDisplaySettings& settings) const;

  int m_bcId = 0;  // attached boundary condition, 0 = none
  CMatrix m_start;
  CMatrix m_end;
};
