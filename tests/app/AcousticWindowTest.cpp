// The acoustic mode in the real window under Qt Test: a small duct built
// through the tree with the real dialogs, its level contour and legend in
// the view's pixels, the progress of a sweep, and the frequency-step result
// window with its curve, slider and listing.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <cmath>

#include "AcousticDialogs.h"
#include "AnalysisAcoustic.h"
#include "AppState.h"
#include "ColorScale.h"
#include "DisplaySettings.h"
#include "Document.h"
#include "FormDialog.h"
#include "FreqStepResultDlg.h"
#include "FreqStepResultWindow.h"
#include "MainFrame.h"
#include "MeshGenerator.h"
#include "ModalScript.h"
#include "SelectDialog.h"
#include "VELKApp.h"
#include "VELKView.h"
#include "WindowTestMain.h"
#include "WindowTestSupport.h"

using namespace window_test;

namespace {

// Records every value that the status bar's progress bar of a pane shows.
class CProgressRecorder : public QObject {
 public:
  explicit CProgressRecorder(QWidget* pane) : m_pane(pane) { pane->installEventFilter(this); }
  // The pane is used here once more, so it has to outlive the recorder.
  ~CProgressRecorder() override { m_pane->removeEventFilter(this); }
  QList<int> values;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    // ChildPolished is awaited rather than ChildAdded: when a child is added, its constructor may
    // not have finished, and the cast to QProgressBar could fail.
    if (watched == m_pane && e->type() == QEvent::ChildPolished) {
      if (auto* bar = qobject_cast<QProgressBar*>(static_cast<QChildEvent*>(e)->child())) {
        // The value the bar already has is stored first, since valueChanged tells only of later
        // changes. Setting the same value again emits nothing, so repeated reports leave no
        // duplicates in the list.
        values << bar->value();
        connect(bar, &QProgressBar::valueChanged, this, [this](int v) { values << v; });
      }
    }
    // Returning false lets the pane handle the event as usual; the recorder only watches.
    return false;
  }

 private:
  QWidget* m_pane;  // borrowed: the status-bar pane
};

}  // namespace

class AcousticWindowTest : public QObject {
  Q_OBJECT

 private:
  // The global is read again at each call, so the reference follows a change of analysis. The cast
  // gives null, which must not be dereferenced, unless the acoustic mode is active.
  CAnalysisAcoustic& Acoustic() { return *dynamic_cast<CAnalysisAcoustic*>(g_pAnalysis); }
  CMainFrame& Frame() { return m_app->Frame(); }
  void Click(const QStringList& path) { ClickTreeItem(Frame(), path); }
  QImage Grab() { return GrabView(Frame()); }
  QPoint PixelOf(double x, double y) { return ModelPixel(Frame().View(), x, y); }
  // The element whose centroid is nearest to (x, y).
  const CElementAcoustic& ElementNear(double x, double y) {
    // Element 0 is the answer until a nearer one is found, so the model must have at least one
    // element. Of equally near elements the first one wins.
    int best = 0;
    double distance = INFINITY;
    for (int i = 0; i < Acoustic().ElementCount(); ++i) {
      const CElement& e = Acoustic().Element(i);
      double cx = 0, cy = 0;
      for (int c = 0; c < 3; ++c) cx += e.Node(c)->X() / 3, cy += e.Node(c)->Y() / 3;
      if (std::hypot(cx - x, cy - y) < distance) distance = std::hypot(cx - x, cy - y), best = i;
    }
    return Acoustic().AcousticElement(best);
  }
  QPoint CentroidPixel(const CElement& e) {
    double x = 0, y = 0;
    for (int c = 0; c < 3; ++c) x += e.Node(c)->X() / 3, y += e.Node(c)->Y() / 3;
    return PixelOf(x, y);
  }
  // Toggles the lines at x (both ends) or, with y, the node there, as a click
  // in the view does for the open selection dialog's category.
  void SelectLinesAt(double x) {
    // The coordinates are compared exactly, which works for the ends of the imported mesh, 0 and
    // 400. As this toggles, a second call with the same x would take the lines out of the
    // selection again.
    for (auto& line : Acoustic().m_lines)
      if (line.m_start.At(0) == x && line.m_end.At(0) == x) Acoustic().ToggleSelection(line.m_id, g_selectKind);
  }
  void SelectNodeAt(double x, double y) {
    // Only an exact hit counts: with cells of 50 x 50, x and y have to be multiples of 50, and for
    // other values nothing is selected and no error is raised.
    for (const CNode& node : Acoustic().m_nodes)
      if (node.X() == x && node.Y() == y) Acoustic().ToggleSelection(node.m_id, g_selectKind);
  }
  // Queues the answers to the two message boxes of a completed calculation, the question before it
  // and the notice after it. It has to be called before the click that starts the calculation.
  void ConfirmCalculation(CModalScript& script) {
    script.Then("VELK", [](QWidget* w) {
      QCOMPARE(qobject_cast<QMessageBox*>(w)->text(), QString("計算を実行します"));
      qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
    });
    script.Then("VELK", [](QWidget* w) {
      const QString text = qobject_cast<QMessageBox*>(w)->text();
      // The text is read first and the box closed before the check, because a failing QVERIFY2
      // returns from the lambda at once and would leave the box open.
      qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
      QVERIFY2(text.startsWith("計算が終了しました!"), qPrintable(text));
    });
  }

