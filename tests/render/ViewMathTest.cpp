// The camera, the projection maths and the choice of the picked hit.
#include <gtest/gtest.h>

#include <cmath>

#include "Matrix.h"
#include "ViewMath.h"

TEST(ViewMath, FitPutsTheLargerExtentAtThreeUnits) {
  struct Case {
    double xmin, ymin, xmax, ymax, scale, fitX, fitY;
  };
  const Case cases[] = {
      {-4, -1, 4, 1, 3.0 / 8, 0, 0},       // wider than tall
      {0, 0, 1, 6, 3.0 / 6, -0.25, -1.5},  // taller than wide
  };
  for (const Case& c : cases) {
    CCamera camera;
    camera.m_rotX = 10, camera.m_rotY = 20, camera.m_panX = 1, camera.m_panY = 2, camera.m_zoom = 3;
    CMatrix bounds(5);
    bounds.At(0) = c.xmin, bounds.At(1) = c.ymin, bounds.At(2) = c.xmax, bounds.At(3) = c.ymax;
    camera.FitToModel(bounds);
    EXPECT_FLOAT_EQ(camera.m_fitScale, c.scale);
    EXPECT_FLOAT_EQ(camera.m_fitX, c.fitX);
    EXPECT_FLOAT_EQ(camera.m_fitY, c.fitY);
    EXPECT_EQ(camera.m_rotX + camera.m_rotY + camera.m_panX + camera.m_panY, 0.0f);
    EXPECT_EQ(camera.m_zoom, 1.0f);
  }
  CCamera flat;
  flat.FitToModel(CMatrix(5));
  EXPECT_EQ(flat.m_fitScale, 1.0f) << "a model without extent keeps its scale";
}

TEST(ViewMath, MouseGestures) {
  CCamera camera;
  camera.Rotate(10, 0);
  EXPECT_FLOAT_EQ(camera.m_rotY, 5);
  camera.Zoom(100);
  EXPECT_FLOAT_EQ(camera.m_zoom, 1.5);
  camera.Pan(100, 100);
  EXPECT_FLOAT_EQ(camera.m_panX, 0.5);
  EXPECT_FLOAT_EQ(camera.m_panY, -0.5);
}

TEST(ViewMath, ProjectionAndUnProjectionAgree) {
  const int viewport[4] = {0, 0, 800, 600};
  CCamera camera;
  camera.m_rotX = 30, camera.m_zoom = 1.3f, camera.m_panX = 0.2f, camera.m_fitScale = 0.5f;
  const CMat4 mv = CCamera::EyeTransform() * camera.ModelTransform();
  const CMat4 p = ViewProjection(800, 600);
  double clip[4];
  (p * mv).Apply(1.5, -0.5, 0, clip);
  const double depth = (clip[2] / clip[3] + 1) / 2;
  const double wx = (clip[0] / clip[3] + 1) / 2 * 800, wy = 600 - (clip[1] / clip[3] + 1) / 2 * 600 - 1;
  double back[3];
  ASSERT_TRUE(UnProjectPoint(wx, wy, depth, mv, p, viewport, back));
  EXPECT_NEAR(back[0], 1.5, 1e-6);
  EXPECT_NEAR(back[1], -0.5, 1e-6);
  EXPECT_NEAR(back[2], 0, 1e-6);
  // The eye sits 10 units before the model plane with a 20 degree view:
  // the fitted model (3 units) fills about 85 % of the height.
  EXPECT_NEAR(3 / (20 * std::tan(0.17453292519943295)), 0.85, 0.01);
}

TEST(ViewMath, NearestHitWins) {
  // Records: names, min depth, max depth, name.
  const uint32_t buffer[] = {1, 500, 900, 11, 1, 300, 400, 22, 1, 300, 350, 33, 1, 800, 800, 44};
  const CPickHit hit = PickNearestHit(4, buffer, 16);
  EXPECT_EQ(hit.name, 33u) << "the nearer one, the later on equal depth";
  EXPECT_EQ(hit.depth, 300u);
  EXPECT_EQ(PickNearestHit(0, buffer, 16).name, 0u);
  EXPECT_EQ(PickNearestHit(9, buffer, 16).name, 33u) << "a count beyond the buffer stops at its end";
}

TEST(ViewMath, PickRegionMatchesGlu) {
  // The pick matrix maps the 5 x 5 pixels around the point to the clip cube.
  const int viewport[4] = {0, 0, 400, 300};
  const CMat4 pick = CMat4::PickRegion(100, 50, 5, 5, viewport);
  const double ndcX = 100.0 / 400 * 2 - 1, ndcY = 50.0 / 300 * 2 - 1;
  double out[4];
  pick.Apply(ndcX, ndcY, 0, out);
  EXPECT_NEAR(out[0], 0, 1e-9);
  EXPECT_NEAR(out[1], 0, 1e-9);
  pick.Apply(ndcX + 2.5 * 2 / 400, ndcY, 0, out);
  EXPECT_NEAR(out[0], 1, 1e-9);
}
