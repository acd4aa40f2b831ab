// Long work in the real main window: the engine's messages and progress
// from a worker thread reach the window's thread; a calculation runs off
// the window's thread while the window repaints and refuses model changes,
// and the cancel button of the status bar stops it without changing
// anything.
#include <QAbstractButton>
#include <QAction>
#include <QMessageBox>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <atomic>
#include <thread>

#include "AnalysisFlow.h"
#include "AppState.h"
#include "Document.h"
#include "MainFrame.h"
#include "MeshGenerator.h"
#include "ModalScript.h"
#include "StatusProgressHost.h"
#include "SystemMatrix.h"
#include "VELKApp.h"
#include "VELKView.h"
#include "WindowTestMain.h"
#include "WindowTestSupport.h"
#include "WindowThread.h"

using namespace window_test;

namespace {

// Records on which thread each call arrives.
class CThreadRecorder : public CUserInterface, public CProgressHost {
 public:
  bool Message(const std::string& text, bool) override {
    onWindowThread = onWindowThread && QThread::currentThread() == qApp->thread();
    texts.push_back(text);
    return text == "ok?";
  }
  bool CreateBar(int, const std::string&, int) override {
    onWindowThread = onWindowThread && QThread::currentThread() == qApp->thread();
    return true;
  }
  void SetPos(int, int pos) override {
    onWindowThread = onWindowThread && QThread::currentThread() == qApp->thread();
    positions.push_back(pos);
  }
  void DestroyBar(int) override {}

  bool onWindowThread = true;
  std::vector<std::string> texts;
  std::vector<int> positions;
};

// Runs fn on a thread of its own while the window's thread goes on with
// its events, as the window does during long work.
void OnWorker(const std::function<void()>& fn) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    fn();
    done = true;
  });
  while (!done) QApplication::processEvents(QEventLoop::AllEvents, 10);
  worker.join();
  QApplication::processEvents();
}

}  // namespace

class LongWorkWindowTest : public QObject {
  Q_OBJECT

 private:
  CAnalysisFlow& Flow() { return *dynamic_cast<CAnalysisFlow*>(g_pAnalysis); }
  CMainFrame& Frame() { return m_app->Frame(); }

  std::unique_ptr<CVELKApp> m_app;
  CModalScript m_guard;  // closes (and reports) windows that no step expects

