// Picking through the selection buffer with a real GL context (a freeglut
// window; skipped without a display).
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <cstdlib>
#include <dlfcn.h>

#include "AnalysisFlow.h"
#include "AppState.h"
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
