#include <gtest/gtest.h>

#include <cmath>

#include "MeshGenerator.h"
#include "StructureModels.h"

namespace {

// Sets the displacements of node i (0-based) to (ux, uy).
void Displace(CAnalysisStructure& model, int i, double ux, double uy) {
  // Writes into the node only; a stress the element has already cached stays as it was.
  model.Node(i).m_values.At(0) = ux;
  model.Node(i).m_values.At(1) = uy;
}

}  // namespace

TEST(ElementStructure, PlaneStrainConstitutiveMatrix) {
  struct Case {
    double E, nu, d11, d12, d33;
  };
  // The expected values follow d11 = E(1 - nu) / ((1 + nu)(1 - 2nu)), d12 = E nu / ((1 + nu)(1 -
  // 2nu)) and d33 = E / (2(1 + nu)). For E = 1 and nu = 0.25 the denominator is 1.25 * 0.5 =
  // 0.625, which gives 0.75 / 0.625 = 1.2, 0.25 / 0.625 = 0.4 and 1 / 2.5 = 0.4.
  const Case cases[] = {
      {1.0, 0.0, 1.0, 0.0, 0.5},
      {1.0, 0.25, 1.2, 0.4, 0.4},
      {210.0, 0.3, 210.0 * 0.7 / (1.3 * 0.4), 210.0 * 0.3 / (1.3 * 0.4), 210.0 / 2.6},
  };
  for (const Case& c : cases) {
    auto model = StructureModel(UnitTriangle());
    AssignProperties(*model, c.E, c.nu, 1.0);
    const CMatrix D = model->StructuralElement(0).ConstitutiveMatrix();
    EXPECT_NEAR(D.At(0, 0), c.d11, 1e-12 * c.d11) << c.nu;
    EXPECT_NEAR(D.At(1, 1), c.d11, 1e-12 * c.d11);
    // The tolerance scales with d11 because d12 is 0 in the first case and would leave no
    // tolerance at all.
    EXPECT_NEAR(D.At(0, 1), c.d12, 1e-12 * c.d11);
    EXPECT_NEAR(D.At(1, 0), c.d12, 1e-12 * c.d11);
    EXPECT_NEAR(D.At(2, 2), c.d33, 1e-12 * c.d11);
    EXPECT_EQ(D.At(0, 2), 0.0);
    EXPECT_EQ(D.At(2, 1), 0.0);
  }
}

TEST(ElementStructure, RightTriangleStrainsAndStiffness) {
  auto model = StructureModel(UnitTriangle());
  AssignProperties(*model, 1.0, 0.0, 1.0);
  CElementStructure& e = model->StructuralElement(0);
  EXPECT_EQ(e.Area(), 0.5);
  // Rows are ex, ey and gxy; columns are ux and uy of nodes I, J and K in turn.
  const double expectedB[3][6] = {{-1, 0, 1, 0, 0, 0}, {0, -1, 0, 0, 0, 1}, {-1, -1, 0, 1, 1, 0}};
  const CMatrix B = e.StrainDisplacementMatrix();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 6; ++c) EXPECT_EQ(B.At(r, c), expectedB[r][c]) << r << "," << c;
  const CMatrix k = e.ElementMatrix();
  ASSERT_EQ(k.Rows(), 6);
  ASSERT_EQ(k.Cols(), 6);
  // k = thickness * area * B^T D B with D = diag(1, 1, 0.5). Column 0 of B is (-1, 0, -1), so k00
  // = 0.5 * (1 + 0.5) = 0.75; with column 1, (0, -1, -1), only the shear term remains: k01 = 0.5 *
  // 0.5 = 0.25.
  EXPECT_EQ(k.At(0, 0), 0.75);
  EXPECT_EQ(k.At(0, 1), 0.25);
  EXPECT_EQ(k.At(1, 1), 0.75);
}

