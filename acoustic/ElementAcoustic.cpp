/*
 * Turns a triangle's node coordinates, medium and node pressures into the matrices of the solve
 * and the values of the display. HelmholtzMatrix joins the stiffness part, which depends on the
 * shape alone, with the mass part, which also needs the sound speed. On the display side
 * CornerValue supplies the corner values both for the contour and for the interpolation at a
 * point, so the two agree for kinds 1 and 2.
 */
#include "ElementAcoustic.h"

#include "AnalysisAcoustic.h"
#include "MaterialProperty.h"
#include "Node.h"

double CElementAcoustic::Density() const {
  const CMaterialProperty* medium = GetMaterial();
  return medium ? medium->m_constant1 : kDefaultDensity;
}

double CElementAcoustic::SoundSpeed() const {
  const CMaterialProperty* medium = GetMaterial();
  return medium ? medium->m_constant4 : kDefaultSoundSpeed;
}

CMatrix CElementAcoustic::StiffnessMatrix() const {
  const double xI = Node(0)->X(), yI = Node(0)->Y();
  const double xJ = Node(1)->X(), yJ = Node(1)->Y();
  const double xK = Node(2)->X(), yK = Node(2)->Y();
  const double area = Area();
  // b and c are the x and y gradients of the three shape functions. For I(0,0), J(1,0), K(0,1) the
  // area is 0.5, b = {-1, 1, 0} and c = {-1, 0, 1}, so the first row of k is 1, -0.5, -0.5. Every
  // row sums to 0, as a uniform pressure has no gradient.
  const double b[3] = {(yJ - yK) / area * 0.5, (yK - yI) / area * 0.5, (yI - yJ) / area * 0.5};
  const double c[3] = {(xK - xJ) / area * 0.5, (xI - xK) / area * 0.5, (xJ - xI) / area * 0.5};
  CMatrix k(3, 3);
  for (int r = 0; r < 3; ++r)
    for (int s = 0; s < 3; ++s) k.At(r, s) = area * (b[r] * b[s] + c[r] * c[s]);
  return k;
}

CMatrix CElementAcoustic::MassMatrix() const {
  const double c = SoundSpeed();
  const double area = Area();
  // A sixth of the area on the diagonal and a twelfth elsewhere; the nine entries add up to area /
  // c^2.
  const double diagonal = (area * 0.16666666666666666) / c / c;
  const double offDiagonal = (area * 0.08333333333333333) / c / c;
  CMatrix m(3, 3);
  for (int r = 0; r < 3; ++r)
    for (int s = 0; s < 3; ++s) m.At(r, s) = r == s ? diagonal : offDiagonal;
  return m;
}

CMatrix CElementAcoustic::HelmholtzMatrix(double f) const {
  const double omega = f * 6.283184;
  return StiffnessMatrix() - MassMatrix() * (omega * omega);
}

double CElementAcoustic::CornerValue(int corner, int kind) const {
  const double p = Node(corner)->m_values.At(0);
  if (kind == 1) return p;
  if (kind != 2) return 0.0;
  // The reference pressure belongs to the model, not the element. The cast gives null when there
  // is no analysis or one of another mode, and the default then applies.
  const auto* acoustic = dynamic_cast<const CAnalysisAcoustic*>(g_pAnalysis);
  return SoundPressureLevel(p, acoustic ? acoustic->m_refPressure : CAnalysisAcoustic::kDefaultRefPressure);
}

void CElementAcoustic::DrawContour(double maximum, double minimum, int kind, const CDisplaySettings& settings) {
  const double values[3] = {CornerValue(0, kind), CornerValue(1, kind), CornerValue(2, kind)};
  DrawValueContour(values, maximum, minimum, settings);
}

// Other kinds interpolate the node pressures.
CMatrix CElementAcoustic::ElementValueAt(const CMatrix& point, int kind) {
  const int shown = kind == 2 ? 2 : 1;
  const double v[3] = {CornerValue(0, shown), CornerValue(1, shown), CornerValue(2, shown)};
  const double xI = Node(0)->X(), yI = Node(0)->Y();
  const double xJ = Node(1)->X(), yJ = Node(1)->Y();
  const double xK = Node(2)->X(), yK = Node(2)->Y();
  const double x = point.At(0), y = point.At(1);
  const double twoA = 2 * Area();
  // NI, NJ and NK are 1 at their own corner, 0 at the other two and sum to 1. In the triangle
  // (0,0), (1,0), (0,1) the point (0.25, 0.25) gives 0.5, 0.25 and 0.25, so corner values 4, 8 and
  // 0 yield 4. Outside the triangle the same formula extrapolates.
  const double NI = ((xJ * yK - xK * yJ) + (yJ - yK) * x + (xK - xJ) * y) / twoA;
  const double NJ = ((yI * xK - xI * yK) + (yK - yI) * x + (xI - xK) * y) / twoA;
  const double NK = ((xI * yJ - xJ * yI) + (yI - yJ) * x + (xJ - xI) * y) / twoA;
  CMatrix result(3);
  result.At(0) = NK * v[2] + NJ * v[1] + NI * v[0];
  return result;
}