 private slots:
  void initTestCase() {
    m_app = std::make_unique<CVELKApp>();
    QVERIFY(m_app->InitInstance({}));
    Frame().resize(1000, 700);
    Frame().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Frame()));
    if (!Frame().View()->HasUsableGL()) QSKIP("no OpenGL with the fixed-function pipeline here");
  }

  void callsFromAWorkerReachTheWindowThread() {
    CThreadRecorder target;
    CWindowThreadInterface ui(target, &Frame());
    CWindowThreadProgressHost progress(target, &Frame());
    bool answer = false;
    OnWorker([&] {
      answer = ui.Message("ok?", true);
      ui.Message("fine", false);
      progress.CreateBar(1, "", 0);
      for (int pos : {0, 0, 10, 10, 90}) progress.SetPos(1, pos);
    });
    QVERIFY(answer);
    QVERIFY(target.onWindowThread);
    QCOMPARE(target.texts, (std::vector<std::string>{"ok?", "fine"}));
    // In order, each change once.
    QCOMPARE(target.positions, (std::vector<int>{0, 10, 90}));
    // From the window's own thread the calls go straight through.
    QVERIFY(!ui.Message("no", true));
    QCOMPARE(target.texts.size(), size_t{3});
  }

  void aPhaseMovesTheBarByItself() {
    CStatusProgressHost& host = *Frame().ProgressHost();
    QVERIFY(host.CreateBar(1, "", 0));
    host.SetPhase(1, 10, 90, 0.5);
    QCOMPARE(host.Bar(1)->value(), 10);
    QTRY_VERIFY(host.Bar(1)->value() > 40);
    QTest::qWait(600);
    QVERIFY2(host.Bar(1)->value() < 90, "short of the phase's end until the next position");
    host.SetPos(1, 95);
    QCOMPARE(host.Bar(1)->value(), 95);
    host.DestroyBar(1);
  }

  void aHaltedBarStandsStill() {
    CStatusProgressHost& host = *Frame().ProgressHost();
    QVERIFY(host.CreateBar(1, "", 0));
    host.SetPhase(1, 10, 90, 0.3);
    QTRY_VERIFY(host.Bar(1)->value() > 10);
    host.SetHalted(true);
    const int at = host.Bar(1)->value();
    QTest::qWait(300);
    QCOMPARE(host.Bar(1)->value(), at);
    host.SetPos(1, 95);
    host.SetPhase(1, 0, 50, 0.1);
    QCOMPARE(host.Bar(1)->value(), at);
    host.SetHalted(false);
    host.SetPos(1, 95);
    QCOMPARE(host.Bar(1)->value(), 95);
    host.DestroyBar(1);
  }

  void aCancelledCalculationChangesNothing() {
    // A model whose dense solve takes about a second, with results of an
    // earlier calculation to keep.
    m_app->Document().OnNewDocument();
    BuildModel(Flow(), RectangleMesh(44, 30, 2.0, 1.0));
    const int left = Flow().AddVelocityPotentialBC(1, 0, CMatrix::Point(0, 0));
    AttachToLines(Flow(), left, [](double x, double) { return x == 0.0; });
    for (int i = 0; i < Flow().NodeCount(); ++i) Flow().Node(i).m_values.At(0) = -7.0;
    Flow().m_calculated = 1;
    Flow().m_vectorScale = 2.5;
    m_app->Document().SetModifiedFlag(false);
    Frame().UpdateAllViews();
    SetSolverKind(SolverKind::Dense);

    // While the calculation runs: the tree and the model's commands wait,
    // the camera and the copy stay, the view still paints, and the cancel
    // button stops the work.
    bool treeDisabled = false, openDisabled = false, fitEnabled = false, cancelShown = false, barsHalted = false;
    int framesWhileBusy = -1;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&] {
      if (!Frame().IsBusy()) return;
      if (framesWhileBusy < 0) {
        framesWhileBusy = 0;
        connect(Frame().View(), &QOpenGLWidget::frameSwapped, this, [&] { framesWhileBusy += Frame().IsBusy(); });
        Frame().View()->Scene().m_camera.m_zoom = 1.2f;
        Frame().View()->update();
        return;
      }
      if (framesWhileBusy == 0) return;
      treeDisabled = !Frame().Tree()->isEnabled();
      openDisabled = !Frame().Action("open")->isEnabled();
      fitEnabled = Frame().Action("fit")->isEnabled();
      cancelShown = Frame().CancelButton()->isVisible() && Frame().CancelButton()->isEnabled();
      Frame().CancelButton()->click();
      barsHalted = Frame().ProgressHost()->IsHalted();
      poll.stop();
    });
    poll.start();
    CModalScript script;
    script.Then("VELK", [](QWidget* w) {
      QCOMPARE(qobject_cast<QMessageBox*>(w)->text(), QString("計算を実行します"));
      qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
    });
    ClickTreeItem(Frame(), {"計算実行"});
    QTRY_VERIFY(script.Done());
    QTRY_VERIFY_WITH_TIMEOUT(!Frame().IsBusy(), 30000);
    disconnect(Frame().View(), &QOpenGLWidget::frameSwapped, this, nullptr);
    SetSolverKind(SolverKind::Sparse);

    QVERIFY(framesWhileBusy > 0);
    QVERIFY(treeDisabled);
    QVERIFY(openDisabled);
    QVERIFY(fitEnabled);
    QVERIFY(cancelShown);
    for (int i = 0; i < Flow().NodeCount(); ++i) QCOMPARE(Flow().Node(i).m_values.At(0), -7.0);
    QCOMPARE(Flow().m_calculated, 1);
    QCOMPARE(Flow().m_vectorScale, 2.5);
    QVERIFY(!m_app->Document().IsModified());
    QVERIFY(Frame().Tree()->isEnabled());
    QVERIFY(Frame().Action("open")->isEnabled());
    QVERIFY(!Frame().CancelButton()->isVisible());
    QVERIFY2(barsHalted, "the bars stop at the click");
    QCOMPARE(Frame().statusBar()->currentMessage(), QString("計算を中止しました"));

    // Without a cancel the same calculation ends as before.
    script.Then("VELK", [](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click(); });
    script.Then("VELK", [](QWidget* w) {
      QVERIFY(qobject_cast<QMessageBox*>(w)->text().startsWith("計算が終了しました!"));
      qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
    });
    ClickTreeItem(Frame(), {"計算実行"});
    QTRY_VERIFY(script.Done());
    QTRY_VERIFY(!Frame().IsBusy());
    QCOMPARE(Flow().Node(0).m_values.At(0), 0.0);
    QVERIFY(m_app->Document().IsModified());
    QVERIFY2(Frame().statusBar()->currentMessage().isEmpty(), "the next work takes the stop message away");
    QVERIFY(!Frame().ProgressHost()->IsHalted());
    m_app->Document().SetModifiedFlag(false);
  }

  void cleanupTestCase() {
    QVERIFY2(m_guard.Unexpected().isEmpty(), qPrintable(m_guard.Unexpected().join('\n')));
    m_app.reset();
  }
};

VELK_WINDOW_TEST_MAIN(LongWorkWindowTest)

#include "LongWorkWindowTest.moc"
