// The conditions' labels in the real main window: one label per run of
// outline lines carrying a condition, inside the view, never over another
// label, and none where the lines are too short for the text; on the fin,
// on the holes of a Gmsh mesh and on a million elements.
#include <QtTest>
#include <chrono>

#include "AnalysisFlow.h"
#include "AnalysisStructure.h"
#include "AppState.h"
#include "LineRuns.h"
#include "MainFrame.h"
#include "MeshGenerator.h"
#include "ModalScript.h"
#include "VELKApp.h"
#include "VELKView.h"
#include "WindowTestMain.h"
#include "WindowTestSupport.h"

using namespace window_test;

class LabelWindowTest : public QObject {
  Q_OBJECT

 private:
  CMainFrame& Frame() { return m_app->Frame(); }
  CSceneView& Scene() { return Frame().View()->Scene(); }

  void ShowLabels(bool show) {
    CDisplaySettings s = g_pAnalysis->GetDisplaySettings();
    s.m_showBCText = show;
    g_pAnalysis->SetDisplaySettings(s);
    Frame().UpdateAllViews();
  }

  // The runs of all conditions: the labels there are room for.
  int RunCount() {
    std::vector<int> ids;
    for (int i = 0; i < g_pAnalysis->LineCount(); ++i)
      if (int id = g_pAnalysis->Line(i).m_bcId; id && std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
    int runs = 0;
    for (int id : ids) runs += static_cast<int>(CarryingLineRuns(*g_pAnalysis, id).size());
    return runs;
  }

  // The labels the view shows lie inside it and apart; every pixel that the
  // labels change lies in one of them. Empty when so, else what is wrong.
  QString LabelFault(const std::vector<CLabelPlace>& labels) {
    ShowLabels(false);
    const QImage without = GrabView(Frame());
    ShowLabels(true);
    const QImage with = GrabView(Frame());
    const int w = with.width(), h = with.height();
    for (size_t i = 0; i < labels.size(); ++i) {
      const CLabelPlace& a = labels[i];
      if (a.x0 < 0 || a.y0 < 0 || a.x1 > w || a.y1 > h)
        return QString("label %1 leaves the view: %2..%3 x %4..%5").arg(i).arg(a.x0).arg(a.x1).arg(a.y0).arg(a.y1);
      for (size_t j = 0; j < i; ++j) {
        const CLabelPlace& b = labels[j];
        if (a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1) return QString("labels %1 and %2 overlap").arg(j).arg(i);
      }
    }
    int changed = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (with.pixel(x, y) == without.pixel(x, y)) continue;
        ++changed;
        const double wy = h - 1 - y;  // the boxes count from the bottom
        const bool inside = std::any_of(labels.begin(), labels.end(), [&](const CLabelPlace& l) {
          return x >= l.x0 - 2 && x <= l.x1 + 2 && wy >= l.y0 - 2 && wy <= l.y1 + 2;
        });
        if (!inside) return QString("label pixels outside the labels at (%1, %2)").arg(x).arg(y);
      }
    if (!labels.empty() && changed == 0) return "no label drawn";
    return {};
  }

  std::unique_ptr<CVELKApp> m_app;
  CModalScript m_guard;

