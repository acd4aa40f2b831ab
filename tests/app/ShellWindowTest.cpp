// The real main window under Qt Test: menus and bars, a whole flow session
// through the operation tree with the real dialogs, and the view's pixels.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QFile>
#include <QTemporaryDir>
#include <QToolBar>
#include <QWindow>
#include <QTreeWidget>
#include <QtTest>
#include <cstdlib>

#include "AnalysisFlow.h"
#include "AppSettings.h"
#include "AppState.h"
#include "ColorScale.h"
#include "DisplaySettings.h"
#include "Document.h"
#include "FileFilters.h"
#include "FormDialog.h"
#include "GLDrawContext.h"
#include "InfoDlg.h"
#include "ListDlg.h"
#include "ValueDlg.h"
#include "TubeCache.h"
#include "MainFrame.h"
#include "Messages.h"
#include "ModalScript.h"
#include "Profile.h"
#include "ProgressBar.h"
#include "SelectDialog.h"
#include "VELKApp.h"
#include "VELKView.h"
#include "WindowTestMain.h"
#include "WindowTestSupport.h"

using namespace window_test;

// Drives one real main window through its menus, operation tree, dialogs and OpenGL view, and
// checks the model, the settings file and the drawn pixels. Qt Test runs the slots in the order
// they are declared, and they share the window, the model and the settings, so the later ones
// build on the mesh and results left by flowSessionThroughTheTree. Modal windows are answered by
// CModalScript steps queued before the action that opens them, while m_chosenFile stands in for
// the file dialogs. The last slot closes the window, so nothing that needs it may follow.
class ShellWindowTest : public QObject {
  Q_OBJECT

 private:
  // Looked up on every call, because the tests switch modes and reopen projects. The reference
  // cast needs a flow analysis to be current: after a switch to heat mode, open a flow project
  // before calling this again.
  CAnalysisFlow& Flow() { return *dynamic_cast<CAnalysisFlow*>(g_pAnalysis); }
  CMainFrame& Frame() { return m_app->Frame(); }
  // The largest element: a safe target for pixels and clicks.
  int LargestElement() {
    // The strict comparison keeps the lowest index among equal areas, so repeated calls on the
    // same mesh agree. The mesh must not be empty: the result would be 0, an index callers pass
    // straight to Element().
    int best = 0;
    for (int i = 1; i < Flow().ElementCount(); ++i)
      if (Flow().Element(i).Area() > Flow().Element(best).Area()) best = i;
    return best;
  }
  // The title as the window shows it, with the mark of unsaved changes.
  QString ShownTitle() { return Frame().windowHandle()->title(); }
  // Projects a point of the plane z = 0 through the scene's current camera and cuts the result to
  // whole pixels. A pixel computed before a zoom, turn or resize no longer belongs to the point,
  // so compute it afterwards.
  QPoint PixelOf(double x, double y) {
    double wx = 0, wy = 0;
    Frame().View()->Scene().ModelToWindow(x, y, 0, wx, wy);
    return QPoint(static_cast<int>(wx), static_cast<int>(wy));
  }
  // The mean of the three corners lies inside any triangle, so a click or colour sample there
  // meets the element and not its edges.
  QPoint CentroidPixel(int element) {
    const CElement& e = Flow().Element(element);
    double x = 0, y = 0;
    for (int c = 0; c < 3; ++c) x += e.Node(c)->X() / 3, y += e.Node(c)->Y() / 3;
    return PixelOf(x, y);
  }
  // The legend bar: 20 pixels from the left, hanging 0.2 units below the
  // point 100 pixels below the top, one unit long: red at the top, green in
  // the middle, blue at the bottom.
  static void VerifyLegendBar(const QImage& image) {
    // One model unit in image pixels at the legend's plane. An image 600 pixels high gives 600 /
    // 3.527, about 170, so the samples fall at x = 28 and y = 136, 219 and 301. The bar spans 0.2
    // to 1.2 units below the 100 pixel mark; 0.215 and 1.185 stay just inside its ends and 0.7 is
    // its middle.
    const double unit = image.height() / (20 * std::tan(0.17453288888888888));
    const int barX = static_cast<int>(20 + 0.05 * unit);
    const QColor top = image.pixelColor(barX, static_cast<int>(100 + 0.215 * unit));
    const QColor middle = image.pixelColor(barX, static_cast<int>(100 + 0.7 * unit));
    const QColor bottom = image.pixelColor(barX, static_cast<int>(100 + 1.185 * unit));
    // The expected colours carry red in the lowest byte, so 0x0000FF is red and 0xFF0000 blue. A
    // failing check here returns from this helper only; the calling test runs on, already marked
    // as failed.
    QVERIFY2(Near(top, 0x0000FF, 30), qPrintable(Describe(top)));
    QVERIFY2(Near(middle, 0x00FF00, 30), qPrintable(Describe(middle)));
    QVERIFY2(Near(bottom, 0xFF0000, 30), qPrintable(Describe(bottom)));
  }
  // Toggles the lines that lie wholly on the vertical x, compared exactly, so x must be the
  // coordinate as the mesh has it. The selection dialog must be open for lines first, since
  // g_selectKind is passed on; a second call with the same x would deselect them.
  void SelectLines(double x) {
    for (auto& line : Flow().m_lines)
      if (line.m_start.At(0) == x && line.m_end.At(0) == x) Flow().ToggleSelection(line.m_id, g_selectKind);
  }