  std::unique_ptr<CVELKApp> m_app;
  CModalScript m_guard;  // closes (and reports) windows that no step expects
  QTemporaryDir m_temp;
  QString m_chosenFile;

 private slots:
  void initTestCase() {
    m_app = std::make_unique<CVELKApp>();
    // The file chooser is replaced by a function that returns m_chosenFile as it is at the moment
    // of the call, so a test sets that member before it triggers an action that asks for a file.
    StartMainWindow(*m_app, [this](bool, const std::string&, const QString&) { return m_chosenFile; });
    // A failed check inside the helper returns only from the helper, so the failure has to be
    // looked up here before the window is used.
    if (QTest::currentTestFailed()) return;
    // A skip in initTestCase skips all the test functions of the class, which need the view's
    // pixels or the model set up below.
    if (!Frame().View()->HasUsableGL()) QSKIP("no OpenGL with the fixed-function pipeline here");
    Frame().Action("modeAcoustic")->trigger();
    QCOMPARE(g_analysisMode, 1);
    QCOMPARE(Frame().Tree()->topLevelItem(0)->text(0), QString("VELK-音響解析"));
    // A duct 400 x 100 (mm) of 8 x 2 cells.
    m_chosenFile = m_temp.filePath("duct.vor");
    QVERIFY(WriteMeshFile(RectangleMesh(8, 2, 400.0, 100.0), m_chosenFile.toStdString()));
    Frame().Action("importVor")->trigger();
    // 8 x 2 cells are 16, and each is split into two triangles, which gives 32 elements.
    QCOMPARE(Acoustic().ElementCount(), 32);
  }

