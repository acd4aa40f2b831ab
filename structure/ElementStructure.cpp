/*
 * Turns material, thickness and corner coordinates into the stiffness of a plane strain triangle,
 * and the solved node displacements back into displacements and stresses. D and B serve both
 * directions: ElementMatrix forms B^T D B from them before the solve, StressComponent forms D B q
 * after it. The stresses are kept in m_resultCache, which ElementMatrix empties, so each new
 * assembly must come before the stresses of its solution are asked for.
 */
#include "ElementStructure.h"

#include <cmath>

#include "MaterialProperty.h"
#include "Node.h"
#include "ThicknessProperty.h"
#include "TriangleGeometry.h"

namespace {
constexpr int kStressCount = 7;  // sigma x, y, tau xy, sigma 1, 2, von Mises, sigma z
}  // namespace

double CElementStructure::YoungsModulus() const {
  const CMaterialProperty* m = GetMaterial();
  return m ? m->m_constant2 : 0.0;
}

double CElementStructure::PoissonsRatio() const {
  const CMaterialProperty* m = GetMaterial();
  return m ? m->m_constant3 : 0.0;
}

double CElementStructure::Thickness() const {
  const CThicknessProperty* t = GetThickness();
  return t ? t->m_thickness : 0.0;
}

CMatrix CElementStructure::ConstitutiveMatrix() const {
  const double E = YoungsModulus(), nu = PoissonsRatio();
  CMatrix D(3, 3);
  // For E = 1 and nu = 0.25: d11 = 0.75 / (1.25 * 0.5) = 1.2, d12 = 0.4 and d33 = 0.4, the last
  // being the shear modulus E / (2 (1 + nu)).
  const double d11 = E * (1.0 - nu) / ((1.0 + nu) * (1.0 - 2.0 * nu));
  const double d12 = d11 * nu / (1.0 - nu);
  const double d33 = d11 * (1.0 - 2.0 * nu) / (2.0 * (1.0 - nu));
  D.At(0, 0) = D.At(1, 1) = d11;
  D.At(0, 1) = D.At(1, 0) = d12;
  D.At(2, 2) = d33;
  return D;
}

CMatrix CElementStructure::StrainDisplacementMatrix() const {
  // The shape coefficients are already divided by 2A.
  double a[3], b[3], c[3];
  ShapeCoefficients(a, b, c);
  CMatrix B(3, 6);
  for (int n = 0; n < 3; ++n) {
    // b is the x slope and c the y slope of a shape function, so the third row adds dux/dy and
    // duy/dx to the full shear angle, not half of it.
    B.At(0, 2 * n) = b[n];
    B.At(1, 2 * n + 1) = c[n];
    B.At(2, 2 * n) = c[n];
    B.At(2, 2 * n + 1) = b[n];
  }
  return B;
}

CMatrix CElementStructure::ElementMatrix() {
  m_resultCache.Free();
  const double t = Thickness();
  const double A = Area();
  const CMatrix B = StrainDisplacementMatrix();
  // B and D are constant over the element, so the volume integral is just the product times A t.
  const CMatrix DB = ConstitutiveMatrix() * B;
  CMatrix k(6, 6);
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c) {
      double sum = 0.0;
      for (int i = 0; i < 3; ++i) sum += B.At(i, r) * DB.At(i, c);
      k.At(r, c) = sum * A * t;
    }
  return k;
}

CMatrix CElementStructure::ElementValueAt(const CMatrix& point, int) {
  double a[3], b[3], c[3];
  ShapeCoefficients(a, b, c);
  const double x = point.At(0), y = point.At(1);
  CMatrix u(3);
  for (int n = 0; n < 3; ++n) {
    const double N = a[n] + b[n] * x + c[n] * y;
    u.At(0) += N * Node(n)->m_values.At(0);
    u.At(1) += N * Node(n)->m_values.At(1);
  }
  return u;
}

bool CElementStructure::ContainsInDeformedShape(const CMatrix& point, double scale) const {
  double x[3], y[3];
  for (int n = 0; n < 3; ++n) {
    // With X = 10, ux = 0.02 and scale = 100 the corner is tested at 12, so the point must be
    // given in the magnified drawing's coordinates.
    x[n] = Node(n)->X() + scale * Node(n)->m_values.At(0);
    y[n] = Node(n)->Y() + scale * Node(n)->m_values.At(1);
  }
  return TriangleContainsPoint(x, y, point.At(0), point.At(1));
}

double CElementStructure::StressComponent(int index) {
  if (index < 0 || index >= kStressCount) return 0.0;
  // The entry count doubles as the filled mark.
  if (m_resultCache.Count() != kStressCount) {
    CMatrix q(6);
    for (int n = 0; n < 3; ++n) {
      // The order of q must match the columns of B: x displacement at 2n, y at 2n + 1.
      q.At(2 * n) = Node(n)->m_values.At(0);
      q.At(2 * n + 1) = Node(n)->m_values.At(1);
    }
    const CMatrix sigma = (ConstitutiveMatrix() * StrainDisplacementMatrix()) * q;
    const CPrincipalStresses p = PrincipalStresses(sigma.At(0), sigma.At(1), sigma.At(2), PoissonsRatio());
    m_resultCache.Resize(kStressCount);
    m_resultCache.At(0) = sigma.At(0);
    m_resultCache.At(1) = sigma.At(1);
    m_resultCache.At(2) = sigma.At(2);
    m_resultCache.At(3) = p.maximum;
    m_resultCache.At(4) = p.minimum;
    m_resultCache.At(5) = p.vonMises;
    m_resultCache.At(6) = p.sigmaZ;
  }
  return m_resultCache.At(index);
}

CPrincipalStresses PrincipalStresses(double sx, double sy, double txy, double poisson) {
  // atan2 also settles sx = sy: +45 degrees for txy > 0, -45 for txy < 0.
  const double theta = 0.5 * std::atan2(2.0 * txy, sx - sy);
  const double c = std::cos(theta), s = std::sin(theta);
  CPrincipalStresses p;
  // This angle gives the larger stress: for sx = 0, sy = 10, txy = 0 it is 90 degrees, so maximum
  // = 10 and minimum = 0.
  p.maximum = c * (c * sx + 2.0 * s * txy) + s * s * sy;
  p.minimum = c * c * sy - 2.0 * c * s * txy + s * s * sx;
  p.sigmaZ = poisson * (sx + sy);
  // For sx = 100 alone and nu = 0.3, sigmaZ is 30, the differences are 100, -30 and -70, and von
  // Mises is about 88.9 instead of 100.
  const double d12 = p.maximum - p.minimum, d2z = p.minimum - p.sigmaZ, dz1 = p.sigmaZ - p.maximum;
  p.vonMises = std::sqrt((d12 * d12 + d2z * d2z + dz1 * dz1) * 0.5);
  return p;
}

double DisplacementMagnitude(const CNode& node) {
  const double ux = node.m_values.At(0), uy = node.m_values.At(1);
  return std::sqrt(ux * ux + uy * uy);
}