  std::unique_ptr<CVELKApp> m_app;
  CModalScript m_guard;  // closes (and reports) windows that no step expects
  QTemporaryDir m_temp;
  // The answer to every file dialog, for opening and saving alike. Set it before triggering the
  // command that asks.
  QString m_chosenFile;

 private slots:
  void initTestCase() {
    m_app = std::make_unique<CVELKApp>();
    StartMainWindow(*m_app, [this](bool, const std::string&, const QString&) { return m_chosenFile; });
    // A failed check inside StartMainWindow leaves only that function, so the failure is asked for
    // here, before the frame and its view are used.
    if (QTest::currentTestFailed()) return;
    // A skip in initTestCase skips all the tests, which is wanted here: they read pixels or work
    // on a model that only the drawing tests set up.
    if (!Frame().View()->HasUsableGL()) QSKIP("no OpenGL with the fixed-function pipeline here");
  }

  // Has to run before the tests that import or save, since it expects the untitled document, flow
  // mode and the untouched start-up state.
  void menusAndBars() {
    QStringList menus;
    for (QAction* a : Frame().menuBar()->actions()) menus << a->text();
    QCOMPARE(menus, QStringList({"ﾌｧｲﾙ(&F)", "解析ﾓｰﾄﾞ(&M)", "編集(&E)", "表示(&V)", "ﾍﾙﾌﾟ(&H)"}));
    QCOMPARE(Frame().Action("new")->text(), QString("新規作成(&N)\tCtrl+N"));
    QCOMPARE(Frame().Action("save")->shortcut(), QKeySequence("Ctrl+S"));
    QVERIFY(Frame().Action("modeFlow")->isChecked());
    QVERIFY(!Frame().Action("modeMagnetic")->isEnabled());
    QVERIFY(Frame().Action("showNodes")->isChecked());
    QCOMPARE(Frame().Action("fit")->toolTip(), QString("ﾌｨｯﾄ"));
    QCOMPARE(ShownTitle(), QString("無題 - VELK"));
    auto* toolBar = Frame().findChild<QToolBar*>("toolBar");
    QVERIFY(toolBar);
    int buttons = 0;
    // Separators are actions of the tool bar too, so they are left out of the count.
    for (QAction* a : toolBar->actions()) buttons += !a->isSeparator();
    QCOMPARE(buttons, 11);
    QVERIFY(Frame().statusBar()->findChild<QLabel*>()->text() == "ﾚﾃﾞｨ");
    QCOMPARE(Frame().findChild<QDockWidget*>("operationBar")->windowTitle(), QString("VELK操作ﾒﾆｭｰ"));
    QCOMPARE(Frame().Tree()->topLevelItem(0)->text(0), QString("VELK-流体解析"));
    QVERIFY(Frame().Tree()->topLevelItem(0)->isExpanded());
    QCOMPARE(QtNameFilters(kMeshFilter), QStringList({"メッシュデータ (*.vor)", "すべてのファイル (*)"}));
    QCOMPARE(QtNameFilters(kProjectFilter), QStringList({"VELKﾌｧｲﾙ (*.velk)"}));
    // The first start writes the folders into the settings file.
    QCOMPARE(QString::fromStdString(AppProfile().GetString("Directory", "data", "")),
             QString::fromStdString(DataFolder()));
  }

