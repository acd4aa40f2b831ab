#pragma once
#include <cmath>
#include <string>

#include "Archive.h"

class CMatrix;

// Coordinates the geometry can work with: finite, and small enough that
// lengths, areas and the boundary index's cell numbers of any two of them
// neither overflow nor lose the model to rounding. A file that holds another
// is refused when it is read, naming the point.
inline constexpr double kCoordinateLimit = 1e15;

inline bool UsableCoordinate(double v) { return std::isfinite(v) && std::fabs(v) <= kCoordinateLimit; }
inline bool UsableCoordinates(double x, double y) { return UsableCoordinate(x) && UsableCoordinate(y); }

// The kinds of point a refusal names: by position in an imported file, or
// by id in a project.
inline constexpr const char* kNodeNumberEntity = "%d番目の節点";
inline constexpr const char* kOutlinePointEntity = "%d番目の輪郭点";
inline constexpr const char* kNodeIdEntity = "節点(ID:%d)";
inline constexpr const char* kLineIdEntity = "外形ﾗｲﾝ(ID:%d)";

// "ファイルを読み込めません。..." naming the point and its coordinates.
std::string CoordinateRefusal(const char* entityFormat, int number, double x, double y);

// A project holds a point the model cannot use: loading stops with the
// message naming it (what() is that message).
class CRefusedCoordinate : public CArchiveException {
 public:
  using CArchiveException::CArchiveException;
};

// Throws CRefusedCoordinate for a loaded point (x, y) that is not usable.
void RefuseUnusablePoint(const char* entityFormat, int id, const CMatrix& point);
