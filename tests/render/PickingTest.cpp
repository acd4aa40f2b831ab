// Picking through the selection buffer with a real GL context (a freeglut
// window; skipped without a display).
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <cstdlib>
#include <dlfcn.h>

#include "AnalysisFlow.h"
#include "AppState.h"
#include "HeldDisplay.h"
#include "MeshGenerator.h"
#include "ScriptedInterface.h"
#include "SceneView.h"

namespace {

class Picking : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!std::getenv("DISPLAY")) return;
#if defined(__SANITIZE_ADDRESS__)
    // Kept loaded, the driver's leaks can be named by tests/lsan.supp.
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
#endif
    // Held until freeglut has its own connection, which then keeps the
    // shared server from resetting under the window.
    const CHeldDisplay held;
    int argc = 1;
    char name[] = "render_tests";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(400, 300);
    s_window = glutCreateWindow("render_tests");
  }
  static void TearDownTestSuite() {
    if (s_window) glutDestroyWindow(s_window);
    s_window = 0;
  }
  void SetUp() override {
    if (!s_window) GTEST_SKIP() << "no display";
    BuildModel(flow, RectangleMesh(2, 1, 2.0, 1.0));
    view.InitGL();
    view.SetProjection(400, 300);
    view.FitToModel();
    g_displayKind = 0;
  }
  void TearDown() override {
    view.ReleaseGL();
    g_selectKind = 0;
  }
  struct CPixel {
    double x = 0, y = 0;
  };
  CPixel Pixel(double x, double y) {
    CPixel p;
    view.ModelToWindow(x, y, 0, p.x, p.y);
    return p;
  }

  static inline int s_window = 0;
  CScriptedInterface ui;
  CAnalysisFlow flow;
  CSceneView view;
};

}  // namespace

TEST_F(Picking, ElementInsideAndNodeOnTopAtEqualDepth) {
  // Inside the first triangle of the first cell, away from every edge.
  const CElement& first = flow.Element(0);
  double cx = 0, cy = 0;
  for (int c = 0; c < 3; ++c) cx += first.Node(c)->X() / 3, cy += first.Node(c)->Y() / 3;
  auto at = Pixel(cx, cy);
  double depth = 0;
  EXPECT_EQ(view.PickAt(static_cast<int>(at.x), static_cast<int>(at.y), depth), static_cast<unsigned>(first.m_id));
  EXPECT_GT(depth, 0.0);
  // A node lies on its elements at the same depth; drawn after them, it wins.
  const CNode& corner = flow.Node(0);
  at = Pixel(corner.X(), corner.Y());
  EXPECT_EQ(view.PickAt(static_cast<int>(at.x), static_cast<int>(at.y), depth), static_cast<unsigned>(corner.m_id));
  // Outside the model nothing is hit.
  EXPECT_EQ(view.PickAt(2, 298, depth), 0u);
  EXPECT_EQ(depth, 0.0);
}

TEST_F(Picking, ClickTogglesOnlyTheCategory) {
  const CElement& first = flow.Element(0);
  double cx = 0, cy = 0;
  for (int c = 0; c < 3; ++c) cx += first.Node(c)->X() / 3, cy += first.Node(c)->Y() / 3;
  const auto at = Pixel(cx, cy);
  g_selectKind = 1;  // nodes: the element under the cursor stays as it is
  view.OnLeftButtonDown(static_cast<int>(at.x), static_cast<int>(at.y), false, false);
  EXPECT_EQ(flow.CountSelectedElements(), 0);
  g_selectKind = 2;
  view.OnLeftButtonDown(static_cast<int>(at.x), static_cast<int>(at.y), false, false);
  EXPECT_EQ(flow.Element(0).m_selected, 1);
  view.OnLeftButtonDown(static_cast<int>(at.x), static_cast<int>(at.y), true, false);
  EXPECT_EQ(flow.Element(0).m_selected, 1) << "Ctrl starts a rotation, not a pick";
}