  void flowSessionThroughTheTree() {
    // The import asks the file chooser at once, so the path must be in place before the trigger.
    m_chosenFile = VELK_SOURCE_DIR "/examples/flow-channel.vor";
    Frame().Action("importVor")->trigger();
    QVERIFY(Flow().ElementCount() > 0);
    QCOMPARE(g_fitViewPending + 0, 1);

    CModalScript script;
    // Potential 0 at the outlet, typed wrongly first: the dialog stays open.
    ClickTreeItem(Frame(), {"ﾓﾃﾞﾙ作成", "境界条件", "速度ﾎﾟﾃﾝｼｬﾙ"});
    QVERIFY(Frame().SelectDialog());
    QCOMPARE(g_selectKind, 3);
    SelectLines(4.0);
    // Three steps for one click on "決定": the form gets text that is no number, the message box
    // complains, and the same form must then still be there to take 0. The steps are queued before
    // the click because a modal dialog runs its own event loop until something closes it.
    script.Then("値の入力", [](QWidget* w) {
      auto* form = qobject_cast<CFormDialog*>(w);
      form->Edit(0)->setText("abc");
      PressOk(form);
    });
    script.Then("VELK", [](QWidget* w) {
      QVERIFY(qobject_cast<QMessageBox*>(w)->text().contains("数値"));
      qobject_cast<QMessageBox*>(w)->accept();
    });
    script.Then("値の入力", [](QWidget* w) {
      auto* form = qobject_cast<CFormDialog*>(w);
      QVERIFY(form->isVisible());
      form->Edit(0)->setText("0");
      PressOk(form);
    });
    ClickTreeItem(Frame(), {"ﾓﾃﾞﾙ作成", "境界条件", "速度ﾎﾟﾃﾝｼｬﾙ", "決定"});
    QTRY_VERIFY(script.Done());
    // One condition although several lines may be selected: the command makes a single entry for
    // the whole selection.
    QCOMPARE(Flow().m_potentialBCs.size(), size_t{1});
    // The tree goes back from "決定" to its command. It reports only changes of the current item, so
    // without this a second click on "決定" would do nothing.
    QCOMPARE(Frame().Tree()->currentItem()->text(0), QString("速度ﾎﾟﾃﾝｼｬﾙ"));

    // Velocity -1 at the inlet.
    ClickTreeItem(Frame(), {"ﾓﾃﾞﾙ作成", "境界条件", "流速"});
    SelectLines(-4.0);
    script.Then("値の入力", [](QWidget* w) {
      qobject_cast<CFormDialog*>(w)->Edit(0)->setText("-1");
      PressOk(w);
    });
    ClickTreeItem(Frame(), {"ﾓﾃﾞﾙ作成", "境界条件", "流速", "決定"});
    QTRY_VERIFY(script.Done());
    QCOMPARE(Flow().m_velocityBCs.size(), size_t{1});

    // A medium for all elements, chosen with the selection dialog's button.
    ClickTreeItem(Frame(), {"ﾓﾃﾞﾙ作成", "要素特性"});
    QCOMPARE(Frame().SelectDialog()->Combo()->currentText(), QString("要素"));
    Button(Frame().SelectDialog(), "すべて選択")->click();
    QCOMPARE(Flow().CountSelectedElements(), Flow().ElementCount());
    // The form proposes the name 媒体1 for the first medium; only the constant is typed, and OK
    // assigns the medium to the selected elements.
    script.Then("媒体特性", [](QWidget* w) {
      auto* form = qobject_cast<CFormDialog*>(w);
      QCOMPARE(form->Edit(0)->text(), QString("媒体1"));
      form->Edit(1)->setText("1.2");
      PressOk(form);
    });
    ClickTreeItem(Frame(), {"ﾓﾃﾞﾙ作成", "要素特性", "決定"});
    QTRY_VERIFY(script.Done());
    QCOMPARE(Flow().Element(0).GetMaterial()->m_constant1, 1.2);

    // Calculate, confirming both messages.
    script.Then("VELK", [](QWidget* w) {
      QCOMPARE(qobject_cast<QMessageBox*>(w)->text(), QString("計算を実行します"));
      qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
    });
    script.Then("VELK", [](QWidget* w) {
      // The text is read before the click and checked after it. A failing check returns from the
      // lambda, so checking first would leave the box open and the calculation's caller waiting.
      const QString text = qobject_cast<QMessageBox*>(w)->text();
      qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
      QVERIFY2(text.startsWith("計算が終了しました!"), qPrintable(text));
    });
    ClickTreeItem(Frame(), {"計算実行"});
    QTRY_VERIFY2(script.Done(), qPrintable(script.Seen().join(',')));
    QCOMPARE(Flow().m_calculated, 1);
    QVERIFY2(!Frame().SelectDialog(), "a command item closes the selection dialog");

    // Without arrows, so that element interiors show their colour alone.
    script.Then("流体解析結果表示設定", [](QWidget* w) {
      // Takes the first check box in the dialog, the one for the arrows; the check of
      // m_showVectors below proves that it was the right one.
      w->findChild<QCheckBox*>()->setChecked(false);
      PressOk(w);
    });
    ClickTreeItem(Frame(), {"結果表示", "設定"});
    QTRY_VERIFY(script.Done());
    QCOMPARE(Flow().GetDisplaySettings().m_showVectors, 0);

    ClickTreeItem(Frame(), {"結果表示", "速度ﾎﾟﾃﾝｼｬﾙφ"});
    QCOMPARE(g_displayKind, 1);
    Frame().View()->update();
    const QImage image = GrabView(Frame());
    // The grabbed image is measured in device pixels, hence the factor on the view's size.
    QCOMPARE(image.size(), Frame().View()->size() * Frame().View()->devicePixelRatioF());

    // The caption "VELK-FLOW" in yellow at the top left.
    int yellow = 0;
    // Counts exact yellow, red plus green, in a field of 85 by 21 pixels. More than 20 of these
    // 1785 are enough to show that text was drawn, without depending on the shape of the font.
    for (int y = 5; y < 26; ++y)
      for (int x = 5; x < 90; ++x) yellow += Near(image.pixelColor(x, y), 0x00FFFF, 0);
    QVERIFY2(yellow > 20, qPrintable(QString::number(yellow)));

    VerifyLegendBar(image);

    // An element blends the colours of its nodes: at the centroid, the mean.
    const int e = LargestElement();
    // Averages the corner colours, not the corner values, because the colour scale is not a
    // straight blend. With corners at the maximum, middle and minimum the drawn centre is a grey
    // of about 85 in each channel, while the colour of the mean value would be green.
    int mean[3] = {0, 0, 0};
    for (int c = 0; c < 3; ++c) {
      const int colour = ValueToColor(Flow().Element(e).Node(c)->m_values.At(0), Flow().m_resultMax, Flow().m_resultMin);
      mean[0] += ColourRed(colour), mean[1] += ColourGreen(colour), mean[2] += ColourBlue(colour);
    }
    const QColor centre = image.pixelColor(CentroidPixel(e));
    // The tolerance of 6 covers the integer divisions and the centroid being cut to a whole pixel.
    QVERIFY2(Near(centre, MakeColour(mean[0] / 3, mean[1] / 3, mean[2] / 3), 6), qPrintable(Describe(centre)));

    // The pressure is one colour per element: ValueToColor of its value.
    ClickTreeItem(Frame(), {"結果表示", "圧力P"});
    const QColor flat = GrabView(Frame()).pixelColor(CentroidPixel(e));
    // Worked out after the click on the tree, because m_resultMax and m_resultMin then hold the
    // range of the pressure and no longer that of the potential.
    const int expected = ValueToColor(Flow().Element(e).FlowResult(0), Flow().m_resultMax, Flow().m_resultMin);
    QVERIFY2(Near(flat, expected), qPrintable(Describe(flat)));

    // A click on the result shows the value there; a second click on the
    // same pixel, where the picked point is now marked, shows it again.
    QTest::mouseClick(Frame().View(), Qt::LeftButton, {}, CentroidPixel(e));
    const QString info = Frame().InfoBox()->toPlainText();
    QVERIFY2(info.contains("動圧: "), qPrintable(info));
    QTest::mouseClick(Frame().View(), Qt::LeftButton, {}, CentroidPixel(e));
    QCOMPARE(Frame().InfoBox()->toPlainText(), info);
    QVERIFY2(Frame().View()->Scene().m_pickedPoint[0] != 0, "the point under the cursor, not the origin");
  }

