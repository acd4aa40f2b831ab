// Frame and picking times of the model view on generated square meshes,
// drawn by the same CSceneView as the application, in a freeglut window
// (run it under xvfb-run for the software renderer).
//   velk-bench-frame ELEMENTS [WIDTH HEIGHT]
// Prints the time to build the display list, the median frame time of the
// plain model and of a potential contour, and the time of one pick; then the
// same mesh as a structural plate: its displacement and von Mises stress on
// the deformed mesh, and the stress with the undeformed outline.
#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "AnalysisFlow.h"
#include "AnalysisStructure.h"
#include "AppState.h"
#include "BenchSupport.h"
#include "MeshGenerator.h"
#include "SceneView.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The first frame after a change builds the display list; the others only
// replay it.
void MeasureFrames(CSceneView& view, const char* label) {
  SceneChanged();
  auto start = std::chrono::steady_clock::now();
  view.Paint();
  glFinish();
  const double first = Seconds(start);
  std::vector<double> frames;
  for (int i = 0; i < 7; ++i) {
    start = std::chrono::steady_clock::now();
    view.Paint();
    glutSwapBuffers();
    glFinish();
    frames.push_back(Seconds(start));
  }
  std::sort(frames.begin(), frames.end());
  std::printf("  %-14s first frame (build) %8.1f ms, frame %8.1f ms (median of %zu)\n", label, first * 1e3,
              frames[frames.size() / 2] * 1e3, frames.size());
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C");
  const int elements = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int width = argc > 3 ? std::atoi(argv[2]) : 1024, height = argc > 3 ? std::atoi(argv[3]) : 768;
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
  MeasureFrames(view, "plain model");

  // A contour of the potential phi = x, as a calculation of this model gives.
  for (int i = 0; i < flow.NodeCount(); ++i) flow.Node(i).m_values.At(0) = flow.Node(i).X();
  flow.m_calculated = 1;
  flow.PrepareResult(1);
  g_displayKind = 1;
  MeasureFrames(view, "contour (VP)");

  g_displayKind = 0;
  g_selectKind = 2;
  double depth = 0;
  const auto start = std::chrono::steady_clock::now();
  const unsigned id = view.PickAt(width / 2 + 3, height / 2 + 2, depth);
  std::printf("  %-14s %8.1f ms (picked id %u)\n", "pick", Seconds(start) * 1e3, id);

  // A bent plate: displacements that give every element its own stresses,
  // magnified to a tenth of the plate at the free end.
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
  plate.PrepareResult(1);
  g_displayKind = 1;
  MeasureFrames(view, "deformed (U)");
  auto prepare = std::chrono::steady_clock::now();
  plate.PrepareResult(7);
  std::printf("  %-14s %8.1f ms (stresses of every element)\n", "range (VM)", Seconds(prepare) * 1e3);
  g_displayKind = 7;
  MeasureFrames(view, "deformed (VM)");
  CDisplaySettings outline = plate.GetDisplaySettings();
  outline.m_showUndeformed = 1;
  plate.SetDisplaySettings(outline);
  MeasureFrames(view, "VM + outline");

  std::printf("  peak memory     %8.0f MB\n", PeakMemoryMB());
  view.ReleaseGL();
  return id == 0 ? 1 : 0;
}