  void modelThroughTheTree() {
    CModalScript script;
    // The left end vibrates.
    Click({"ﾓﾃﾞﾙ作成", "境界条件", "粒子変位"});
    QCOMPARE(g_selectKind, 3);
    SelectLinesAt(0);
    // The step is queued before the click on the item that opens the dialog, so it is already
    // waiting when the dialog appears. QTRY_VERIFY then keeps the event loop running until the
    // step is done or the time is up.
    script.Then("値の入力", [](QWidget* w) {
      QVERIFY(w->findChild<QLabel*>()->text() == "粒子変位の入力");
      qobject_cast<CFormDialog*>(w)->Edit(0)->setText("0.001");
      PressOk(w);
    });
    Click({"ﾓﾃﾞﾙ作成", "境界条件", "粒子変位", "決定"});
    QTRY_VERIFY(script.Done());
    QCOMPARE(Acoustic().m_displacementBCs.size(), size_t{1});

    // The right end is an open pipe end with a flange: the radio choice makes
    // the pipe's controls writable before OK.
    Click({"ﾓﾃﾞﾙ作成", "境界条件", "ｱﾄﾞﾐﾀﾝｽ"});
    SelectLinesAt(400);
    script.Then("音響ｱﾄﾞﾐﾀﾝｽの定義", [](QWidget* w) {
      auto* form = qobject_cast<CFormDialog*>(w);
      auto* value = qobject_cast<QLineEdit*>(form->NamedControl("音響ｱﾄﾞﾐﾀﾝｽ"));
      auto* diameter = qobject_cast<QLineEdit*>(form->NamedControl("管直径"));
      auto* flange = qobject_cast<QComboBox*>(form->NamedControl("開放端補正"));
      auto* speed = qobject_cast<QLineEdit*>(form->NamedControl("音速"));
      QVERIFY(value && diameter && flange && speed);
      // The state before the choice is checked too; otherwise controls that were writable all
      // along would pass the checks after the click.
      QVERIFY(!value->isReadOnly());
      QVERIFY(diameter->isReadOnly() && speed->isReadOnly() && !flange->isEnabled());
      QCOMPARE(flange->count(), 2);
      QCOMPARE(flange->itemText(1), QString("ﾌﾗﾝｼﾞ有り"));
      for (QRadioButton* r : w->findChildren<QRadioButton*>())
        if (r->text() == "形状で指定") r->click();
      QVERIFY(value->isReadOnly());
      QVERIFY(!diameter->isReadOnly() && !speed->isReadOnly() && flange->isEnabled());
      diameter->setText("100");
      flange->setCurrentIndex(1);
      speed->setText("343000");
      PressOk(w);
    });
    Click({"ﾓﾃﾞﾙ作成", "境界条件", "ｱﾄﾞﾐﾀﾝｽ", "決定"});
    QTRY_VERIFY(script.Done());
    QCOMPARE(Acoustic().m_admittanceBCs.size(), size_t{1});
    const CBCAdmittance& pipe = Acoustic().m_admittanceBCs[0];
    QCOMPARE(pipe.m_kind, 3);
    QCOMPARE(pipe.m_pipeDiameter, 100.0);
    // The second entry of the flange list, index 1, is stored as 1.0.
    QCOMPARE(pipe.m_flange, 1.0);
    QCOMPARE(pipe.m_soundSpeed, 343000.0);

    // A sound pressure on the two bottom lines in the middle.
    Click({"ﾓﾃﾞﾙ作成", "境界条件", "音圧"});
    for (auto& line : Acoustic().m_lines)
      if (line.m_start.At(1) == 0 && line.m_end.At(1) == 0 && line.m_start.At(0) >= 150 && line.m_end.At(0) >= 150 &&
          line.m_start.At(0) <= 250 && line.m_end.At(0) <= 250)
        Acoustic().ToggleSelection(line.m_id, g_selectKind);
    QCOMPARE(Acoustic().CountSelectedLines(), 2);
    script.Then("値の入力", [](QWidget* w) {
      qobject_cast<CFormDialog*>(w)->Edit(0)->setText("0.5");
      PressOk(w);
    });
    Click({"ﾓﾃﾞﾙ作成", "境界条件", "音圧", "決定"});
    QTRY_VERIFY(script.Done());
    QCOMPARE(Acoustic().m_pressureBCs.size(), size_t{1});

    // Air in every element.
    Click({"ﾓﾃﾞﾙ作成", "要素特性"});
    Button(Frame().SelectDialog(), "すべて選択")->click();
    script.Then("媒体特性", [](QWidget* w) {
      auto* form = qobject_cast<CFormDialog*>(w);
      QCOMPARE(form->Edit(0)->text(), QString("媒体1"));
      form->Edit(0)->setText("空気");
      form->Edit(1)->setText("1.2e-9");
      form->Edit(2)->setText("343000");
      PressOk(form);
    });
    Click({"ﾓﾃﾞﾙ作成", "要素特性", "決定"});
    QTRY_VERIFY(script.Done());
    QCOMPARE(Acoustic().AcousticElement(0).SoundSpeed(), 343000.0);

    // Two observation points on the axis.
    const struct {
      double x;
      const char* name;
    } points[] = {{100, "入口"}, {300, "出口"}};
    for (const auto& point : points) {
      Click({"ﾓﾃﾞﾙ作成", "観測点"});
      QCOMPARE(g_selectKind, 1);
      // The height of 100 is divided into two cells, so there is a row of nodes at y = 50, and x =
      // 100 and 300 fall on it.
      SelectNodeAt(point.x, 50);
      script.Then("観測点の設定", [name = QString(point.name)](QWidget* w) {
        qobject_cast<CFormDialog*>(w)->Edit(0)->setText(name);
        PressOk(w);
      });
      Click({"ﾓﾃﾞﾙ作成", "観測点", "決定"});
      QTRY_VERIFY(script.Done());
    }
    int observed = 0;
    // Summing the flags over all nodes also shows that no node besides the two chosen ones was
    // marked.
    for (const CNode& node : Acoustic().m_nodes) observed += node.m_observation;
    QCOMPARE(observed, 2);
  }

