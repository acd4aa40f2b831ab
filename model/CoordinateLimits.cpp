/*
 * Words the refusal of a point whose coordinates cannot be used and, for projects, throws it as an
 * exception whose text reaches the user through CVELKDoc::LoadProjectBytes.
 */
#include "CoordinateLimits.h"

#include "Format.h"
#include "Matrix.h"

std::string CoordinateRefusal(const char* entityFormat, int number, double x, double y) {
  return "ファイルを読み込めません。\r\n" + Format(entityFormat, number) +
         Format("の座標値(%g , %g)が数値でないか、扱える範囲(±%g)を超えています。", x, y, kCoordinateLimit);
}

void RefuseUnusablePoint(const char* entityFormat, int id, const CMatrix& point) {
  const double x = point.At(0), y = point.At(1);
  if (!UsableCoordinates(x, y)) throw CRefusedCoordinate(CoordinateRefusal(entityFormat, id, x, y));
}
