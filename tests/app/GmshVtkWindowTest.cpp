// The Gmsh import and the VTK export through the real menus: the mesh-size
// dialog of a geometry, the selection of lines by name, and the file written
// for ParaView.
#include <QAction>
#include <QElapsedTimer>
#include <QTimer>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include "Analysis.h"
#include "AppState.h"
#include "FileFilters.h"
#include "MainFrame.h"
#include "ModalScript.h"
#include "SelectDialog.h"
#include "VELKApp.h"
#include "VELKView.h"
#include "WindowTestMain.h"
#include "WindowTestSupport.h"
#include "../support/SteelAluMesh.h"

using namespace window_test;

namespace {
// A unit square with a mesh size of 0.25 at each corner. Curve 4 is "inlet", curves 1 and 3 are
// "walls" and curve 2 has no name, so an import yields four lines but two names.
const char* kSquare = R"(Point(1) = {0, 0, 0, 0.25}; Point(2) = {1, 0, 0, 0.25};
Point(3) = {1, 1, 0, 0.25}; Point(4) = {0, 1, 0, 0.25};
Line(1) = {1, 2}; Line(2) = {2, 3}; Line(3) = {3, 4}; Line(4) = {4, 1};
Curve Loop(1) = {1, 2, 3, 4}; Plane Surface(1) = {1};
Physical Curve("inlet") = {4}; Physical Curve("walls") = {1, 3};
)";
}  // namespace

// Qt Test runs the slots in the order they are declared, and they share one application and its
// current model. The first import needs the empty model of the start, the VTK test needs the
// uncalculated one left by the imports, and the cancel test needs the channel that the VTK test
// opens.
class GmshVtkWindowTest : public QObject {
  Q_OBJECT

 private:
  CMainFrame& Frame() { return m_app->Frame(); }
  // Searches the submenus one level below the menu bar for the exact title and returns their
  // entries in order, or an empty list when no title matches. Each entry of the menu bar must own
  // a menu.
  QStringList MenuTexts(const QString& menu) {
    for (QAction* file : Frame().menuBar()->actions())
      for (QAction* sub : file->menu()->actions())
        if (sub->menu() && sub->text() == menu) {
          QStringList texts;
          for (QAction* a : sub->menu()->actions()) texts << a->text();
          return texts;
        }
    return {};
  }

  std::unique_ptr<CVELKApp> m_app;
  // Has no steps of its own: it rejects a dialog that stays open for more than three seconds, so a
  // window no test expects cannot block the run.
  CModalScript m_guard;
  QTemporaryDir m_temp;
  // The file chooser returns this at the moment it is asked, so a test sets it before triggering
  // the action.
  QString m_chosenFile;