  void levelContourAndLegend() {
    CModalScript script;
    script.Then("計算条件の設定", [](QWidget* w) {
      auto* form = qobject_cast<CFormDialog*>(w);
      QVERIFY(!qobject_cast<QCheckBox*>(form->NamedControl("周波数ｽﾃｯﾌﾟ解析を実行"))->isChecked());
      form->Edit(0)->setText("600");
      PressOk(form);
    });
    Click({"計算条件"});
    QTRY_VERIFY(script.Done());
    QCOMPARE(Acoustic().m_frequency, 600.0);
    ConfirmCalculation(script);
    Click({"計算実行"});
    QTRY_VERIFY2(script.Done(), qPrintable(script.Seen().join(',')));
    QCOMPARE(Acoustic().m_calculated, 1);

    Click({"結果表示", "音圧ﾚﾍﾞﾙdB"});
    QCOMPARE(g_displayKind, 2);
    // With this switch off, the search for white pixels further down would pass without proving
    // anything.
    QVERIFY2(Acoustic().GetDisplaySettings().m_showVectors, "the switch that would add flow arrows");
    const QImage image = Grab();

    // Each element blends the colours of its corners' levels: at the
    // centroid, the mean of the three. (Elements under the legend at the
    // left are left out.)
    const double max = Acoustic().m_resultMax, min = Acoustic().m_resultMin;
    // The colours are placed between these two limits, so a range without width would make the
    // comparisons below meaningless.
    QVERIFY(max > min);
    // This limit is in pixels of the view, not in model millimetres.
    const int clearX = 300;
    int checked = 0;
    for (int i = 0; i < Acoustic().ElementCount(); ++i) {
      const CElementAcoustic& e = Acoustic().AcousticElement(i);
      if (CentroidPixel(e).x() < clearX) continue;
      int mean[3] = {0, 0, 0};
      for (int c = 0; c < 3; ++c) {
        const int colour = ValueToColor(e.CornerValue(c, 2), max, min);
        mean[0] += ColourRed(colour), mean[1] += ColourGreen(colour), mean[2] += ColourBlue(colour);
      }
      const QColor centre = image.pixelColor(CentroidPixel(e));
      // At the centroid the three corners weigh a third each, so the channels are averaged
      // separately. The tolerance of 8 leaves room for rounding and for the centroid falling
      // between pixels.
      QVERIFY2(Near(centre, MakeColour(mean[0] / 3, mean[1] / 3, mean[2] / 3), 8),
               qPrintable(QString("element %1: %2").arg(i).arg(Describe(centre))));
      ++checked;
    }
    // Half of the 32 elements must have been compared; if the view were shifted so that most fell
    // left of clearX, the loop would otherwise pass on few or none.
    QVERIFY2(checked >= 16, qPrintable(QString::number(checked)));

    // No velocity lines: nothing white over the duct.
    const QPoint lowLeft = PixelOf(0, 0), upRight = PixelOf(400, 100);
    int white = 0;
    // Pixel rows count downwards while the model's y points up, so the loop starts at the upper
    // edge of the duct. The margin of 3 pixels keeps the outline out of the count.
    for (int y = upRight.y() + 3; y < lowLeft.y() - 3; ++y)
      for (int x = std::max(lowLeft.x() + 3, clearX); x < upRight.x() - 3; ++x) white += Near(image.pixelColor(x, y), 0xFFFFFF, 10);
    QCOMPARE(white, 0);

    // The legend bar runs from red (the highest level) down to blue.
    const double unit = image.height() / (20 * std::tan(0.17453288888888888));
    // The bar's place and length grow with the image height through unit. The samples are taken 3
    // pixels inside its two ends, so that they do not hit the border.
    const int barX = static_cast<int>(20 + 0.05 * unit);
    const QColor top = image.pixelColor(barX, static_cast<int>(100 + 0.2 * unit + 3));
    const QColor bottom = image.pixelColor(barX, static_cast<int>(100 + 1.2 * unit - 3));
    // Colours are packed with red in the lowest byte: 0x0000FF is red and 0xFF0000 is blue.
    QVERIFY2(Near(top, 0x0000FF, 30), qPrintable(Describe(top)));
    QVERIFY2(Near(bottom, 0xFF0000, 30), qPrintable(Describe(bottom)));

    // The point text of the level.
    QTest::mouseClick(Frame().View(), Qt::LeftButton, {}, CentroidPixel(ElementNear(270, 40)));
    const QString info = Frame().InfoBox()->toPlainText();
    QVERIFY2(info.contains("音圧ﾚﾍﾞﾙ: "), qPrintable(info));

    // The legend's range edited, then a new reference pressure: a range of
    // levels 20 dB lower at once.
    script.Then("凡例編集", [](QWidget* w) {
      auto* form = qobject_cast<CFormDialog*>(w);
      form->Edit(0)->setText("200");
      form->Edit(1)->setText("0");
      PressOk(form);
    });
    Click({"結果表示", "音圧ﾚﾍﾞﾙdB", "凡例編集"});
    QTRY_VERIFY(script.Done());
    QCOMPARE(Acoustic().m_resultMax, 200.0);
    QCOMPARE(g_displayKind, 2);
    script.Then("値の入力", [](QWidget* w) {
      QVERIFY(w->findChild<QLabel*>()->text() == "基準音圧の入力");
      qobject_cast<CFormDialog*>(w)->Edit(0)->setText("2e-8");
      PressOk(w);
    });
    Click({"結果表示", "音圧ﾚﾍﾞﾙdB", "基準音圧"});
    QTRY_VERIFY(script.Done());
    QCOMPARE(Acoustic().m_refPressure, 2e-8);
    // max is still the limit from before the legend was edited, so the new reference also replaces
    // the 200 typed in. A level is 20 log10(p / reference), so a tenfold reference lowers it by 20
    // dB.
    QVERIFY(std::fabs(Acoustic().m_resultMax - (max - 20)) < 1e-9);

    // The pressure with its own range (away from the point clicked above).
    Click({"結果表示", "音圧P"});
    QCOMPARE(g_displayKind, 1);
    const CElementAcoustic& e = ElementNear(330, 60);
    const QColor centre = Grab().pixelColor(CentroidPixel(e));
    int mean[3] = {0, 0, 0};
    for (int c = 0; c < 3; ++c) {
      // The second argument of CornerValue goes with the display kind: 1 here for the pressure, 2
      // above for the level.
      const int colour = ValueToColor(e.CornerValue(c, 1), Acoustic().m_resultMax, Acoustic().m_resultMin);
      mean[0] += ColourRed(colour), mean[1] += ColourGreen(colour), mean[2] += ColourBlue(colour);
    }
    QVERIFY2(Near(centre, MakeColour(mean[0] / 3, mean[1] / 3, mean[2] / 3), 8), qPrintable(Describe(centre)));
  }

