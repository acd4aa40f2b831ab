/*
 * Computes the view's matrices, un-projection and pick results in plain arithmetic. Vectors are
 * columns, so the right-hand factor of a product acts first: projection times eye transform times
 * the camera's model transform takes a model point to clip space. UnProjectPoint runs such a chain
 * backwards through Invert. The camera stores mouse and fit parameters and builds its matrix anew
 * on each request.
 */
#include "ViewMath.h"

#include <cmath>
#include <cstring>

#include "Matrix.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

// Column-major: (row, col) is m[col * 4 + row], so the x translation at (0, 3) is m[12].
double& At(CMat4& a, int row, int col) { return a.m[col * 4 + row]; }
double At(const CMat4& a, int row, int col) { return a.m[col * 4 + row]; }
}  // namespace

CMat4 CMat4::Identity() {
  CMat4 a{};
  for (int i = 0; i < 4; ++i) At(a, i, i) = 1;
  return a;
}

CMat4 CMat4::Translation(double x, double y, double z) {
  CMat4 a = Identity();
  At(a, 0, 3) = x;
  At(a, 1, 3) = y;
  At(a, 2, 3) = z;
  return a;
}

CMat4 CMat4::Scaling(double x, double y, double z) {
  CMat4 a = Identity();
  At(a, 0, 0) = x;
  At(a, 1, 1) = y;
  At(a, 2, 2) = z;
  return a;
}

CMat4 CMat4::Rotation(double degrees, double x, double y, double z) {
  const double len = std::sqrt(x * x + y * y + z * z);
  // A zero axis has no direction; returning the identity avoids dividing by 0.
  if (len == 0) return Identity();
  x /= len, y /= len, z /= len;
  const double c = std::cos(degrees * kPi / 180), s = std::sin(degrees * kPi / 180), t = 1 - c;
  CMat4 a = Identity();
  At(a, 0, 0) = x * x * t + c, At(a, 0, 1) = x * y * t - z * s, At(a, 0, 2) = x * z * t + y * s;
  At(a, 1, 0) = y * x * t + z * s, At(a, 1, 1) = y * y * t + c, At(a, 1, 2) = y * z * t - x * s;
  At(a, 2, 0) = x * z * t - y * s, At(a, 2, 1) = y * z * t + x * s, At(a, 2, 2) = z * z * t + c;
  return a;
}

CMat4 CMat4::Perspective(double fovy, double aspect, double zNear, double zFar) {
  // The division by 360 halves the angle while converting to radians: 20 degrees gives 1 / tan(10
  // degrees), about 5.67.
  const double f = 1.0 / std::tan(fovy * kPi / 360);
  CMat4 a{};
  At(a, 0, 0) = f / aspect;
  At(a, 1, 1) = f;
  At(a, 2, 2) = (zFar + zNear) / (zNear - zFar);
  At(a, 2, 3) = 2 * zFar * zNear / (zNear - zFar);
  At(a, 3, 2) = -1;
  return a;
}

CMat4 CMat4::LookAt(double ex, double ey, double ez, double cx, double cy, double cz, double ux, double uy,
                    double uz) {
  double f[3] = {cx - ex, cy - ey, cz - ez};
  double fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
  for (double& v : f) v /= fl;
  double s[3] = {f[1] * uz - f[2] * uy, f[2] * ux - f[0] * uz, f[0] * uy - f[1] * ux};
  double sl = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
  for (double& v : s) v /= sl;
  // s and f are perpendicular unit vectors, so u has length 1 without normalising.
  const double u[3] = {s[1] * f[2] - s[2] * f[1], s[2] * f[0] - s[0] * f[2], s[0] * f[1] - s[1] * f[0]};
  CMat4 a = Identity();
  for (int i = 0; i < 3; ++i) {
    At(a, 0, i) = s[i];
    At(a, 1, i) = u[i];
    At(a, 2, i) = -f[i];
  }
  return a * Translation(-ex, -ey, -ez);
}

// Enlarges the region to fill the clip volume; it goes to the left of the projection. For an 800 x
// 600 viewport and 10 x 10 pixels around (400, 300) the shift is 0 and the scales are 80 and 60,
// so x = 405 lands on the edge at 1.
CMat4 CMat4::PickRegion(double x, double y, double width, double height, const int viewport[4]) {
  return Translation((viewport[2] - 2 * (x - viewport[0])) / width, (viewport[3] - 2 * (y - viewport[1])) / height,
                     0) *
         Scaling(viewport[2] / width, viewport[3] / height, 1);
}

CMat4 CMat4::operator*(const CMat4& b) const {
  CMat4 r{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += At(*this, i, k) * At(b, k, j);
      At(r, i, j) = sum;
    }
  return r;
}

void CMat4::Apply(double x, double y, double z, double out[4]) const {
  for (int i = 0; i < 4; ++i) out[i] = At(*this, i, 0) * x + At(*this, i, 1) * y + At(*this, i, 2) * z + At(*this, i, 3);
}

