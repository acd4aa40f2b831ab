// The model view of the real main window on a fine mesh: a result stays
// readable with the default settings (element edges and arrows that would
// lie closer than a few pixels are left out or thinned, and come back when
// zoomed in), a pick toggle draws the changed entity over the recorded
// drawing instead of recording the model again, and a whole selection
// recolours the recorded drawing.
#include <QCheckBox>
#include <QtTest>

#include "AnalysisFlow.h"
#include "AppState.h"
#include "ColorScale.h"
#include "Document.h"
#include "MainFrame.h"
#include "MeshGenerator.h"
#include "ModalScript.h"
#include "SelectDialog.h"
#include "TreeCommands.h"
#include "VELKApp.h"
#include "VELKView.h"
#include "WindowTestMain.h"
#include "WindowTestSupport.h"

using namespace window_test;

namespace {

// A colour of the contour scale: one channel full, one empty (white arrows,
// grey edges and the black background are not).
bool ScaleColour(QColor c) {
  const int channels[3] = {c.red(), c.green(), c.blue()};
  const int high = *std::max_element(channels, channels + 3), low = *std::min_element(channels, channels + 3);
  return high >= 250 && low <= 5;
}

}  // namespace

class ViewWindowTest : public QObject {
  Q_OBJECT

 private:
  CAnalysisFlow& Flow() { return *dynamic_cast<CAnalysisFlow*>(g_pAnalysis); }
  CMainFrame& Frame() { return m_app->Frame(); }
  CSceneView& Scene() { return Frame().View()->Scene(); }
  // The pixels of the model's area (the unit square), away from its border
  // and from the caption and legend at the upper left.
  template <class Fn>
  void ForModelPixels(const QImage& image, Fn fn) {
    const QPoint a = ModelPixel(Frame().View(), 0, 0), b = ModelPixel(Frame().View(), 1, 1);
    const int x0 = std::max({std::min(a.x(), b.x()) + 4, 0}), x1 = std::min(std::max(a.x(), b.x()) - 4, image.width());
    const int y0 = std::max(std::min(a.y(), b.y()) + 4, 0), y1 = std::min(std::max(a.y(), b.y()) - 4, image.height());
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (x > 260 || y > 360) fn(image.pixelColor(x, y));
  }
  double ShareOf(const QImage& image, const std::function<bool(QColor)>& test) {
    int all = 0, matching = 0;
    ForModelPixels(image, [&](QColor c) {
      ++all;
      matching += test(c);
    });
    return all ? static_cast<double>(matching) / all : 0;
  }

  // The element nearest the middle and its centroid, away from the nodes.
  int MiddleElement(double& x, double& y) {
    int e = 0;
    double best = 1e9;
    for (int i = 0; i < Flow().ElementCount(); ++i) {
      double cx = 0, cy = 0;
      for (int c = 0; c < 3; ++c) cx += Flow().Element(i).Node(c)->X() / 3, cy += Flow().Element(i).Node(c)->Y() / 3;
      const double d = std::hypot(cx - 0.5, cy - 0.5);
      if (d < best) best = d, e = i, x = cx, y = cy;
    }
    return e;
  }

  // The element selection dialog open and the view zoomed in on the middle
  // element, drawn once: the element's number and its pixel.
  QPoint ZoomedOnTheMiddleElement(int& element) {
    Frame().OpenSelectDialog(2);
    Scene().m_camera.m_zoom = 30;
    Frame().View()->update();
    GrabView(Frame());
    double x = 0, y = 0;
    element = MiddleElement(x, y);
    return ModelPixel(Frame().View(), x, y);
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
    // 100k elements, with the default display settings.
    BuildModel(Flow(), RectangleMesh(224, 224, 1.0, 1.0));
    QVERIFY(Flow().ElementCount() > 100000);
    const CDisplaySettings s = Flow().GetDisplaySettings();
    QVERIFY(s.m_showEdge && s.m_showVectors);
    g_fitViewPending = 1;
    Frame().UpdateAllViews();
  }

  void aFineContourIsReadableWithTheDefaultSettings() {
    // The potential of a flow along x: a velocity of 1 in every element.
    for (int i = 0; i < Flow().NodeCount(); ++i) Flow().Node(i).m_values.At(0) = Flow().Node(i).X();
    Flow().m_calculated = 1;
    QVERIFY(ShowResultKind(1));
    Frame().UpdateAllViews();
    const double covered = ShareOf(GrabView(Frame()), ScaleColour);
    QVERIFY2(covered > 0.97, qPrintable(QString::number(covered)));

    // Zoomed in, the edges come back.
    Scene().m_camera.m_zoom = 25;
    Frame().View()->update();
    const double grey = ShareOf(GrabView(Frame()), [](QColor c) { return Near(c, 0x7D7D7D, 3); });
    QVERIFY2(grey > 0.02, qPrintable(QString::number(grey)));
    Frame().FitView();
  }

