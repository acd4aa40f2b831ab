#pragma once
#include <cstdint>
#include <vector>

class CMatrix;

// A 4 x 4 transformation in OpenGL's column-major order, with the matrix
// builders of the view: the same numbers the GL and GLU calls would make, so
// that the camera, un-projection and pick culling are computed without a
// context.
struct CMat4 {
  double m[16];

  static CMat4 Identity();
  static CMat4 Translation(double x, double y, double z);
  static CMat4 Scaling(double x, double y, double z);
  static CMat4 Rotation(double degrees, double x, double y, double z);
  // gluPerspective and gluLookAt.
  static CMat4 Perspective(double fovyDegrees, double aspect, double zNear, double zFar);
  static CMat4 LookAt(double ex, double ey, double ez, double cx, double cy, double cz, double ux, double uy,
                      double uz);
  // gluPickMatrix: the region of width x height pixels around (x, y),
  // measured from the bottom of the viewport.
  static CMat4 PickRegion(double x, double y, double width, double height, const int viewport[4]);

  CMat4 operator*(const CMat4& b) const;
  // The transformed homogeneous point (x, y, z, 1).
  void Apply(double x, double y, double z, double out[4]) const;
  // Where the transformed point lies against the clip volume: one bit per
  // side it is outside of (0 inside). Primitives whose points share a bit
  // lie wholly outside.
  unsigned ClipOutcode(double x, double y, double z) const;
  bool Invert(CMat4& inverse) const;
};

// The perspective of the view: 20 degrees vertically, near 1, far 5000.
CMat4 ViewProjection(int width, int height);

// Window point (y from the top) at a depth in 0..1 back to the coordinates
// of the model-view matrix; false when the matrices cannot be inverted.
bool UnProjectPoint(double x, double yFromTop, double depth, const CMat4& modelView, const CMat4& projection,
               const int viewport[4], double out[3]);

// The nearest hit of a selection buffer: the smallest minimum depth wins, a
// later record on equal depth; the first name of that record. No hits: 0, 0.
struct CPickHit {
  unsigned name = 0;
  uint32_t depth = 0;
};
CPickHit PickNearestHit(int hits, const uint32_t* buffer, int bufferSize);

// The user's camera: rotation, zoom and pan by the mouse, plus the fit that
// puts the model's larger extent at 3 units around the origin.
class CCamera {
 public:
  // Model point p goes to pan + zoom * R * (fitScale * p + fit).
  CMat4 ModelTransform() const;
  // The eye at (0, 0, 10) looking at the origin.
  static CMat4 EyeTransform();

  // bounds: (xmin, ymin, xmax, ymax, diagonal) of the model; a model without
  // extent keeps the scale.
  void FitToModel(const CMatrix& bounds);
  void Rotate(int dx, int dy);
  void Zoom(int dy);
  void Pan(int dx, int dy);

  bool operator==(const CCamera&) const = default;

  float m_rotX = 0, m_rotY = 0;
  float m_fitX = 0, m_fitY = 0;
  float m_panX = 0, m_panY = 0;
  float m_fitScale = 1.0f;
  float m_zoom = 1.0f;
};
