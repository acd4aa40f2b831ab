// Opening big models in the real window: imports a generated .vor mesh and
// opens a generated project of about ELEMENTS triangles through the main
// window's own commands, the way a user does (run it under xvfb-run).
//   velk-bench-open ELEMENTS [FOLDER]
// Prints for each file the time of the command (reading, building the model,
// the operation tree, the fit request) and the time until the view has shown
// its first picture of the model, and the peak memory of the process. The
// files are written to FOLDER (default /tmp) and removed again.
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "AnalysisFlow.h"
#include "AppState.h"
#include "BenchSupport.h"
#include "Document.h"
#include "MainFrame.h"
#include "MeshGenerator.h"
#include "VELKApp.h"
#include "VELKView.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Waits for the next picture the view puts on the screen.
void WaitForFrame(CMainFrame& frame) {
  QEventLoop loop;
  QObject::connect(frame.View(), &QOpenGLWidget::frameSwapped, &loop, &QEventLoop::quit);
  QTimer::singleShot(600000, &loop, &QEventLoop::quit);
  loop.exec();
}

// Runs the window command on the file and prints its figures.
void Measure(CMainFrame& frame, const char* label, const char* action, const std::string& path) {
  frame.SetFileChooser([path](bool, const std::string&, const QString&) { return QString::fromStdString(path); });
  const auto start = std::chrono::steady_clock::now();
  frame.Action(action)->trigger();
  const double command = Seconds(start);
  WaitForFrame(frame);
  const double shown = Seconds(start);
  std::printf("  %-8s command %7.3f s, first picture after %7.3f s\n", label, command, shown);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  std::setlocale(LC_ALL, "C");
  const int elements = argc > 1 ? std::atoi(argv[1]) : 100000;
  const std::filesystem::path folder = argc > 2 ? argv[2] : "/tmp";
  const int side = GridSide(elements / 2);
  const std::string mesh = (folder / "velk-bench-open.vor").string();
  const std::string project = (folder / "velk-bench-open.velk").string();

  PrepareApplicationProcess();
  {
    const CImportedMesh generated = RectangleMesh(side, side, 1.0, 1.0);
    if (!WriteMeshFile(generated, mesh)) return 1;
    g_analysisMode = 3;
    CVELKDoc doc;
    BuildFlowBenchModel(dynamic_cast<CAnalysisFlow&>(*doc.Analysis()), side);
    if (!doc.SaveProject(project)) return 1;
    std::printf("open: %d nodes, %d elements, %d outline lines\n", doc.Analysis()->NodeCount(),
                doc.Analysis()->ElementCount(), doc.Analysis()->LineCount());
  }

  CVELKApp app;
  if (!app.InitInstance({})) return 1;
  CMainFrame& frame = app.Frame();
  frame.resize(1280, 800);
  frame.show();
  WaitForFrame(frame);

  Measure(frame, ".vor", "importVor", mesh);
  app.Document().SetModifiedFlag(false);
  Measure(frame, ".velk", "open", project);
  std::printf("  peak memory %.0f MB\n", PeakMemoryMB());
  std::filesystem::remove(mesh);
  std::filesystem::remove(project);
  return 0;
}