TEST(ElementStructure, RigidMotionsCauseNoForces) {
  // A slanted triangle, thickness 2.5, nu 0.3: translations and a rotation
  // about any point give no nodal forces, and the matrix is symmetric.
  CImportedMesh mesh;
  mesh.nodes = {{0.3, 0.1}, {2.0, 0.7}, {0.9, 1.8}};
  // Elements number their nodes from 1, while mesh.nodes below is indexed from 0.
  mesh.elements = {{1, 2, 3}};
  mesh.outline = {{0.3, 0.1}, {2.0, 0.7}, {0.9, 1.8}, {0.3, 0.1}};
  auto model = StructureModel(mesh);
  AssignProperties(*model, 70.0, 0.3, 2.5);
  const CMatrix k = model->StructuralElement(0).ElementMatrix();
  for (int r = 0; r < 6; ++r) {
    double xSum = 0, ySum = 0, rotation = 0;
    for (int n = 0; n < 3; ++n) {
      // Adding the ux columns of a row gives the force caused by moving all three nodes by 1 along
      // x; the uy columns do the same for y.
      xSum += k.At(r, 2 * n);
      ySum += k.At(r, 2 * n + 1);
      // Rotation about (1, 1): u = (-(y - 1), x - 1).
      rotation += k.At(r, 2 * n) * -(mesh.nodes[n][1] - 1.0) + k.At(r, 2 * n + 1) * (mesh.nodes[n][0] - 1.0);
    }
    // The sums cancel only up to rounding, so the tolerance is relative to the size of the
    // stiffness, which grows with E and the thickness.
    EXPECT_NEAR(xSum, 0.0, 1e-12 * std::fabs(k.At(0, 0))) << r;
    EXPECT_NEAR(ySum, 0.0, 1e-12 * std::fabs(k.At(0, 0))) << r;
    EXPECT_NEAR(rotation, 0.0, 1e-12 * std::fabs(k.At(0, 0))) << r;
    for (int c = 0; c < 6; ++c) EXPECT_NEAR(k.At(r, c), k.At(c, r), 1e-12 * std::fabs(k.At(0, 0)));
  }
}

TEST(ElementStructure, StressesOfTheWorkedCase) {
  // E = 1, nu = 0 on the unit triangle: ex = uxJ - uxI, ey = uyK - uyI,
  // gxy = uxK + uyJ - uxI - uyI; so uxJ = 10, uyK = 10, uxK = -10 give
  // sigma = (10, 10, -5).
  auto model = StructureModel(UnitTriangle());
  AssignProperties(*model, 1.0, 0.0, 1.0);
  Displace(*model, 1, 10, 0);
  Displace(*model, 2, -10, 10);
  CElementStructure& e = model->StructuralElement(0);
  EXPECT_DOUBLE_EQ(e.StressComponent(0), 10.0);
  EXPECT_DOUBLE_EQ(e.StressComponent(1), 10.0);
  EXPECT_DOUBLE_EQ(e.StressComponent(2), -5.0);
  // Components 3 to 5 are the maximum, the minimum and the von Mises stress: centre 10, radius 5,
  // so 15 and 5, and sqrt((10^2 + 15^2 + 5^2) / 2) = sqrt(175).
  EXPECT_NEAR(e.StressComponent(3), 15.0, 1e-12);
  EXPECT_NEAR(e.StressComponent(4), 5.0, 1e-12);
  EXPECT_NEAR(e.StressComponent(5), std::sqrt(175.0), 1e-12);
  // An index outside 0 to 5 gives 0 and no error.
  EXPECT_EQ(e.StressComponent(6), 0.0);
  EXPECT_EQ(e.StressComponent(-1), 0.0);

  // Cached: new displacements change nothing until the stiffness is formed.
  Displace(*model, 1, 0, 0);
  EXPECT_DOUBLE_EQ(e.StressComponent(0), 10.0);
  // Called for its side effect: forming the matrix empties the result cache, so the next stress
  // comes from the new displacements, where uxJ = uxI = 0.
  e.ElementMatrix();
  EXPECT_TRUE(e.m_resultCache.IsEmpty());
  EXPECT_DOUBLE_EQ(e.StressComponent(0), 0.0);
}

TEST(ElementStructure, PrincipalStresses) {
  struct Case {
    double sx, sy, txy, maximum, minimum;
  };
  const Case cases[] = {
      {10, 10, -5, 15, 5},  // sx = sy, tau < 0: -45 degrees
      {10, 10, 5, 15, 5},   // sx = sy, tau > 0: +45 degrees
      {0, 0, 0, 0, 0},
      {3, 1, 0, 3, 1},
      {1, 3, 0, 3, 1},  // the larger stress along y
      {-2, 4, 4, 1 + 5, 1 - 5},
  };
  for (const Case& c : cases) {
    const CPrincipalStresses p = PrincipalStresses(c.sx, c.sy, c.txy, 0.0);
    EXPECT_NEAR(p.maximum, c.maximum, 1e-12) << c.sx << " " << c.sy << " " << c.txy;
    EXPECT_NEAR(p.minimum, c.minimum, 1e-12) << c.sx << " " << c.sy << " " << c.txy;
    // With nu = 0 the stress across the plane is 0: the plane stress formula.
    const double vm = std::sqrt(((c.maximum - c.minimum) * (c.maximum - c.minimum) + c.maximum * c.maximum +
                                 c.minimum * c.minimum) / 2);
    EXPECT_NEAR(p.vonMises, vm, 1e-12);
  }
}