  void legendAndCaptionOverTheZoomedModel() {
    // Zoomed in and turned, the model fills the window and its left part
    // lies nearer than the legend's plane; the legend and the caption stay
    // on top.
    CSceneView& scene = Frame().View()->Scene();
    // A copy, not a reference: it keeps the view as the other tests expect it, and is put back at
    // the end together with the window size.
    const CCamera saved = scene.m_camera;
    scene.m_camera.m_zoom = 8;
    scene.m_camera.m_rotY = 45;
    Frame().View()->update();
    const QImage image = GrabView(Frame());
    VerifyLegendBar(image);
    int yellow = 0;
    for (int y = 5; y < 26; ++y)
      for (int x = 5; x < 90; ++x) yellow += Near(image.pixelColor(x, y), 0x00FFFF, 0);
    QVERIFY2(yellow > 20, qPrintable(QString::number(yellow)));
    // A small window keeps them on top too.
    const QSize size = Frame().size();
    // VerifyLegendBar derives its sample points from the height of the image it gets, so the same
    // check holds at this size.
    Frame().resize(520, 420);
    Frame().View()->update();
    VerifyLegendBar(GrabView(Frame()));
    Frame().resize(size);
    scene.m_camera = saved;
    Frame().View()->update();
  }

  void legendRefusesAReversedRange() {
    ClickTreeItem(Frame(), {"結果表示", "圧力P"});
    // Relies on the calculation of the flow session; without results there is no range to edit.
    QVERIFY(Flow().m_calculated == 1 && g_displayKind == 2);
    // Copied before the dialog opens, to show below that the refused 1 and 5 changed neither
    // limit.
    const double maximum = Flow().m_resultMax, minimum = Flow().m_resultMin;
    CModalScript script;
    script.Then("凡例編集", [](QWidget* w) {
      const QList<QLineEdit*> edits = w->findChildren<QLineEdit*>();
      QCOMPARE(edits.size(), 2);
      edits[0]->setText("1");  // the maximum below the minimum
      edits[1]->setText("5");
      PressOk(w);
    });
    script.Then("VELK", [](QWidget* w) {
      // The message constant has Windows line ends, while the box is given plain ones, so the
      // expected text is converted before comparing.
      QCOMPARE(qobject_cast<QMessageBox*>(w)->text(), QString(msg::kLegendRangeRefused).replace("\r\n", "\n"));
      qobject_cast<QMessageBox*>(w)->accept();
    });
    ClickTreeItem(Frame(), {"結果表示", "圧力P", "凡例編集"});
    QTRY_VERIFY2(script.Done(), qPrintable(script.Seen().join(',')));
    QCOMPARE(Flow().m_resultMax, maximum);
    QCOMPARE(Flow().m_resultMin, minimum);
  }