  void sweepMovesTheProgressOncePerFrequency() {
    CModalScript script;
    script.Then("計算条件の設定", [](QWidget* w) {
      auto* form = qobject_cast<CFormDialog*>(w);
      qobject_cast<QCheckBox*>(form->NamedControl("周波数ｽﾃｯﾌﾟ解析を実行"))->setChecked(true);
      form->Edit(1)->setText("100");
      form->Edit(2)->setText("1000");
      form->Edit(3)->setText("100");
      PressOk(form);
    });
    Click({"計算条件"});
    QTRY_VERIFY(script.Done());
    QCOMPARE(Acoustic().m_analysisType, 2);
    // Accepting new conditions marks the earlier result as no longer calculated.
    QCOMPARE(Acoustic().m_calculated, 0);

    // The recorder is in place before the calculation starts, as it learns of the bar only when
    // the bar appears in the pane.
    CProgressRecorder progress(Frame().ProgressPane(2));
    ConfirmCalculation(script);
    Click({"計算実行"});
    QTRY_VERIFY2(script.Done(), qPrintable(script.Seen().join(',')));
    QCOMPARE(Acoustic().m_calculated, 1);
    // From 100 to 1000 in steps of 100 are 10 frequencies, with one row for each of the 2
    // observation points.
    QCOMPARE(Acoustic().m_freqResults.Rows(), 20);
    // Ten frequencies: one step each, as the calculation reports them.
    QCOMPARE(progress.values, QList<int>({0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));
    QVERIFY(!Frame().ProgressPane(2)->findChild<QProgressBar*>());
  }

  void frequencyStepWindow() {
    CModalScript script;
    script.Then("周波数ｽﾃｯﾌﾟ解析結果", [this](QWidget* w) {
      auto* window = qobject_cast<CFreqStepResultWindow*>(w);
      QVERIFY(window);
      QCOMPARE(window->PointCombo()->count(), 2);
      QCOMPARE(window->PointCombo()->itemText(0), QString("入口"));
      QCOMPARE(window->DifferenceCombo()->itemText(1), QString("出口"));
      QCOMPARE(window->NodeInfo()->text(), QString("座標値(100 , 50)"));
      QCOMPARE(window->RefPressure()->text(), QString("2e-08"));

      // The same arithmetic on the same table tells where the curve runs.
      QWidget* area = window->GraphArea();
      CFreqStepResultDlg expected;
      expected.Load(Acoustic());
      QVERIFY(expected.Redraw(area->width(), area->height()));
      const CFreqStepGraph& graph = expected.m_graph;
      QImage image = area->grab().toImage();
      QCOMPARE(image.size(), area->size());
      QCOMPARE(image.pixelColor(2, 2), QColor(Qt::black));
      // (Row 0 is under the read-out's value at the left.)
      for (int row : {2, 5, 8}) {
        const QPoint at(graph.PixelX(graph.GraphData().At(row, 0)), graph.PixelY(graph.GraphData().At(row, 1)));
        QVERIFY2(image.pixelColor(at) == QColor(255, 0, 0),
                 qPrintable(QString("row %1 at (%2, %3): %4").arg(row).arg(at.x()).arg(at.y()).arg(Describe(image.pixelColor(at)))));
      }

      // The slider moves the read-out point along the curve.
      window->Slider()->setValue(500);
      const CReadOut readOut = graph.ReadOut(500);
      QVERIFY(readOut.frequency > 500 && readOut.frequency <= 600);
      image = area->grab().toImage();
      const QPoint cursor(readOut.px, readOut.py);
      // Above the curve, which keeps to 15 % ... 85 % of the height.
      QVERIFY2(image.pixelColor(cursor.x(), 5) == QColor(125, 125, 125), qPrintable(Describe(image.pixelColor(cursor.x(), 5))));
      QVERIFY(graph.ReadOut(0).px != readOut.px);

      // The difference to the same point is 0 everywhere: the listing says so.
      window->DifferenceCombo()->setCurrentIndex(0);
      for (QCheckBox* c : window->findChildren<QCheckBox*>())
        if (c->text() == "差を表示") c->click();
      m_listing.clear();
      Button(window, "ﾃﾞｰﾀ表示")->click();
    });
    // The listing is read only: Return confirms it instead of typing.
    bool readOnly = false, closedByReturn = false;
    QString afterReturn;
    script.Then("情報", [&](QWidget* w) {
      auto* text = w->findChild<QPlainTextEdit*>();
      m_listing = text->toPlainText();
      readOnly = text->isReadOnly();
      QTest::keyClick(text, Qt::Key_Return);
      afterReturn = text->toPlainText();
      closedByReturn = !w->isVisible();
      if (w->isVisible()) PressOk(w);
    });
    script.Then("周波数ｽﾃｯﾌﾟ解析結果", [](QWidget* w) { PressOk(w); });
    Click({"結果表示", "周波数ｽﾃｯﾌﾟ"});
    QTRY_VERIFY2(script.Done(), qPrintable(script.Seen().join(',')));
    QVERIFY(readOnly);
    QVERIFY2(closedByReturn, "Return confirms the listing");
    QCOMPARE(afterReturn, m_listing);
    QCOMPARE(m_listing.split('\n', Qt::SkipEmptyParts).size(), 10);
    for (const QString& line : m_listing.split('\n', Qt::SkipEmptyParts))
      QVERIFY2(line.endsWith("\t0"), qPrintable(line));
    QCOMPARE(Frame().Tree()->currentItem()->text(0), QString("周波数ｽﾃｯﾌﾟ"));
    QCOMPARE(g_displayKind, 0);
  }

  void cancelledSweepKeepsTheLastResult() {
    const CMatrix table = Acoustic().m_freqResults;
    CModalScript script;
    script.Then("計算条件の設定", [](QWidget* w) {
      auto* form = qobject_cast<CFormDialog*>(w);
      form->Edit(1)->setText("1");
      form->Edit(2)->setText("100000");  // under an hour even on a busy machine: not asked about
      form->Edit(3)->setText("1");
      PressOk(form);
    });
    Click({"計算条件"});
    QTRY_VERIFY(script.Done());
    const int calculated = Acoustic().m_calculated;

    // The status bar's cancel button, pressed as soon as the sweep has
    // moved its bar (a busy machine starves the window's thread, and a later
    // press may come after the end), stops it between two frequencies: no
    // message, nothing stored.
    CProgressRecorder progress(Frame().ProgressPane(2));
    bool pressed = false;
    QTimer watch;
    watch.setInterval(5);
    connect(&watch, &QTimer::timeout, [&] {
      if (pressed || progress.values.isEmpty() || progress.values.back() < 1) return;
      QPushButton* cancel = Button(Frame().statusBar(), "中止");
      if (!cancel || !cancel->isVisible()) return;
      pressed = true;
      cancel->click();
    });
    watch.start();
    script.Then("VELK", [](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click(); });
    Click({"計算実行"});
    QTRY_VERIFY2(script.Done(), qPrintable(script.Seen().join(',')));
    QTRY_VERIFY(!Frame().ProgressPane(2)->findChild<QProgressBar*>());
    QVERIFY(pressed);
    QVERIFY2(progress.values.back() < 100, "stopped before the end");
    QCOMPARE(Acoustic().m_calculated, calculated);
    QCOMPARE(Acoustic().m_freqResults.Rows(), table.Rows());
    for (int i = 0; i < table.Count(); ++i) QCOMPARE(Acoustic().m_freqResults.At(i), table.At(i));
  }

  void cleanupTestCase() {
    // Looked at once at the end, so it covers unexpected windows from the whole run.
    QVERIFY2(m_guard.Unexpected().isEmpty(), qPrintable(m_guard.Unexpected().join('\n')));
    // The model was changed without being saved, so the flag is cleared before the application
    // goes, leaving no unsaved change to ask about.
    m_app->Document().SetModifiedFlag(false);
    // Released here rather than with the members, so that m_guard still exists while the
    // application shuts down.
    m_app.reset();
  }

 private:
  // Carries the text from the step that reads the listing to the checks after the script is done.
  QString m_listing;
};

VELK_WINDOW_TEST_MAIN(AcousticWindowTest)

#include "AcousticWindowTest.moc"