TEST_F(Picking, DragGesturesAndRubberBand) {
  view.FitToModel();
  view.OnLeftButtonDown(100, 100, true, false);
  EXPECT_TRUE(view.OnMouseMove(110, 100, true, false));
  EXPECT_FLOAT_EQ(view.m_camera.m_rotY, 5);
  EXPECT_TRUE(view.OnMouseMove(110, 200, false, true));
  EXPECT_FLOAT_EQ(view.m_camera.m_zoom, 1.5);
  view.OnLeftButtonUp();
  view.OnRightButtonDown(50, 50);
  EXPECT_TRUE(view.OnMouseMove(150, 50, true, false));
  EXPECT_FLOAT_EQ(view.m_camera.m_panX, 0.5);
  EXPECT_FALSE(view.OnMouseMove(160, 50, false, false)) << "the right button alone does nothing";
  view.OnRightButtonUp();

  // With a selection category, a plain drag spans the rubber band from the
  // press point; releasing the button removes it.
  g_selectKind = 3;
  view.OnLeftButtonDown(300, 250, false, false);
  EXPECT_TRUE(view.OnMouseMove(320, 270, false, false));
  EXPECT_NE(view.m_selRect[0][0], view.m_selRect[2][0]);
  EXPECT_EQ(view.m_selRect[0][0], view.m_selRect[1][0]) << "anchored at the press point";
  view.OnLeftButtonUp();
  EXPECT_EQ(view.m_selRect[2][0], 0.0);

  view.FitToModel();
  EXPECT_EQ(view.m_camera.m_rotY, 0.0f);
  EXPECT_EQ(view.m_camera.m_zoom, 1.0f);
  EXPECT_EQ(view.m_camera.m_panX, 0.0f);
}

TEST_F(Picking, RectangleSelectsWhatItEnclosesShiftAddsCtrlRemoves) {
  // The 2 x 1 rectangle of two cells (four triangles) fitted into 400 x 300.
  g_selectKind = 2;
  g_rectSelect = 1;
  auto drag = [&](CPixel from, CPixel to, bool ctrl, bool shift) {
    view.OnLeftButtonDown(static_cast<int>(from.x), static_cast<int>(from.y), ctrl, shift);
    EXPECT_TRUE(view.OnMouseMove(static_cast<int>(to.x), static_cast<int>(to.y), ctrl, shift));
    view.OnLeftButtonUp();
  };
  auto selected = [&] {
    std::vector<int> s;
    for (int i = 0; i < flow.ElementCount(); ++i) s.push_back(flow.Element(i).m_selected);
    return s;
  };
  auto cellOf = [&](int i) { return flow.Element(i).Node(0)->X() + flow.Element(i).Node(1)->X() + flow.Element(i).Node(2)->X() < 3 ? 0 : 1; };
  const CPixel below = Pixel(-0.1, -0.1), middle = Pixel(1.05, 1.1), right = Pixel(2.1, -0.1);
  const CCamera camera = view.m_camera;
  drag(below, middle, false, false);
  for (int i = 0; i < flow.ElementCount(); ++i) EXPECT_EQ(flow.Element(i).m_selected, cellOf(i) == 0 ? 1 : 0) << i;
  EXPECT_TRUE(view.m_camera == camera) << "the drag turned nothing";
  drag(Pixel(0.95, 1.1), right, false, true);
  EXPECT_EQ(selected(), std::vector<int>(4, 1)) << "Shift adds the right cell";
  drag(middle, below, true, false);
  for (int i = 0; i < flow.ElementCount(); ++i) EXPECT_EQ(flow.Element(i).m_selected, cellOf(i) == 1 ? 1 : 0) << i;
  EXPECT_TRUE(view.m_camera == camera) << "nor did Ctrl or Shift";
  drag(Pixel(0.95, 1.1), right, false, false);
  for (int i = 0; i < flow.ElementCount(); ++i) EXPECT_EQ(flow.Element(i).m_selected, cellOf(i) == 1 ? 1 : 0) << i;
  for (int i = 0; i < flow.NodeCount(); ++i) EXPECT_EQ(flow.Node(i).m_selected, 0) << "only the dialog's kind";

  // Without the rectangle a Ctrl drag turns the model again.
  g_rectSelect = 0;
  view.OnLeftButtonDown(100, 100, true, false);
  view.OnMouseMove(110, 100, true, false);
  view.OnLeftButtonUp();
  EXPECT_FLOAT_EQ(view.m_camera.m_rotY, camera.m_rotY + 5);
}