  void aFinePlainModelShowsItsFill() {
    g_displayKind = 0;
    Frame().UpdateAllViews();
    // Nodes (yellow points of 5 pixels) are thinned until the fill shows
    // between them: not a solid field of yellow dots.
    const QImage withNodes = GrabView(Frame());
    const double yellow = ShareOf(withNodes, [](QColor c) { return Near(c, 0x00FFFF, 3); });
    const double shown = ShareOf(withNodes, [](QColor c) { return Near(c, 0x7D7D7D, 3); });
    QVERIFY2(yellow > 0.02 && yellow < 0.3, qPrintable(QString::number(yellow)));
    QVERIFY2(shown > 0.6, qPrintable(QString::number(shown)));
    // Zoomed in, every node comes back.
    Scene().m_camera.m_zoom = 25;
    Frame().View()->update();
    const QImage zoomed = GrabView(Frame());
    for (int n : {Flow().NodeCount() / 2, Flow().NodeCount() / 2 + 1}) {
      // Beside the node's centre, where no edge that meets there passes.
      const QPoint centre = ModelPixel(Frame().View(), Flow().Node(n).X(), Flow().Node(n).Y());
      int yellow = 0;
      for (QPoint d : {QPoint(1, 1), QPoint(1, -1), QPoint(-1, 1), QPoint(-1, -1)})
        yellow += Near(zoomed.pixelColor(centre + d), 0x00FFFF, 3);
      QVERIFY2(yellow >= 2, qPrintable(Describe(zoomed.pixelColor(centre + QPoint(1, -1)))));
    }
    Frame().FitView();
    // Without them the fill shows, not the edges.
    Frame().Action("showNodes")->trigger();
    const double fill = ShareOf(GrabView(Frame()), [](QColor c) { return Near(c, 0x7D7D7D, 3); });
    QVERIFY2(fill > 0.97, qPrintable(QString::number(fill)));
    Frame().Action("showNodes")->trigger();
  }

  void aPickToggleDrawsOnlyTheChangedEntity() {
    g_displayKind = 0;
    int e = 0;
    const QPoint at = ZoomedOnTheMiddleElement(e);
    const int builds = Scene().SceneBuilds(), overlays = Scene().OverlayBuilds(), kept = Scene().KeptPictureFrames();
    QTest::mouseClick(Frame().View(), Qt::LeftButton, {}, at);
    QCOMPARE(Flow().Element(e).m_selected, 1);
    QColor c = GrabView(Frame()).pixelColor(at);
    QVERIFY2(Near(c, 0x0000FF), qPrintable(Describe(c)));
    QCOMPARE(Scene().SceneBuilds(), builds);
    QVERIFY(Scene().OverlayBuilds() > overlays);
    QVERIFY2(Scene().KeptPictureFrames() > kept, "the frame starts from the kept picture");
    QTest::mouseClick(Frame().View(), Qt::LeftButton, {}, at);
    QCOMPARE(Flow().Element(e).m_selected, 0);
    c = GrabView(Frame()).pixelColor(at);
    QVERIFY2(Near(c, 0x7D7D7D), qPrintable(Describe(c)));
    QCOMPARE(Scene().SceneBuilds(), builds);
    // The selection dialog's buttons change only the selection: the outline
    // lines, all selected, are drawn over the recording too.
    Frame().OpenSelectDialog(3);
    const int lineOverlays = Scene().OverlayBuilds();
    Button(Frame().SelectDialog(), "すべて選択")->click();
    QCOMPARE(Flow().CountSelectedLines(), Flow().LineCount());
    GrabView(Frame());
    QCOMPARE(Scene().SceneBuilds(), builds);
    QVERIFY(Scene().OverlayBuilds() > lineOverlays);
    Button(Frame().SelectDialog(), "ｷｬﾝｾﾙ")->click();
    QCOMPARE(Flow().CountSelectedLines(), 0);
    GrabView(Frame());
    QCOMPARE(Scene().SceneBuilds(), builds);
    Frame().OpenSelectDialog(2);
    // A command that changes the selection as a whole records anew.
    Flow().SetSelection(2, 1);
    Frame().UpdateAllViews();
    c = GrabView(Frame()).pixelColor(at);
    QVERIFY2(Near(c, 0x0000FF), qPrintable(Describe(c)));
    QVERIFY(Scene().SceneBuilds() > builds);
    Flow().SetSelection(2, 0);
    Frame().CloseSelectDialog();
  }