bool CMat4::Invert(CMat4& inverse) const {
  // Gauss-Jordan with partial pivoting on [A | I].
  double a[4][8];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      a[i][j] = At(*this, i, j);
      a[i][j + 4] = i == j ? 1 : 0;
    }
  for (int c = 0; c < 4; ++c) {
    int pivot = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    // An exact test: a nearly singular matrix still passes and gives large entries.
    if (a[pivot][c] == 0) return false;
    if (pivot != c)
      for (int j = 0; j < 8; ++j) std::swap(a[c][j], a[pivot][j]);
    const double d = a[c][c];
    for (int j = 0; j < 8; ++j) a[c][j] /= d;
    for (int r = 0; r < 4; ++r)
      if (r != c) {
        const double f = a[r][c];
        for (int j = 0; j < 8; ++j) a[r][j] -= f * a[c][j];
      }
  }
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) At(inverse, i, j) = a[i][j + 4];
  return true;
}

CMat4 ViewProjection(int width, int height) {
  // A minimised window has no height; keep the aspect finite.
  const double aspect = height > 0 ? static_cast<double>(width) / height : 1.0;
  // A width of 0 gives an aspect of 0, by which Perspective would divide.
  return CMat4::Perspective(20.0, aspect > 0 ? aspect : 1.0, 1.0, 5000.0);
}

bool UnProjectPoint(double x, double yFromTop, double depth, const CMat4& modelView, const CMat4& projection,
               const int viewport[4], double out[3]) {
  CMat4 inverse;
  if (!(projection * modelView).Invert(inverse)) return false;
  // Pixel rows count from the top but GL counts from the bottom: in a window 600 high, row 0
  // becomes 599.
  const double winY = viewport[3] - yFromTop - 1;
  const double ndc[3] = {(x - viewport[0]) / viewport[2] * 2 - 1, (winY - viewport[1]) / viewport[3] * 2 - 1,
                         depth * 2 - 1};
  double p[4];
  inverse.Apply(ndc[0], ndc[1], ndc[2], p);
  if (p[3] == 0) return false;
  for (int i = 0; i < 3; ++i) out[i] = p[i] / p[3];
  return true;
}

// Each record is a name count, the minimum and maximum depth, then the names. A record that would
// run past bufferSize ends the scan and the best hit so far stands; a negative hit count reads
// nothing.
CPickHit PickNearestHit(int hits, const uint32_t* buffer, int bufferSize) {
  CPickHit best;
  bool found = false;
  int at = 0;
  for (int h = 0; h < hits; ++h) {
    if (at + 3 > bufferSize) break;
    const uint32_t names = buffer[at];
    const uint32_t minDepth = buffer[at + 1];
    if (at + 3 + static_cast<int>(names) > bufferSize) break;
    // found is needed because best.depth starts at 0, which real depths would rarely beat.
    if (!found || minDepth <= best.depth) {
      best.depth = minDepth;
      best.name = names > 0 ? buffer[at + 3] : 0;
      found = true;
    }
    at += 3 + static_cast<int>(names);
  }
  return best;
}

// The fit offset comes before the rotations, so the model turns about its fitted centre; the pan
// comes after the zoom, so a drag shifts the picture equally at every zoom.
CMat4 CCamera::ModelTransform() const {
  return CMat4::Translation(m_panX, m_panY, 0) * CMat4::Scaling(m_zoom, m_zoom, m_zoom) *
         CMat4::Rotation(m_rotX, 1, 0, 0) * CMat4::Rotation(m_rotY, 0, 1, 0) * CMat4::Translation(m_fitX, m_fitY, 0) *
         CMat4::Scaling(m_fitScale, m_fitScale, m_fitScale);
}

CMat4 CCamera::EyeTransform() { return CMat4::LookAt(0, 0, 10, 0, 0, 0, 0, 1, 0); }

// Resets rotation, pan and zoom. Bounds (0, 0, 6, 2) give scale 3 / 6 = 0.5 and offsets -1.5 and
// -0.5, so x runs from -1.5 to 1.5. The scale must be set before the offsets, which are in scaled
// units.
void CCamera::FitToModel(const CMatrix& b) {
  const double w = std::fabs(b.At(2) - b.At(0)), h = std::fabs(b.At(3) - b.At(1));
  const double extent = w > h ? w : h;
  if (extent > 0) m_fitScale = static_cast<float>(3.0 / extent);
  m_rotX = m_rotY = m_panX = m_panY = 0;
  m_zoom = 1;
  m_fitX = static_cast<float>(-m_fitScale * (b.At(0) + w / 2));
  m_fitY = static_cast<float>(-m_fitScale * (b.At(1) + h / 2));
}

void CCamera::Rotate(int dx, int dy) {
  m_rotX += dy * 0.5f;
  m_rotY += dx * 0.5f;
}

void CCamera::Zoom(int dy) { m_zoom = m_zoom * (1 + dy * 0.005f); }

void CCamera::Pan(int dx, int dy) {
  m_panX += dx * 0.005f;
  // Subtracted because window y grows downwards and view y upwards.
  m_panY -= dy * 0.005f;
}

// Compares with w instead of dividing by it, so points with w of 0 or less need no special case. A
// point on a boundary counts as inside; clip coordinates (3, 0, 0, 2) give code 2.
unsigned CMat4::ClipOutcode(double x, double y, double z) const {
  double c[4];
  Apply(x, y, z, c);
  unsigned code = 0;
  if (c[0] < -c[3]) code |= 1;
  if (c[0] > c[3]) code |= 2;
  if (c[1] < -c[3]) code |= 4;
  if (c[1] > c[3]) code |= 8;
  if (c[2] < -c[3]) code |= 16;
  if (c[2] > c[3]) code |= 32;
  return code;
}
