// The solver choice in the real settings sheet: chosen there, it is what the
// next calculation in the window runs, and what the settings file keeps.
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>

#include "Analysis.h"
#include "AppState.h"
#include "FormDialog.h"
#include "MainFrame.h"
#include "ModalScript.h"
#include "Profile.h"
#include "SolverSettingsPage.h"
#include "VELKApp.h"
#include "WindowTestMain.h"
#include "WindowTestSupport.h"

using namespace window_test;

// Sets the equation solver through the settings sheet, runs a calculation from the operation tree
// and reads back which method ran and what the settings file holds. The slots share one window
// with a flow project opened at start, and the second relies on the tolerance that the first
// leaves behind.
class SolverSettingsWindowTest : public QObject {
  Q_OBJECT

 private:
  CMainFrame& Frame() { return m_app->Frame(); }

  // Sets the sheet's solver choice and tolerance text and presses OK.
  void ChooseInTheSheet(const QString& kind, const QString& tolerance) {
    CModalScript script;
    script.Then("設定", [&](QWidget* w) {
      auto* form = qobject_cast<CFormDialog*>(w);
      auto* combo = qobject_cast<QComboBox*>(form->NamedControl("ｿﾙﾊﾞｰ"));
      auto* edit = qobject_cast<QLineEdit*>(form->NamedControl("AMG許容残差"));
      QVERIFY(combo && edit);
      QCOMPARE(combo->count(), 3);
      // The text must match an entry exactly: findText gives -1 for an unknown one, which would
      // leave the combo without a choice.
      combo->setCurrentIndex(combo->findText(kind));
      edit->setText(tolerance);
      PressOk(form);
    });
    Frame().Action("settings")->trigger();
    QTRY_VERIFY(script.Done());
  }

  void Calculate() {
    CModalScript script;
    // Both boxes carry the same title, so only the queue order tells the question before the run
    // from the message after it. The second is closed before its text is checked, as a failing
    // check leaves the lambda at once.
    script.Then("VELK", [](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click(); });
    script.Then("VELK", [](QWidget* w) {
      const QString text = qobject_cast<QMessageBox*>(w)->text();
      qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
      QVERIFY2(text.startsWith("計算が終了しました!"), qPrintable(text));
    });
    ClickTreeItem(Frame(), {"計算実行"});
    QTRY_VERIFY2(script.Done(), qPrintable(script.Seen().join(',')));
  }

  std::unique_ptr<CVELKApp> m_app;
  CModalScript m_guard;  // closes (and reports) windows that no step expects

 private slots:
  void initTestCase() {
    g_analysisMode = 3;
    m_app = std::make_unique<CVELKApp>();
    QVERIFY(m_app->InitInstance({VELK_SOURCE_DIR "/examples/flow-channel.velk"}));
    Frame().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Frame()));
  }

  void theChosenSolverRunsTheNextCalculation() {
    QCOMPARE(GetSolverKind(), SolverKind::Automatic);
    ChooseInTheSheet("AMG法(反復解法)", "1e-9");
    QCOMPARE(GetSolverKind(), SolverKind::Amg);
    QCOMPARE(GetSolverSettings().tolerance, 1e-9);
    Calculate();
    QCOMPARE(g_pAnalysis->m_calculated, 1);
    QCOMPARE(QString::fromStdString(g_pAnalysis->m_timings.method), QString("AMG"));
    QVERIFY(g_pAnalysis->m_timings.residual <= 1e-9);

    ChooseInTheSheet("直接法", "1e-9");
    Calculate();
    QCOMPARE(QString::fromStdString(g_pAnalysis->m_timings.method), QString("CHOLMOD"));
    // Read again from the file, so the check covers what was stored and not just what is in
    // memory.
    AppProfile().Reload();
    const CSolverSettings kept = ReadSolverSettings(AppProfile());
    QCOMPARE(kept.kind, SolverKind::Sparse);
    QCOMPARE(kept.tolerance, 1e-9);
  }

  void aToleranceOutsideZeroToOneIsRefused() {
    // Waits for the message box while the script inside ChooseInTheSheet handles the sheet. No
    // step closes the sheet after the refusal; if it is still open, a script without a matching
    // step rejects it after three seconds.
    CModalScript script;
    script.Then("VELK", [](QWidget* w) {
      QCOMPARE(qobject_cast<QMessageBox*>(w)->text(), QString("AMG許容残差には0より大きく1より小さい値を入力してください"));
      qobject_cast<QMessageBox*>(w)->accept();
    });
    ChooseInTheSheet("自動", "1.5");
    QTRY_VERIFY(script.Done());
    QCOMPARE(GetSolverKind(), SolverKind::Automatic);
    // Still the value from the slot before; the 1.5 was not taken over.
    QCOMPARE(GetSolverSettings().tolerance, 1e-9);
  }
};

VELK_WINDOW_TEST_MAIN(SolverSettingsWindowTest)
#include "SolverSettingsWindowTest.moc"