  // The selection dialog's buttons on all 100k elements, zoomed in so that
  // the fill shows between edges and nodes (or on everything, whose nodes
  // cover the fill from afar) recolour the recording instead
  // of recording it anew; the picture is the one a new recording gives, and
  // a pick on it still finds the element under the cursor.
  void aWholeSelectionRecoloursTheRecordingAsANewRecordingShowsIt() {
    g_displayKind = 0;
    struct CCase {
      int category;
      double zoom;
    };
    for (const CCase& c : {CCase{2, 30}, CCase{10, 0}}) {
      Frame().OpenSelectDialog(c.category);
      Scene().m_camera.m_zoom = c.zoom;
      Frame().UpdateAllViews();
      const QImage before = GrabView(Frame());
      const int builds = Scene().SceneBuilds(), recolours = Scene().Recolours();
      Button(Frame().SelectDialog(), "すべて選択")->click();
      QCOMPARE(Flow().CountSelectedElements(), Flow().ElementCount());
      const QImage recoloured = GrabView(Frame());
      QCOMPARE(Scene().SceneBuilds(), builds);
      QCOMPARE(Scene().Recolours(), recolours + 1);
      QVERIFY2(recoloured != before, "the selection shows");
      Scene().InvalidateScene();
      Frame().View()->update();
      QVERIFY2(GrabView(Frame()) == recoloured, qPrintable(QString("category %1").arg(c.category)));
      QCOMPARE(Scene().SceneBuilds(), builds + 1);

      // Picks on a recoloured recording: the element in the middle.
      Button(Frame().SelectDialog(), "ｷｬﾝｾﾙ")->click();
      QCOMPARE(Flow().CountSelectedElements(), 0);
      QVERIFY2(GrabView(Frame()) == before, qPrintable(QString("category %1").arg(c.category)));
      QCOMPARE(Scene().SceneBuilds(), builds + 1);
      QCOMPARE(Scene().Recolours(), recolours + 2);
      int e = 0;
      QTest::mouseClick(Frame().View(), Qt::LeftButton, {}, ZoomedOnTheMiddleElement(e));
      QCOMPARE(Flow().Element(e).m_selected, 1);
      QCOMPARE(Flow().CountSelectedElements(), 1);
      QCOMPARE(Scene().SceneBuilds(), builds + 1);
      Flow().SetSelection(2, 0);
      Frame().CloseSelectDialog();
      Frame().UpdateAllViews();
    }
    Frame().FitView();
  }

  void theRectangleOfTheSelectionDialogSelectsByDragging() {
    g_displayKind = 0;
    Frame().OpenSelectDialog(2);
    QCheckBox* box = nullptr;
    for (QCheckBox* b : Frame().SelectDialog()->findChildren<QCheckBox*>())
      if (b->text() == "矩形選択(作成中）") box = b;
    QVERIFY(box);
    box->click();
    QCOMPARE(g_rectSelect, 1);
    GrabView(Frame());
    // A drag over the lower left quarter of the unit square, then Shift
    // adds the lower right one, then Ctrl takes the left part away again.
    auto drag = [&](QPointF from, QPointF to, Qt::KeyboardModifiers keys) {
      QWidget* view = Frame().View();
      const double ratio = view->devicePixelRatioF();
      auto at = [&](QPointF model) { return ModelPixel(Frame().View(), model.x(), model.y()) / ratio; };
      QTest::mousePress(view, Qt::LeftButton, keys, at(from));
      QTest::mouseMove(view, at((from + to) / 2));
      QTest::mouseMove(view, at(to));
      QTest::mouseRelease(view, Qt::LeftButton, keys, at(to));
      QApplication::processEvents();
    };
    auto selectedIn = [&](double x0, double x1) {
      int in = 0, out = 0;
      for (int i = 0; i < Flow().ElementCount(); ++i) {
        const CElement& e = Flow().Element(i);
        const double cx = (e.Node(0)->X() + e.Node(1)->X() + e.Node(2)->X()) / 3;
        const double cy = (e.Node(0)->Y() + e.Node(1)->Y() + e.Node(2)->Y()) / 3;
        if (!e.m_selected) continue;
        if (cx > x0 && cx < x1 && cy < 0.48) ++in;
        if (cx < x0 - 0.04 || cx > x1 + 0.04 || cy > 0.52) ++out;  // clearly beyond the rectangle
      }
      return std::make_pair(in, out);
    };
    drag({-0.05, -0.05}, {0.5, 0.5}, Qt::NoModifier);
    auto [in, out] = selectedIn(0.02, 0.48);
    QVERIFY2(in > 10000 && out == 0, qPrintable(QString("%1 inside, %2 outside").arg(in).arg(out)));
    drag({0.5, -0.05}, {1.05, 0.5}, Qt::ShiftModifier);
    QVERIFY(selectedIn(0.52, 0.98).first > 10000);
    QVERIFY2(selectedIn(0.02, 0.48).first > 10000, "Shift adds to the selection");
    drag({-0.05, -0.05}, {0.5, 0.5}, Qt::ControlModifier);
    QCOMPARE(selectedIn(0.02, 0.48).first, 0);
    QVERIFY(selectedIn(0.52, 0.98).first > 10000);
    QCOMPARE(Scene().m_camera.m_rotX, 0.0f);
    QCOMPARE(Scene().m_camera.m_zoom, 1.0f);
    box->click();
    Frame().CloseSelectDialog();
    Flow().SetSelection(10, 0);
  }

  void cleanupTestCase() {
    QVERIFY2(m_guard.Unexpected().isEmpty(), qPrintable(m_guard.Unexpected().join('\n')));
    m_app.reset();
  }
};

VELK_WINDOW_TEST_MAIN(ViewWindowTest)

#include "ViewWindowTest.moc"