 private slots:
  void initTestCase() {
    m_app = std::make_unique<CVELKApp>();
    QVERIFY(m_app->InitInstance({}));
    Frame().resize(1000, 760);
    Frame().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Frame()));
    if (!Frame().View()->HasUsableGL()) QSKIP("no OpenGL with the fixed-function pipeline here");
  }

  void aMillionElementsShowOneLabelForTheirSide() {
    auto* flow = dynamic_cast<CAnalysisFlow*>(g_pAnalysis);
    QVERIFY(flow);
    const auto start = std::chrono::steady_clock::now();
    BuildModel(*flow, RectangleMesh(708, 708, 1.0, 1.0));
    QVERIFY(flow->ElementCount() > 1000000);
    const int id = flow->AddVelocityPotentialBC(1, 0, CMatrix::Point(1, 0));
    QCOMPARE(AttachToLines(*flow, id, [](double x, double) { return x == 0.0; }), 708);
    g_fitViewPending = 1;
    Frame().UpdateAllViews();
    GrabView(Frame());
    // The nodes are thinned: the grey fill shows between them.
    const QImage picture = GrabView(Frame());
    const QPoint a = ModelPixel(Frame().View(), 0.25, 0.25), b = ModelPixel(Frame().View(), 0.75, 0.75);
    int grey = 0, all = 0;
    for (int y = std::min(a.y(), b.y()); y < std::max(a.y(), b.y()); ++y)
      for (int x = std::min(a.x(), b.x()); x < std::max(a.x(), b.x()); ++x, ++all) grey += Near(picture.pixelColor(x, y), 0x7D7D7D, 3);
    QVERIFY2(grey > 0.6 * all, qPrintable(QString("%1 of %2 grey").arg(grey).arg(all)));
    const auto labels = Scene().ShownLabels();
    QCOMPARE(static_cast<int>(labels.size()), 1);
    const QString fault = LabelFault(labels);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    qInfo("a million elements: %.1f s",
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }

  void theFinShowsEveryRunOnceInsideTheView() {
    QVERIFY(Frame().OpenDocument(VELK_SOURCE_DIR "/examples/fin-heat.velk", false));
    GrabView(Frame());
    // The temperature on the left side, the convection round the three
    // others: one run each.
    const auto labels = Scene().ShownLabels();
    QCOMPARE(RunCount(), 2);
    QCOMPARE(static_cast<int>(labels.size()), 2);
    QString fault = LabelFault(labels);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    // Zoomed in on a corner, the labels of the runs it shows stay inside.
    Scene().m_camera.m_zoom = 4;
    Frame().View()->update();
    GrabView(Frame());
    fault = LabelFault(Scene().ShownLabels());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    Frame().FitView();
  }

  void aHoleOfManyLinesHasOneLabel() {
    QVERIFY(Frame().OpenDocument(VELK_SOURCE_DIR "/examples/plate-holes.velk", false));
    auto* plate = dynamic_cast<CAnalysisStructure*>(g_pAnalysis);
    QVERIFY(plate);
    GrabView(Frame());
    const int before = static_cast<int>(Scene().ShownLabels().size());  // the load on the right side
    QCOMPARE(before, 1);
    const int runsBefore = RunCount();
    // A load on the left hole (radius 15 at (70, 40)), one line per edge.
    const int id = plate->AddLoadBC(CMatrix::Point(0, 100), "hole");
    const int lines = AttachToLines(*plate, id, [](double x, double y) { return std::hypot(x - 70, y - 40) < 15.5; });
    QVERIFY2(lines > 20, qPrintable(QString::number(lines)));
    QCOMPARE(RunCount(), runsBefore + 1);
    Frame().UpdateAllViews();
    GrabView(Frame());
    const auto labels = Scene().ShownLabels();
    QCOMPARE(static_cast<int>(labels.size()), before + 1);
    const QString fault = LabelFault(labels);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }

  void observationPointsShowTheirNamesBesideThem() {
    QVERIFY(Frame().OpenDocument(VELK_SOURCE_DIR "/examples/duct-acoustic.velk", false));
    std::vector<int> observed;
    for (int i = 0; i < g_pAnalysis->NodeCount(); ++i)
      if (g_pAnalysis->Node(i).m_observation) observed.push_back(i);
    QVERIFY(!observed.empty());
    const QImage named = GrabView(Frame());
    const std::string name = g_pAnalysis->Node(observed[0]).m_name.Str();
    g_pAnalysis->Node(observed[0]).m_name = "";
    Frame().UpdateAllViews();
    const QImage unnamed = GrabView(Frame());
    g_pAnalysis->Node(observed[0]).m_name = name;
    // The name (Japanese, drawn in a font that has it) changes cyan pixels
    // up and right of the point, within a label's width.
    const QPoint at = ModelPixel(Frame().View(), g_pAnalysis->Node(observed[0]).X(), g_pAnalysis->Node(observed[0]).Y());
    int changed = 0, elsewhere = 0;
    for (int y = 0; y < named.height(); ++y)
      for (int x = 0; x < named.width(); ++x) {
        if (named.pixel(x, y) == unnamed.pixel(x, y)) continue;
        const bool beside = x >= at.x() && x <= at.x() + 120 && y <= at.y() && y >= at.y() - 60;
        (beside && Near(named.pixelColor(x, y), 0xFFFF00, 3) ? changed : elsewhere)++;
      }
    QVERIFY2(changed > 20 && elsewhere == 0, qPrintable(QString("%1 beside, %2 elsewhere").arg(changed).arg(elsewhere)));
  }

  void cleanupTestCase() { m_app.reset(); }
};

VELK_WINDOW_TEST_MAIN(LabelWindowTest)
#include "LabelWindowTest.moc"
