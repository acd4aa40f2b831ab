/*
 * Computes the geometry, the Laplace matrix and the flow results of a linear triangle from its
 * three borrowed nodes. Loading restores the node numbers but not the pointers, so ResolveNodes
 * must run before anything that reads coordinates. ShapeCoefficients feeds the matrix, the
 * velocity and the interpolated potential alike. Flow results are computed on the first request
 * and then kept: changed node values alone do not refresh them, but ElementMatrix empties the
 * cache.
 */
#include "Element.h"

#include <cmath>
#include <utility>

#include "Analysis.h"
#include "Archive.h"
#include "MaterialProperty.h"
#include "Node.h"
#include "ThicknessProperty.h"
#include "TriangleGeometry.h"

void CElement::Serialize(CArchive& ar) {
  CEntity::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_materialId << m_thicknessId << m_nodeNumbers[0] << m_nodeNumbers[1] << m_nodeNumbers[2];
  } else {
    ar >> m_materialId >> m_thicknessId >> m_nodeNumbers[0] >> m_nodeNumbers[1] >> m_nodeNumbers[2];
  }
}

double CElement::Area() const {
  const double xI = m_nodes[0]->X(), yI = m_nodes[0]->Y();
  const double xJ = m_nodes[1]->X(), yJ = m_nodes[1]->Y();
  const double xK = m_nodes[2]->X(), yK = m_nodes[2]->Y();
  // Corners (0,0), (1,0), (0,1) give 0.5 * (0 + 0 + 1 * 1) = 0.5; with J and K exchanged the
  // result is -0.5.
  return 0.5 * ((yI - yJ) * xK + (yJ - yK) * xI + (yK - yI) * xJ);
}

static double Distance(const CNode* a, const CNode* b) {
  const double dx = a->X() - b->X(), dy = a->Y() - b->Y();
  return std::sqrt(dx * dx + dy * dy);
}

double CElement::EdgeLengthIJ() const { return Distance(m_nodes[0], m_nodes[1]); }
double CElement::EdgeLengthJK() const { return Distance(m_nodes[1], m_nodes[2]); }
double CElement::EdgeLengthKI() const { return Distance(m_nodes[2], m_nodes[0]); }

bool CElement::ContainsPoint(const CMatrix& point) const {
  const double x[3] = {m_nodes[0]->X(), m_nodes[1]->X(), m_nodes[2]->X()};
  const double y[3] = {m_nodes[0]->Y(), m_nodes[1]->Y(), m_nodes[2]->Y()};
  return TriangleContainsPoint(x, y, point.At(0), point.At(1));
}

CMaterialProperty* CElement::GetMaterial() const {
  CMaterialProperty* found = nullptr;
  // The search runs to the end so that the last match wins; without a match the result is null,
  // which callers must check.
  for (auto& m : g_pAnalysis->m_materials)
    if (m.m_id == m_materialId) found = &m;
  return found;
}

CThicknessProperty* CElement::GetThickness() const {
  CThicknessProperty* found = nullptr;
  for (auto& t : g_pAnalysis->m_thicknesses)
    if (t.m_id == m_thicknessId) found = &t;
  return found;
}

void CElement::ShapeCoefficients(double a[3], double b[3], double c[3]) const {
  // The sign of the area cancels in these quotients, so N_i is 1 at its own corner in either
  // orientation. ElementMatrix multiplies by the area once more and would change sign for a
  // clockwise triangle.
  const double twoA = 2.0 * Area();
  for (int i = 0; i < 3; ++i) {
    const CNode* nj = m_nodes[(i + 1) % 3];
    const CNode* nk = m_nodes[(i + 2) % 3];
    a[i] = (nj->X() * nk->Y() - nk->X() * nj->Y()) / twoA;
    b[i] = (nj->Y() - nk->Y()) / twoA;
    c[i] = (nk->X() - nj->X()) / twoA;
  }
}

CMatrix CElement::ElementMatrix() {
  // FlowResult recomputes only when the cache does not hold four values, so results of an earlier
  // solution would otherwise survive.
  m_resultCache.Free();
  double a[3], b[3], c[3];
  ShapeCoefficients(a, b, c);
  const double A = Area();
  CMatrix k(3, 3);
  // For the corners (0,0), (1,0), (0,1), b = (-1, 1, 0), c = (-1, 0, 1) and A = 0.5, so the first
  // row is 1, -0.5, -0.5.
  for (int r = 0; r < 3; ++r)
    for (int s = 0; s < 3; ++s) k.At(r, s) = A * (c[r] * c[s] + b[r] * b[s]);
  return k;
}

double CElement::FlowResult(int index) {
  if (m_resultCache.Count() != 4) {
    double a[3], b[3], c[3];
    ShapeCoefficients(a, b, c);
    // The velocity is the gradient of the linear potential, hence one constant vector for the
    // whole triangle.
    const double vx = b[0] * m_nodes[0]->m_values.At(0) + b[1] * m_nodes[1]->m_values.At(0) + b[2] * m_nodes[2]->m_values.At(0);
    const double vy = c[0] * m_nodes[0]->m_values.At(0) + c[1] * m_nodes[1]->m_values.At(0) + c[2] * m_nodes[2]->m_values.At(0);
    const double speed = std::sqrt(vx * vx + vy * vy);
    const CMaterialProperty* medium = GetMaterial();
    const double rho = medium ? medium->m_constant1 : 1.0;
    m_resultCache.Resize(4);
    m_resultCache.At(0) = 0.5 * rho * speed * speed;
    m_resultCache.At(1) = vx;
    m_resultCache.At(2) = vy;
    m_resultCache.At(3) = speed;
  }
  return m_resultCache.At(index);
}

CMatrix CElement::ElementValueAt(const CMatrix& point, int kind) {
  CMatrix v(3);
  switch (kind) {
    case 1: {
      double a[3], b[3], c[3];
      ShapeCoefficients(a, b, c);
      const double x = point.At(0), y = point.At(1);
      double phi = 0.0;
      for (int i = 0; i < 3; ++i) phi += (a[i] + b[i] * x + c[i] * y) * m_nodes[i]->m_values.At(0);
      v.At(0) = phi;
      break;
    }
    case 2:
      v.At(0) = FlowResult(0);
      break;
    case 3:
    case 4:
      v.At(0) = FlowResult(1);
      v.At(1) = FlowResult(2);
      v.At(2) = FlowResult(3);
      break;
    default:
      break;
  }
  return v;
}

void CElement::NormalizeOrientation() {
  if (Area() < 0) {
    // Pointers and numbers are swapped together, so that the stored numbers still name the same
    // corners after loading.
    std::swap(m_nodes[1], m_nodes[2]);
    std::swap(m_nodeNumbers[1], m_nodeNumbers[2]);
  }
}

void CElement::ResolveNodes(CNode* nodes) {
  // Number 1 is nodes[0], so each number must lie in 1..count; the pointers hold only while the
  // array stays where it is.
  for (int i = 0; i < 3; ++i) m_nodes[i] = &nodes[m_nodeNumbers[i] - 1];
}
