// Times of the model view on generated square meshes, drawn by the same
// CSceneView as the application, in a freeglut window (run it under
// xvfb-run for the software renderer).
//   velk-bench-frame ELEMENTS [WIDTH HEIGHT]
// Prints, each as the median of several runs and including the frame that
// shows it: the first frame of the plain model (which records the drawing),
// a redraw, a frame after a rotation, a zoom and a pan, a pick toggle,
// selecting all elements and deselecting all (the selection dialog), a
// rectangle selection of the elements in the middle of the window, the
// first frame of a potential contour (the result shown), a legend range
// change, a contour redraw; the same for a structural plate's displacement
// and von Mises stress on the deformed mesh (and with the undeformed
// outline); and the pick alone.
#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "AnalysisFlow.h"
#include "AnalysisStructure.h"
#include "AppState.h"
#include "BenchSupport.h"
#include "MeshGenerator.h"
#include "SceneView.h"

namespace {

constexpr int kRuns = 7;

// The median of the runs of one step, until the picture is on the screen.
double Median(const std::function<void()>& prepare, const std::function<void()>& step) {
  std::vector<double> times;
  for (int i = 0; i < kRuns; ++i) {
    prepare();
    glFinish();
    const auto start = std::chrono::steady_clock::now();
    step();
    glutSwapBuffers();
    glFinish();
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void Report(const char* what, double seconds, double goalMs) {
  std::printf("  %-34s %8.1f ms%s\n", what, seconds * 1e3,
              goalMs > 0 ? (seconds * 1e3 < goalMs ? "   (goal met)" : "   (over the goal)") : "");
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C");
  const int elements = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int width = argc > 3 ? std::atoi(argv[2]) : 1280, height = argc > 3 ? std::atoi(argv[3]) : 1024;
  int glutArgc = 1;
  char name[] = "velk-bench-frame";
  char* glutArgv[] = {name, nullptr};
  glutInit(&glutArgc, glutArgv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  glutInitWindowSize(width, height);
  glutCreateWindow("velk-bench-frame");
  glutDisplayFunc([] {});
  for (int i = 0; i < 5; ++i) glutMainLoopEvent();

  const int side = std::max(1, static_cast<int>(std::lround(std::sqrt(elements / 2.0))));
  CAnalysisFlow flow;
  BuildModel(flow, RectangleMesh(side, side, 1.0, 1.0));
  const int left = flow.AddVelocityPotentialBC(1, 0, CMatrix::Point(0, 0));
  AttachToLines(flow, left, [](double x, double) { return x == 0.0; });
  std::printf("frame: %d elements, %d nodes, %d outline lines, %d x %d pixels, %s\n", flow.ElementCount(),
              flow.NodeCount(), flow.LineCount(), width, height, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

  CSceneView view;
  view.InitGL();
  view.SetProjection(width, height);
  g_fitViewPending = 1;
  g_displayKind = 0;
  g_selectKind = 2;
  auto nothing = [] {};
  auto changed = [] { SceneChanged(); };
  auto paint = [&] { view.Paint(); };

  Report("plain model, first frame", Median(changed, paint), 0);
  Report("plain model, redraw", Median(nothing, paint), elements <= 150000 ? 50 : 0);
  int turn = 0;
  Report("frame after a rotation", Median([&] { view.m_camera.Rotate(++turn % 2 ? 4 : -4, 2); }, paint), 200);
  Report("frame after a zoom", Median([&] { view.m_camera.Zoom(++turn % 2 ? -6 : 6); }, paint), 200);
  Report("frame after a pan", Median([&] { view.m_camera.Pan(++turn % 2 ? 5 : -5, 3); }, paint), 200);
  view.FitToModel();
  view.Paint();
  const int cx = width / 2 + 3, cy = height / 2 + 2;
  Report("pick toggle (pick, toggle, frame)", Median(nothing, [&] {
           view.OnLeftButtonDown(cx, cy, false, false);
           view.OnLeftButtonUp();
           view.Paint();
         }),
         100);
  const int builds = view.SceneBuilds();
  view.OnLeftButtonDown(cx, cy, false, false);
  view.Paint();
  const bool recorded = view.SceneBuilds() != builds;
  // The selection dialog's buttons: the model's selection as a whole, then
  // the view told that only the selection changed.
  auto selectAll = [&](int category, int value) {
    flow.SetSelection(category, value);
    view.SelectionChanged();
    view.Paint();
  };
  Report("select all elements", Median([&] { selectAll(10, 0); }, [&] { selectAll(2, 1); }), 100);
  Report("deselect all (cancel)", Median([&] { selectAll(2, 1); }, [&] { selectAll(10, 0); }), 100);
  // The selection dialog's rectangle: a drag over the middle quarter of the
  // window selects the elements inside (press, drag, release, frame).
  g_rectSelect = 1;
  Report("rectangle selection (elements)", Median([&] { selectAll(10, 0); }, [&] {
           view.OnLeftButtonDown(width / 4, height / 4, false, false);
           view.OnMouseMove(3 * width / 4, 3 * height / 4, false, false);
           view.OnLeftButtonUp();
           view.Paint();
         }),
         200);
  Report("  the selection alone (no frame)", Median([&] { selectAll(10, 0); }, [&] {
           view.OnLeftButtonDown(width / 4, height / 4, false, false);
           view.OnMouseMove(3 * width / 4, 3 * height / 4, false, false);
           view.OnLeftButtonUp();
         }),
         200);
  g_rectSelect = 0;
  selectAll(10, 0);

  // A contour of the potential phi = x, as a calculation of this model gives.
  for (int i = 0; i < flow.NodeCount(); ++i) flow.Node(i).m_values.At(0) = flow.Node(i).X();
  flow.m_calculated = 1;
  g_selectKind = 0;
  Report("result shown (contour, first frame)", Median([&] { g_displayKind = 0, view.Paint(); }, [&] {
           flow.PrepareResult(1);
           g_displayKind = 1;
           view.Paint();
         }),
         1000);
  int range = 0;
  Report("legend range changed", Median(nothing, [&] {
           flow.SetResultRange(1.0 + (++range % 2) * 0.5, 0.0);
           SceneChanged();
           view.Paint();
         }),
         1000);
  Report("contour, redraw", Median(nothing, paint), elements <= 150000 ? 50 : 0);

  // The same mesh as a bent plate: displacements that give every element
  // its own stresses, magnified to a tenth of the plate at the free end;
  // its displacement and von Mises stress on the deformed mesh, and the
  // stress with the undeformed outline.
  {
    CAnalysisStructure plate;
    BuildModel(plate, RectangleMesh(side, side, 1.0, 1.0));
    const int steel = plate.AddMaterial("steel", 2.05e5, 0.3, 7.85e-9, 0, "");
    const int thickness = plate.AddThickness("t", 1.0);
    AssignToAllElements(plate, steel, thickness);
    for (int i = 0; i < plate.NodeCount(); ++i) {
      const double x = plate.Node(i).X(), y = plate.Node(i).Y();
      plate.Node(i).m_values = CMatrix::Point(-0.01 * (y - 0.5) * x, 0.005 * x * x);
    }
    plate.m_calculated = 1;
    plate.m_vectorScale = 20;
    struct CShown {
      const char* what;
      int kind, undeformed;
    };
    for (const CShown& shown : {CShown{"deformed (U)", 1, 0}, CShown{"deformed (VM)", 7, 0}, CShown{"VM + outline", 7, 1}}) {
      CDisplaySettings settings = plate.GetDisplaySettings();
      settings.m_showUndeformed = shown.undeformed;
      plate.SetDisplaySettings(settings);
      std::printf("  %s:\n", shown.what);
      Report("  result shown (first frame)", Median([&] { g_displayKind = 0, view.Paint(); }, [&] {
               plate.PrepareResult(shown.kind);
               g_displayKind = shown.kind;
               view.Paint();
             }),
             1000);
      Report("  frame after a rotation", Median([&] { view.m_camera.Rotate(++turn % 2 ? 4 : -4, 2); }, paint), 200);
    }
    g_displayKind = 0;
    view.FitToModel();
  }
  g_pAnalysis = &flow;

  g_displayKind = 0;
  g_selectKind = 2;
  view.Paint();
  double depth = 0;
  unsigned id = 0;
  Report("pick alone", Median(nothing, [&] { id = view.PickAt(cx, cy, depth); }), 0);
  std::printf("  picked id %u; a toggle %s the model's drawing; peak memory %.0f MB\n", id,
              recorded ? "recorded" : "did not record", PeakMemoryMB());
  view.ReleaseGL();
  return id == 0 || recorded ? 1 : 0;
}