// Plane strain holds the strain across the plane at 0, so a stress sigma_z
// = nu (sigma_x + sigma_y) acts there and the von Mises stress takes it in.
TEST(ElementStructure, VonMisesOfPlaneStrainTakesInTheStressAcrossThePlane) {
  const struct {
    double sx, sy, txy, nu, sz, vm;
  } cases[] = {
      {10, 0, 0, 0.3, 3, 8.888194417315589},          // sqrt(((10-0)^2 + (0-3)^2 + (3-10)^2) / 2)
      {10, 10, 0, 0.3, 6, 4},                          // equal biaxial: only the difference to sigma_z
      {10, 10, -5, 0.3, 6, 9.539392014169456},         // principal 15 and 5: sqrt((100 + 1 + 81) / 2)
      {0, 0, 7, 0.25, 0, 7 * std::sqrt(3.0)},          // pure shear: sqrt(3) tau
      {-4, 4, 0, 0.3, 0, 4 * std::sqrt(3.0)},
  };
  for (const auto& c : cases) {
    const CPrincipalStresses p = PrincipalStresses(c.sx, c.sy, c.txy, c.nu);
    EXPECT_NEAR(p.sigmaZ, c.sz, 1e-12) << c.sx << " " << c.sy << " " << c.txy;
    EXPECT_NEAR(p.vonMises, c.vm, 1e-12) << c.sx << " " << c.sy << " " << c.txy;
  }
}

TEST(ElementStructure, DisplacementInsideTheElement) {
  auto model = StructureModel(UnitTriangle());
  AssignProperties(*model, 1.0, 0.0, 1.0);
  Displace(*model, 0, 1, 2);
  Displace(*model, 1, 4, -2);
  Displace(*model, 2, 7, 3);
  CElementStructure& e = model->StructuralElement(0);
  const CMatrix atJ = e.ElementValueAt(CMatrix::Point(1, 0), 5);
  EXPECT_NEAR(atJ.At(0), 4, 1e-14);
  EXPECT_NEAR(atJ.At(1), -2, 1e-14);
  // At the centroid each node weighs one third: ux = (1 + 4 + 7) / 3 = 4 and uy = (2 - 2 + 3) / 3
  // = 1.
  const CMatrix centre = e.ElementValueAt(CMatrix::Point(1.0 / 3, 1.0 / 3), 0);
  EXPECT_NEAR(centre.At(0), 4, 1e-14);
  EXPECT_NEAR(centre.At(1), 1, 1e-14);
  EXPECT_EQ(centre.At(2), 0.0);
}

TEST(ElementStructure, PointInTheDeformedShape) {
  auto model = StructureModel(UnitTriangle());
  CElementStructure& e = model->StructuralElement(0);
  for (int i = 0; i < 3; ++i) Displace(*model, i, 0.01, 0);  // drawn 1.0 to the right at scale 100
  EXPECT_TRUE(e.ContainsInDeformedShape(CMatrix::Point(1.2, 0.2), 100));
  EXPECT_FALSE(e.ContainsPoint(CMatrix::Point(1.2, 0.2)));
  EXPECT_FALSE(e.ContainsInDeformedShape(CMatrix::Point(0.2, 0.2), 100));
  EXPECT_TRUE(e.ContainsInDeformedShape(CMatrix::Point(0.2, 0.2), 0));
  // On an edge or at a corner of the deformed triangle: inside.
  EXPECT_TRUE(e.ContainsInDeformedShape(CMatrix::Point(1.5, 0.0), 100));
  EXPECT_TRUE(e.ContainsInDeformedShape(CMatrix::Point(1.5, 0.5), 100));
  EXPECT_TRUE(e.ContainsInDeformedShape(CMatrix::Point(2.0, 0.0), 100));
  EXPECT_FALSE(e.ContainsInDeformedShape(CMatrix::Point(2.1, 0.0), 100));
}