  void pickingTogglesAnEntity() {
    ClickTreeItem(Frame(), {"ﾓﾃﾞﾙ作成", "要素特性"});
    // Choosing a modelling command leaves the result display, so the elements show their selection
    // and plain colours again and not the pressure.
    QCOMPARE(g_displayKind, 0);
    QCOMPARE(g_selectKind, 2);
    // Closer, so that the pick region lies well inside the element.
    Frame().View()->Scene().m_camera.m_zoom = 3;
    const int e = LargestElement();
    // Computed after the zoom was set; the pixel from the old camera could lie in another element.
    const QPoint at = CentroidPixel(e);
    QCOMPARE(Flow().Element(e).m_selected, 0);
    QTest::mouseClick(Frame().View(), Qt::LeftButton, {}, at);
    QCOMPARE(Flow().Element(e).m_selected, 1);
    QCOMPARE(Flow().CountSelectedElements(), 1);
    QVERIFY2(Near(GrabView(Frame()).pixelColor(at), 0x0000FF), "drawn in the selection colour");
    QTest::mouseClick(Frame().View(), Qt::LeftButton, {}, at);
    QCOMPARE(Flow().Element(e).m_selected, 0);
    const QColor grey = GrabView(Frame()).pixelColor(at);
    QVERIFY2(Near(grey, 0x7D7D7D), qPrintable(Describe(grey)));
    // Cancel in the selection dialog clears the selection.
    QTest::mouseClick(Frame().View(), Qt::LeftButton, {}, at);
    Button(Frame().SelectDialog(), "ｷｬﾝｾﾙ")->click();
    QCOMPARE(Flow().CountSelectedElements(), 0);
    QCOMPARE(g_selectKind, 0);
  }

  void settingsSheetChangesColours() {
    CModalScript script;
    // A size outside 1...20 keeps the sheet open; Cancel changes nothing.
    script.Then("設定", [](QWidget* w) {
      auto* form = qobject_cast<CFormDialog*>(w);
      // 21 is the first whole number above the allowed range. The message box comes next, then the
      // same sheet again, which is cancelled; the line size must still be 3 afterwards.
      form->Edit(1)->setText("21");  // the line size
      PressOk(form);
    });
    script.Then("VELK", [](QWidget* w) { qobject_cast<QMessageBox*>(w)->accept(); });
    script.Then("設定", [](QWidget* w) {
      QVERIFY(w->isVisible());
      qobject_cast<QDialog*>(w)->reject();
    });
    Frame().Action("settings")->trigger();
    QTRY_VERIFY(script.Done());
    QCOMPARE(Flow().GetDisplaySettings().m_lineSize, 3);

    // The index counts the buttons with this text from 0, one per row, so 1 is the second row and
    // 5 below is the sixth.
    script.Then("設定", [](QWidget* w) { Button(w, "変更", 1)->click(); });  // the element row
    // Recognised by its type because its title depends on the translation that Qt has loaded.
    // Accepting it only returns to the sheet, which needs its own OK in the next step.
    script.ThenWhen([](QWidget* w) { return qobject_cast<QColorDialog*>(w) != nullptr; },
                    [](QWidget* w) {
                      qobject_cast<QColorDialog*>(w)->setCurrentColor(QColor(0, 128, 255));
                      qobject_cast<QColorDialog*>(w)->accept();
                    });
    script.Then("設定", [](QWidget* w) { PressOk(w); });
    Frame().Action("settings")->trigger();
    QTRY_VERIFY(script.Done());
    // Three different channel values, so that red and blue exchanged on the way to the settings or
    // the screen would be noticed.
    QCOMPARE(Flow().GetDisplaySettings().m_elementColour, MakeColour(0, 128, 255));
    // The fallback -1 can't be a colour channel, so a key that was never written fails the
    // comparison.
    QCOMPARE(AppProfile().GetInt("Elm", "G", -1), 128);
    const QColor c = GrabView(Frame()).pixelColor(CentroidPixel(LargestElement()));
    QVERIFY2(Near(c, MakeColour(0, 128, 255)), qPrintable(Describe(c)));

    // The undeformed outline's row, the last one, keeps its own colour.
    script.Then("設定", [](QWidget* w) { Button(w, "変更", 5)->click(); });
    script.ThenWhen([](QWidget* w) { return qobject_cast<QColorDialog*>(w) != nullptr; },
                    [](QWidget* w) {
                      QCOMPARE(qobject_cast<QColorDialog*>(w)->currentColor(), QColor(255, 255, 255));
                      qobject_cast<QColorDialog*>(w)->setCurrentColor(QColor(200, 0, 200));
                      qobject_cast<QColorDialog*>(w)->accept();
                    });
    script.Then("設定", [](QWidget* w) { PressOk(w); });
    Frame().Action("settings")->trigger();
    QTRY_VERIFY(script.Done());
    QCOMPARE(Flow().GetDisplaySettings().m_undeformedColour, MakeColour(200, 0, 200));
    QCOMPARE(Flow().GetDisplaySettings().m_elementColour, MakeColour(0, 128, 255));
    QCOMPARE(AppProfile().GetInt("Undeformed", "B", -1), 200);
  }