 private slots:
  void initTestCase() {
    m_app = std::make_unique<CVELKApp>();
    QVERIFY(m_app->InitInstance({}));
    Frame().SetFileChooser([this](bool, const std::string&, const QString&) { return m_chosenFile; });
    Frame().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Frame()));
  }

  void menusOfferGmshAndVtk() {
    QCOMPARE(MenuTexts("ｲﾝﾎﾟｰﾄ(&I)"), QStringList({"*.vor(&V)", "*.txt(&T)", "Gmsh(*.msh, *.geo)(&G)"}));
    QCOMPARE(MenuTexts("ｴｸｽﾎﾟｰﾄ(&E)"), QStringList({"計算結果(&R)", "VTK(*.vtu, *.pvd)(&K)", "要素の計算結果(&L)"}));
    QCOMPARE(QtNameFilters(kGmshFilter), QStringList({"Gmshﾌｧｲﾙ (*.msh *.geo)", "すべてのファイル (*)"}));
  }

  void geometryImportAsksTheMeshSizeAndNamesLines() {
    QFile geo(m_temp.filePath("square.geo"));
    QVERIFY(geo.open(QIODevice::WriteOnly));
    geo.write(kSquare);
    geo.close();
    m_chosenFile = geo.fileName();

    // Cancel imports nothing; a factor of 0.5 gives four times the triangles
    // of the file's sizes.
    CModalScript script;
    // Steps are queued before the trigger, because the dialog's modal loop keeps trigger() from
    // returning until a step has closed it.
    script.Then("ﾒｯｼｭ作成", [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    Frame().Action("importGmsh")->trigger();
    QCOMPARE(g_pAnalysis->NodeCount(), 0);
    script.Then("ﾒｯｼｭ作成", [](QWidget* w) {
      QLineEdit* edit = w->findChild<QLineEdit*>();
      // A failed comparison leaves just this lambda, not the test; the dialog then stays open
      // until a script rejects it.
      QCOMPARE(edit->text(), QString("1"));
      edit->setText("0.5");
      PressOk(w);
    });
    Frame().Action("importGmsh")->trigger();
    QVERIFY(script.Done());
    // At size 0.25 the square holds roughly 40 triangles, at 0.125 roughly 150, so the limit of
    // 100 tells whether the factor was applied.
    QVERIFY(g_pAnalysis->ElementCount() > 100);
    // One line per curve of the geometry, not per mesh edge: at 0.125 each side has about eight
    // edges.
    QCOMPARE(g_pAnalysis->LineCount(), 4);

    Frame().OpenSelectDialog(3);
    CSelectDialog* dialog = Frame().SelectDialog();
    QVERIFY(dialog && dialog->Names());
    QCOMPARE(dialog->Names()->count(), 2);
    dialog->Names()->setCurrentIndex(dialog->Names()->findText("walls"));
    Button(dialog, "名前で選択")->click();
    QCOMPARE(g_pAnalysis->CountSelectedLines(), 2);
    Frame().CloseSelectDialog();
  }

  void elementGroupsAreSelectedByName() {
    QFile msh(m_temp.filePath("two.msh"));
    QVERIFY(msh.open(QIODevice::WriteOnly));
    msh.write(kSteelAluMsh);
    msh.close();
    m_chosenFile = msh.fileName();
    // No step is queued here: a .msh file already holds its mesh, so no size is asked for.
    Frame().Action("importGmsh")->trigger();
    QCOMPARE(g_pAnalysis->ElementCount(), 4);

    // On elements the list holds the groups; on lines the line names.
    Frame().OpenSelectDialog(2);
    CSelectDialog* dialog = Frame().SelectDialog();
    QVERIFY(dialog && dialog->Names());
    QCOMPARE(dialog->Names()->count(), 2);
    QCOMPARE(dialog->Names()->itemText(0), QString("steel"));
    dialog->Names()->setCurrentIndex(dialog->Names()->findText("alu"));
    Button(dialog, "名前で選択")->click();
    QCOMPARE(g_pAnalysis->CountSelectedElements(), 2);
    QVERIFY(g_pAnalysis->Element(2).m_selected && g_pAnalysis->Element(3).m_selected);
    // Switching the category refills the name list; the combo box takes a position, not the
    // category number.
    dialog->Combo()->setCurrentIndex(CSelectDlg::PositionOfCategory(3));
    QCOMPARE(dialog->Names()->count(), 1);
    QCOMPARE(dialog->Names()->itemText(0), QString("fixed"));
    Button(dialog, "名前で選択")->click();
    QCOMPARE(g_pAnalysis->CountSelectedLines(), 1);
    // Selecting lines leaves the elements selected before as they were.
    QCOMPARE(g_pAnalysis->CountSelectedElements(), 2);
    Frame().CloseSelectDialog();
  }

  void vtkExportWritesTheCalculatedModel() {
    CModalScript script;
    // The imported square is not calculated.
    script.Then("VELK", [](QWidget* w) {
      QCOMPARE(qobject_cast<QMessageBox*>(w)->text(), QString("計算が実行されていません"));
      qobject_cast<QMessageBox*>(w)->accept();
    });
    Frame().Action("exportVtk")->trigger();
    QVERIFY(script.Done());

    Frame().OpenDocument(VELK_SOURCE_DIR "/examples/flow-channel-solved.velk", false);
    QCOMPARE(g_pAnalysis->m_calculated, 1);
    // Given without an extension; the export adds .vtu, as the next file name shows.
    m_chosenFile = m_temp.filePath("channel");
    Frame().Action("exportVtk")->trigger();
    QFile written(m_temp.filePath("channel.vtu"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray head = written.read(2000);
    QVERIFY(head.startsWith("<?xml"));
    QVERIFY(head.contains("<DataArray type=\"Float64\" Name=\"potential\""));

    // Into a folder that is not there: the message names the file and why.
    m_chosenFile = m_temp.filePath("gone/channel");
    CModalScript failed;
    failed.Then("VELK", [this](QWidget* w) {
      const QString text = qobject_cast<QMessageBox*>(w)->text();
      QVERIFY2(text.startsWith("ファイルに書き込めません\n" + m_temp.filePath("gone/channel.vtu") + "\n保存先のフォルダがありません"),
               qPrintable(text));
      qobject_cast<QMessageBox*>(w)->accept();
    });
    Frame().Action("exportVtk")->trigger();
    QVERIFY(failed.Done());
  }

  // A geometry that keeps Gmsh busy: the status bar's "中止" stops the import
  // at once, without a message, and the model stays.
  void theCancelButtonStopsAGmshImport() {
    QFile geo(m_temp.filePath("sleeping.geo"));
    QVERIFY(geo.open(QIODevice::WriteOnly));
    // Sleep holds Gmsh for 100 seconds before it reaches the geometry, so the import cannot end by
    // itself within the test.
    geo.write(QByteArray("Sleep 100;\n") + kSquare);
    geo.close();
    m_chosenFile = geo.fileName();
    const int nodes = g_pAnalysis->NodeCount();
    QVERIFY(nodes > 0);

    CModalScript script;
    script.Then("ﾒｯｼｭ作成", [](QWidget* w) { PressOk(w); });
    bool offered = false;
    // Started before the trigger, which returns only when the import is over; the click arrives
    // through the events handled meanwhile.
    QTimer::singleShot(500, this, [&] {
      offered = Frame().CancelButton()->isVisible() && Frame().CancelButton()->isEnabled();
      Frame().CancelButton()->click();
    });
    QElapsedTimer clock;
    clock.start();
    Frame().Action("importGmsh")->trigger();
    QVERIFY(script.Done());
    QVERIFY(offered);
    // The click comes at about 500 ms, which leaves some 2.5 seconds for the import to stop.
    QVERIFY(clock.elapsed() < 3000);
    QCOMPARE(g_pAnalysis->NodeCount(), nodes);
    QVERIFY(!Frame().CancelButton()->isVisible());
  }
};

VELK_WINDOW_TEST_MAIN(GmshVtkWindowTest)

#include "GmshVtkWindowTest.moc"