  void settingsSheetEnterConfirmsEscapeCancels() {
    // Enter where the sheet put the focus (on its first row) confirms it;
    // Escape cancels. Neither opens a colour dialog.
    CModalScript script;
    script.Then("設定", [](QWidget* w) {
      qobject_cast<CFormDialog*>(w)->Edit(0)->setText("7");  // the node size
      // The key goes to the widget that has the focus, as it would from a keyboard, or to the
      // sheet itself when none has it. A colour dialog opened by mistake matches no step; m_guard
      // would report it in cleanupTestCase.
      QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Return);
    });
    Frame().Action("settings")->trigger();
    QTRY_VERIFY(script.Done());
    QCOMPARE(Flow().GetDisplaySettings().m_nodeSize, 7);
    script.Then("設定", [](QWidget* w) {
      // Escape must drop the 9: both the display settings and the settings file have to keep the 7
      // confirmed before.
      qobject_cast<CFormDialog*>(w)->Edit(0)->setText("9");
      QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape);
    });
    Frame().Action("settings")->trigger();
    QTRY_VERIFY(script.Done());
    QCOMPARE(Flow().GetDisplaySettings().m_nodeSize, 7);
    QCOMPARE(AppProfile().GetInt("Node", "Size", -1), 7);
  }

  void solidsAndObservationPoints() {
    // The glyphs of freeglut (cones, spheres, cubes) in the view's context.
    Flow().Node(0).m_observation = 1;
    ClickTreeItem(Frame(), {"ﾓﾃﾞﾙ編集"});
    Frame().View()->SceneChangedRedraw();
    GrabView(Frame());
    // Drawing outside the view's own paint needs its context made current by hand. The block ends
    // before doneCurrent, so the draw context and the cache also go while it is still current.
    Frame().View()->makeCurrent();
    {
      CTubeCache tubes;
      CGLDrawContext dc(CGLDrawContext::Mode::Batch, tubes);
      dc.Cone(0.1, 0.2, 6, 1, true);
      dc.Cone(0.1, 0.2, 6, 1, false);
      dc.WireSphere(1, 10, 10);
      dc.Cube(1, true);
      dc.Cube(1, false);
      dc.Tube(0.01, 1);
      // The same radius and length again: the cache must reuse its display list, so the count
      // stays at 1.
      dc.Tube(0.01, 1);
      QCOMPARE(tubes.ListCount(), 1);
      tubes.Release();
    }
    Frame().View()->doneCurrent();
    Flow().Node(0).m_observation = 0;
  }

  void qtDialogsSpeakJapanese() {
    // Loaded at start-up from qt6-translations-l10n (the set-up script
    // installs it).
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("キャンセル"));
    CModalScript script;
    QString title;
    QStringList buttons;
    script.ThenWhen([](QWidget* w) { return qobject_cast<QColorDialog*>(w) != nullptr; },
                    [&](QWidget* w) {
                      // Title and button texts are copied out while the dialog exists, because it
                      // is gone once getColor returns. They are checked outside, where a failure
                      // can't leave the dialog open.
                      title = w->windowTitle();
                      for (QPushButton* b : w->findChildren<QPushButton*>()) buttons << b->text();
                      qobject_cast<QDialog*>(w)->reject();
                    });
    // Blocks until the step above rejects the dialog; the colour it returns is of no interest.
    QColorDialog::getColor(Qt::red, &Frame());
    QTRY_VERIFY(script.Done());
    QVERIFY2(title != "Select Color", qPrintable(title));
    QVERIFY2(buttons.contains("キャンセル"), qPrintable(buttons.join(',')));
  }

  void genericDialogs() {
    CModalScript script;
    CListDlg list;
    list.m_items = {"空気", "水"};
    // Deletes without choosing a row first: the dialog still closes as confirmed and tells this by
    // m_chosen being -1. The next run chooses row 1, and only the cancel button makes
    // RunFormDialog return false.
    script.Then("ﾘｽﾄﾀﾞｲｱﾛｸﾞ", [](QWidget* w) {
      QCOMPARE(w->findChild<QListWidget*>()->count(), 2);
      Button(w, "削除")->click();
    });
    QVERIFY(RunFormDialog(list, &Frame()));
    QCOMPARE(list.m_chosen, -1);
    QCOMPARE(list.m_action, CListDlg::kDelete);
    script.Then("ﾘｽﾄﾀﾞｲｱﾛｸﾞ", [](QWidget* w) {
      w->findChild<QListWidget*>()->setCurrentRow(1);
      Button(w, "編集")->click();
    });
    QVERIFY(RunFormDialog(list, &Frame()));
    QCOMPARE(list.m_chosen, 1);
    QCOMPARE(list.m_action, CListDlg::kEdit);
    script.Then("ﾘｽﾄﾀﾞｲｱﾛｸﾞ", [](QWidget* w) { Button(w, "ｷｬﾝｾﾙ/終了")->click(); });
    QVERIFY(!RunFormDialog(list, &Frame()));

    CValueDlg value;
    value.m_description = "流速の入力";
    script.Then("値の入力", [](QWidget* w) {
      QVERIFY(!w->findChild<QCheckBox*>());
      QVERIFY(w->findChild<QLabel*>()->text() == "流速の入力");
      qobject_cast<QDialog*>(w)->reject();
    });
    QVERIFY(!RunFormDialog(value, &Frame()));

    CInfoDlg info;
    // The stored text has Windows line ends and the edit shows plain ones. OK converts them back,
    // so the typed "c\nd" comes out as "c\r\nd".
    info.m_text = "a\r\nb";
    script.Then("情報", [](QWidget* w) {
      auto* edit = w->findChild<QPlainTextEdit*>();
      QCOMPARE(edit->toPlainText(), QString("a\nb"));
      edit->setPlainText("c\nd");
      PressOk(w);
    });
    QVERIFY(RunFormDialog(info, &Frame()));
    QCOMPARE(info.m_text, std::string("c\r\nd"));
    QVERIFY(script.Done());
    // An information text is read only: Return confirms instead of typing.
    info.m_readOnly = true;
    script.Then("情報", [](QWidget* w) {
      auto* text = w->findChild<QPlainTextEdit*>();
      QVERIFY(text->isReadOnly());
      QTest::keyClick(text, Qt::Key_X);
      QTest::keyClick(text, Qt::Key_Return);
      QCOMPARE(text->toPlainText(), QString("c\nd"));
      // Only reached with the dialog open when Return did not close it. Rejecting it makes
      // RunFormDialog return false, so the test fails instead of waiting for ever.
      if (w->isVisible()) qobject_cast<QDialog*>(w)->reject();
    });
    QVERIFY2(RunFormDialog(info, &Frame()), "closed by Return");
    QCOMPARE(info.m_text, std::string("c\r\nd"));
    QVERIFY(script.Done());

    // The selection dialog of the menu takes every kind; the combo narrows it.
    Frame().Action("selectDialog")->trigger();
    CSelectDialog* select = Frame().SelectDialog();
    QVERIFY(select);
    QCOMPARE(select->Combo()->currentText(), QString("すべてのｵﾌﾞｼﾞｪｸﾄ"));
    // Opened from the menu the dialog starts with kind 10, every object; the second entry of the
    // combo narrows it to elements, kind 2, and closing with OK sets 0, no selection.
    QCOMPARE(g_selectKind, 10);
    select->Combo()->setCurrentIndex(1);
    QCOMPARE(g_selectKind, 2);
    Button(select, "OK")->click();
    QCOMPARE(g_selectKind, 0);
  }

  void copyAndProgressPanes() {
    // Emptied first, so that an image left from before can't pass for the copied one.
    QGuiApplication::clipboard()->clear();
    Frame().Action("copy")->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), Frame().View()->size() * Frame().View()->devicePixelRatioF());
    {
      // The bar lives in this block only: Create puts a progress bar into pane 1 of the frame, and
      // the end of the block must take it out again, which the last check confirms.
      CProgressBar bar;
      QVERIFY(bar.Create(1));
      auto* shown = Frame().ProgressPane(1)->findChild<QProgressBar*>();
      QVERIFY(shown);
      bar.SetPos(40);
      QCOMPARE(shown->value(), 40);
    }
    QVERIFY(!Frame().ProgressPane(1)->findChild<QProgressBar*>());
  }

  // The info box and the red pick mark tell about one model, its results and
  // its mode; a new calculation, another file and another mode clear both.
  void pointInfoGoesWithTheModelItsResultsAndItsMode() {
    // Shows the pressure and clicks the largest element, so that both the info text and the pick
    // mark exist. Each check for clearing needs this first; otherwise it would pass with nothing
    // to clear.
    const auto pickResult = [this] {
      ClickTreeItem(Frame(), {"結果表示", "圧力P"});
      QCOMPARE(g_displayKind, 2);
      GrabView(Frame());
      QTest::mouseClick(Frame().View(), Qt::LeftButton, {}, CentroidPixel(LargestElement()));
      QVERIFY2(Frame().InfoBox()->toPlainText().contains("動圧: "), qPrintable(Frame().InfoBox()->toPlainText()));
      QVERIFY(Frame().View()->Scene().PickShown());
    };
    const auto verifyCleared = [this](const char* after) {
      QVERIFY2(Frame().InfoBox()->toPlainText().isEmpty(), after);
      QVERIFY2(!Frame().View()->Scene().PickShown(), after);
    };
    QCOMPARE(Flow().m_calculated, 1);
    pickResult();
    // Shown again, the same result keeps both.
    ClickTreeItem(Frame(), {"結果表示", "速度ﾎﾟﾃﾝｼｬﾙφ"});
    QVERIFY(!Frame().InfoBox()->toPlainText().isEmpty());
    QVERIFY(Frame().View()->Scene().PickShown());

    CModalScript script;
    // Two boxes, as in the first calculation: the question before it and the report after it.
    script.Then("VELK", [](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click(); });
    script.Then("VELK", [](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click(); });
    ClickTreeItem(Frame(), {"計算実行"});
    QTRY_VERIFY2(script.Done(), qPrintable(script.Seen().join(',')));
    QCOMPARE(Flow().m_calculated, 1);
    verifyCleared("a new calculation");

    pickResult();
    const QString file = m_temp.filePath("picked.velk");
    QVERIFY(m_app->Document().SaveProject(file.toStdString()));
    QVERIFY(Frame().OpenDocument(file, false));
    verifyCleared("another file");

    pickResult();
    Frame().Action("modeHeat")->trigger();
    QCOMPARE(g_analysisMode, 2);
    verifyCleared("another mode");
    // Leaves heat mode again, so that the next test finds a flow model with its results.
    QVERIFY(Frame().OpenDocument(file, false));
    // Takes the project out of the recent files, because saveSwitchModeAndClose expects its own
    // project to be the only entry there.
    app_settings::RemoveRecentFile(file.toStdString());
    QCOMPARE(Flow().m_calculated, 1);
  }

  void saveSwitchModeAndClose() {
    m_chosenFile = m_temp.filePath("channel.velk");
    Frame().Action("saveAs")->trigger();
    QVERIFY(QFileInfo::exists(m_chosenFile));
    QVERIFY(!m_app->Document().IsModified());
    QCOMPARE(ShownTitle(), QString("channel.velk - VELK"));
    QCOMPARE(QString::fromStdString(AppAppRecent()), m_chosenFile);

    // Unsaved changes are marked in the title until they are saved.
    CModalScript memo;
    memo.Then("情報", [](QWidget* w) {
      w->findChild<QPlainTextEdit*>()->setPlainText("変更");
      PressOk(w);
    });
    Frame().Action("memo")->trigger();
    QTRY_VERIFY(memo.Done());
    QVERIFY(m_app->Document().IsModified());
    QCOMPARE(ShownTitle(), QString("channel.velk* - VELK"));
    Frame().Action("save")->trigger();
    QCOMPARE(ShownTitle(), QString("channel.velk - VELK"));

    // Switching the mode asks before a modified model goes.
    m_app->Document().SetModifiedFlag(true);
    QCOMPARE(ShownTitle(), QString("channel.velk* - VELK"));
    CModalScript script;
    script.Then("VELK", [](QWidget* w) {
      QVERIFY(qobject_cast<QMessageBox*>(w)->text().contains("変更を保存しますか"));
      qobject_cast<QMessageBox*>(w)->button(QMessageBox::No)->click();
    });
    Frame().Action("modeHeat")->trigger();
    QTRY_VERIFY(script.Done());
    QCOMPARE(g_analysisMode, 2);
    QVERIFY(Frame().Action("modeHeat")->isChecked());
    QCOMPARE(Frame().Tree()->topLevelItem(0)->text(0), QString("VELK-伝熱解析"));
    QVERIFY2(ShownTitle() == "無題 - VELK", "the empty model of the new mode is not the saved project");

    // Opening the saved project brings the flow model and its mode back.
    QVERIFY(Frame().OpenDocument(m_chosenFile));
    QCOMPARE(g_analysisMode, 3);
    QVERIFY(Frame().Action("modeFlow")->isChecked());
    QCOMPARE(Flow().m_calculated, 1);

    // Opened by a relative path, the project is listed once, by its
    // absolute path, and keeps that path for saving.
    const QString relative = QDir::current().relativeFilePath(m_chosenFile);
    // Between two drives of Windows relativeFilePath can only return an absolute path; this makes
    // sure that the following open really tests a relative one.
    QVERIFY(QFileInfo(relative).isRelative());
    QVERIFY(Frame().OpenDocument(relative));
    QCOMPARE(QString::fromStdString(m_app->Document().PathName()), m_chosenFile);
    QCOMPARE(QString::fromStdString(AppAppRecent()), m_chosenFile);
    // An empty second entry proves that the relative path was recognised as the file already
    // listed.
    QCOMPARE(QString::fromStdString(AppProfile().GetString("Recent File List", "File2", "")), QString());

    // A project the window cannot open is named beside the reason.
    const QString damaged = QDir(m_temp.path()).filePath("damaged.velk");
    QFile bad(damaged);
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("not a project");
    bad.close();
    script.Then("VELK", [&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      QCOMPARE(box->text(), QString("非対応のﾌｧｲﾙです"));
      QCOMPARE(box->informativeText(), damaged);
      box->accept();
    });
    QVERIFY(!Frame().OpenDocument(damaged));
    QTRY_VERIFY(script.Done());

    // Closing a modified project asks; Cancel keeps the window.
    m_app->Document().SetModifiedFlag(true);
    // Cancel must make close() return false and keep the window for the rest of the test.
    script.Then("VELK", [](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::Cancel)->click(); });
    QVERIFY(!Frame().close());
    QTRY_VERIFY(script.Done());
    QVERIFY(Frame().isVisible());
    // Without the flag the window closes unasked; no step is queued to answer a question here.
    // Closing writes the mode into the settings, 3 for flow.
    m_app->Document().SetModifiedFlag(false);
    QVERIFY(Frame().close());
    QCOMPARE(AppProfile().GetInt("VELK", "AnaMode", -1), 3);
  }

  void cleanupTestCase() {
    // Collects what m_guard had to close during the whole run, so a window that no step expected
    // fails here even when the test that opened it passed.
    QVERIFY2(m_guard.Unexpected().isEmpty(), qPrintable(m_guard.Unexpected().join('\n')));
    m_app.reset();
  }

 private:
  // The newest entry of the recent files, or an empty text when there is none.
  static std::string AppAppRecent() { return AppProfile().GetString("Recent File List", "File1", ""); }
};

VELK_WINDOW_TEST_MAIN(ShellWindowTest)

#include "ShellWindowTest.moc"
