// The heat mode in the real main window under Qt Test: a whole session on a
// small plate through the operation tree with the real dialogs, and the
// view's pixels of a heat-generating element and of the temperature field.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QtTest>
#include <cmath>

#include "AnalysisHeat.h"
#include "AppState.h"
#include "ColorScale.h"
#include "Document.h"
#include "FormDialog.h"
#include "MainFrame.h"
#include "ModalScript.h"
#include "SelectDialog.h"
#include "VELKApp.h"
#include "VELKView.h"
#include "WindowTestMain.h"
#include "WindowTestSupport.h"

using namespace window_test;

namespace {

// The window must be a CFormDialog, since the first cast is used without a check. The result is
// null when the control under the label is not a line edit.
QLineEdit* Field(QWidget* form, const char* label) {
  return qobject_cast<QLineEdit*>(qobject_cast<CFormDialog*>(form)->NamedControl(label));
}

// Answers the message box with the text with OK (or Cancel).
void Answer(CModalScript& script, const QString& text, bool ok = true) {
  // Text and ok are captured by value because the step runs after this function has returned.
  script.Then("VELK", [text, ok](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    QCOMPARE(box->text(), text);
    box->button(ok ? QMessageBox::Ok : QMessageBox::Cancel)->click();
  });
}

}  // namespace

// One session told in steps: the slots run in declaration order on the same document, and each
// starts from the conditions, materials and results the earlier ones left. m_convection and m_chip
// carry the picked objects from one slot to the next, so a slot cannot be moved or run alone.
class HeatWindowTest : public QObject {
  Q_OBJECT

 private:
  // Valid only in heat mode, which initTestCase switches on first. The global pointer is read at
  // each call, so no reference to an earlier analysis is kept.
  CAnalysisHeat& Heat() { return *dynamic_cast<CAnalysisHeat*>(g_pAnalysis); }
  CMainFrame& Frame() { return m_app->Frame(); }
  void Click(const QStringList& path) { ClickTreeItem(Frame(), path); }
  QImage Grab() { return GrabView(Frame()); }
  QPoint PixelOf(double x, double y) { return ModelPixel(Frame().View(), x, y); }
  // The point of the element that lies the fraction t of the way from its
  // centroid to its corner c.
  void Towards(int element, int c, double t, double& x, double& y) {
    // With t = 0 the result is the centroid whatever c is, and with t = 1 it is the corner itself.
    // In between, the corner's weight is t + (1 - t) / 3 and each other corner's is (1 - t) / 3.
    const CElement& e = Heat().Element(element);
    x = y = 0;
    for (int k = 0; k < 3; ++k) x += e.Node(k)->X() / 3, y += e.Node(k)->Y() / 3;
    x += t * (e.Node(c)->X() - x);
    y += t * (e.Node(c)->Y() - y);
  }
  QPoint CentroidPixel(int element) {
    double x, y;
    Towards(element, 0, 0, x, y);
    return PixelOf(x, y);
  }
  // The element whose centroid is nearest to (x, y).
  int ElementAt(double x, double y) {
    // On equal distances the lower index wins, because only a strictly smaller distance replaces
    // the best.
    int best = 0;
    double bestDistance = 1e300;
    for (int i = 0; i < Heat().ElementCount(); ++i) {
      double cx, cy;
      Towards(i, 0, 0, cx, cy);
      const double d = std::hypot(cx - x, cy - y);
      if (d < bestDistance) best = i, bestDistance = d;
    }
    return best;
  }
  // This toggles, so a matching line that is already selected would be dropped. The tree item that
  // sets g_selectKind must be clicked beforehand.
  void SelectLines(const std::function<bool(const COutlineLine&)>& which) {
    for (auto& line : Heat().m_lines)
      if (line.m_visible && which(line)) Heat().ToggleSelection(line.m_id, g_selectKind);
  }
  // Both ends must lie on the side; a line that only touches it at a corner is not taken. The
  // plate spans x from 0 to 2 and y from 0 to 1.
  static bool Left(const COutlineLine& l) { return l.m_start.At(0) == 0 && l.m_end.At(0) == 0; }
  static bool Right(const COutlineLine& l) { return l.m_start.At(0) == 2 && l.m_end.At(0) == 2; }
  static bool Bottom(const COutlineLine& l) { return l.m_start.At(1) == 0 && l.m_end.At(1) == 0; }
  // The top of the legend bar: 20 pixels from the left, 0.2 units below the
  // point 100 pixels below the top.
  QPoint LegendTop(const QImage& image) {
    // Pixels per model unit: the view's height shows 20 * tan(0.1745), about 3.53 units. In an
    // image 700 pixels high a unit is about 198 pixels, which gives the point (29, 142). The extra
    // 0.05 units and 3 pixels move the sample inside the bar, off its edges.
    const double unit = image.height() / (20 * std::tan(0.17453288888888888));
    return QPoint(static_cast<int>(20 + 0.05 * unit), static_cast<int>(100 + 0.2 * unit + 3));
  }

  std::unique_ptr<CVELKApp> m_app;
  CModalScript m_guard;  // closes (and reports) windows that no step expects
  // Stays -1 until materialAndHeatSourceOnElements picks the element.
  int m_chip = -1;       // the heat-generating element
  int m_convection = 0;  // id of the convection condition

 private slots:
  void initTestCase() {
    m_app = std::make_unique<CVELKApp>();
    StartMainWindow(*m_app, [](bool, const std::string&, const QString&) {
      return QString(VELK_SOURCE_DIR "/examples/plate.vor");
    });
    // A failed check inside StartMainWindow returns only from that function, so the failure has to
    // be looked up here before the window is used.
    if (QTest::currentTestFailed()) return;
    if (!Frame().View()->HasUsableGL()) QSKIP("no OpenGL with the fixed-function pipeline here");
    // The mode is switched before the import, so that the plate is read into the heat analysis.
    Frame().Action("modeHeat")->trigger();
    QCOMPARE(g_analysisMode, 2);
    QCOMPARE(Frame().Tree()->topLevelItem(0)->text(0), QString("VELK-伝熱解析"));
    // A 2 x 1 plate of 8 x 4 cells.
    Frame().Action("importVor")->trigger();
    // 8 x 4 cells of two triangles each.
    QCOMPARE(Heat().ElementCount(), 64);
  }

  void conditionsOnTheOutline() {
    CModalScript script;
    // Each condition follows the same order: the tree item sets what can be selected, the lines
    // are selected, and the item's 決定 child opens the dialog for them.
    Click({"ﾓﾃﾞﾙ作成", "境界条件", "温度"});
    QCOMPARE(g_selectKind, 3);
    SelectLines(Left);
    script.Then("値の入力", [](QWidget* w) {
      auto* form = qobject_cast<CFormDialog*>(w);
      form->Edit(0)->setText("20");
      PressOk(form);
    });
    Click({"ﾓﾃﾞﾙ作成", "境界条件", "温度", "決定"});
    QTRY_VERIFY(script.Done());
    QCOMPARE(Heat().m_temperatureBCs.size(), size_t{1});
    QCOMPARE(Heat().m_temperatureBCs[0].m_values.At(0), 20.0);
    QCOMPARE(Frame().Tree()->currentItem()->text(0), QString("温度"));

    Click({"ﾓﾃﾞﾙ作成", "境界条件", "外気温度"});
    SelectLines(Right);
    // The form needs two steps: the first is refused, the message box comes between, and the form
    // then takes the corrected coefficient. The outside temperature entered the first time is not
    // typed again.
    script.Then("外気への熱伝達", [](QWidget* w) {
      Field(w, "外気温度")->setText("25");
      Field(w, "熱伝達係数")->setText("x");  // refused: the window stays
      PressOk(w);
    });
    script.Then("VELK", [](QWidget* w) { qobject_cast<QMessageBox*>(w)->accept(); });
    script.Then("外気への熱伝達", [](QWidget* w) {
      Field(w, "熱伝達係数")->setText("15");
      PressOk(w);
    });
    Click({"ﾓﾃﾞﾙ作成", "境界条件", "外気温度", "決定"});
    QTRY_VERIFY2(script.Done(), qPrintable(script.Seen().join(',')));
    QCOMPARE(Heat().m_convectionBCs.size(), size_t{1});
    QCOMPARE(Heat().m_convectionBCs[0].m_values.At(1), 15.0);
    // Kept by id, since the later slots select this condition with ToggleSelection, which takes
    // ids.
    m_convection = Heat().m_convectionBCs[0].m_id;

    Click({"ﾓﾃﾞﾙ作成", "境界条件", "熱流速"});
    SelectLines(Bottom);
    script.Then("値の入力", [](QWidget* w) {
      qobject_cast<CFormDialog*>(w)->Edit(0)->setText("-50");
      PressOk(w);
    });
    Click({"ﾓﾃﾞﾙ作成", "境界条件", "熱流速", "決定"});
    QTRY_VERIFY(script.Done());
    QCOMPARE(Heat().m_heatFluxBCs.size(), size_t{1});
    // Applying a condition clears the selection. Lines left selected would also get the next
    // condition, or be toggled off by SelectLines.
    QCOMPARE(Heat().CountSelectedLines(), 0);
  }

  void editAndDeleteAConditionThroughTheSelection() {
    CModalScript script;
    Click({"ﾓﾃﾞﾙ編集", "境界条件"});
    QCOMPARE(Frame().SelectDialog()->Combo()->currentText(), QString("境界条件"));
    // With conditions as the kind to select, the id passed here is a condition's and not a line's.
    Heat().ToggleSelection(m_convection, g_selectKind);
    script.Then("外気への熱伝達", [](QWidget* w) {
      QCOMPARE(Field(w, "外気温度")->text(), QString("25"));
      QCOMPARE(Field(w, "熱伝達係数")->text(), QString("15"));
      Field(w, "熱伝達係数")->setText("20");
      PressOk(w);
    });
    Click({"ﾓﾃﾞﾙ編集", "境界条件", "編集"});
    QTRY_VERIFY(script.Done());
    QCOMPARE(Heat().m_convectionBCs[0].m_values.At(1), 20.0);
    // Nothing may stay selected after the edit, or the deletion below would take the convection
    // condition too.
    QCOMPARE(Heat().CountSelectedBCs(), 0);

    Click({"ﾓﾃﾞﾙ編集", "境界条件"});
    Heat().ToggleSelection(Heat().m_heatFluxBCs[0].m_id, g_selectKind);
    Answer(script, "選択した境界条件を削除します");
    Click({"ﾓﾃﾞﾙ編集", "境界条件", "削除"});
    QTRY_VERIFY(script.Done());
    QVERIFY(Heat().m_heatFluxBCs.empty());
    // Lines refer to their condition by id, and 0 means none. Deleting the condition must also
    // clear these references.
    for (const auto& line : Heat().m_lines) QVERIFY(!Bottom(line) || line.m_bcId == 0);
  }

  void materialAndHeatSourceOnElements() {
    CModalScript script;
    Click({"ﾓﾃﾞﾙ作成", "材料特性"});
    QCOMPARE(Frame().SelectDialog()->Combo()->currentText(), QString("要素"));
    Button(Frame().SelectDialog(), "すべて選択")->click();
    script.Then("材料特性", [](QWidget* w) {
      Field(w, "材料名")->setText("アルミ");
      Field(w, "熱伝導率")->setText("200");
      PressOk(w);
    });
    Click({"ﾓﾃﾞﾙ作成", "材料特性", "決定"});
    QTRY_VERIFY(script.Done());
    QCOMPARE(Heat().HeatElement(0).Conductivity(), 200.0);
    // The selection must be empty here, so that the chip picked next is the only element to become
    // a heat source.
    QCOMPARE(Heat().CountSelectedElements(), 0);

    // The chip: the element picked in the view near (1.4, 0.6).
    Click({"ﾓﾃﾞﾙ作成", "発熱要素"});
    m_chip = ElementAt(1.4, 0.6);
    // The click goes to the centroid, the point well inside the triangle, so rounding to whole
    // pixels does not reach a neighbour.
    QTest::mouseClick(Frame().View(), Qt::LeftButton, {}, CentroidPixel(m_chip));
    QCOMPARE(Heat().Element(m_chip).m_selected, 1);
    QCOMPARE(Heat().CountSelectedElements(), 1);
    script.Then("発熱要素の設定", [](QWidget* w) {
      Field(w, "発熱要素名")->setText("チップ");
      Field(w, "発熱量")->setText("1e5");
      PressOk(w);
    });
    Click({"ﾓﾃﾞﾙ作成", "発熱要素", "決定"});
    QTRY_VERIFY(script.Done());
    QCOMPARE(Heat().HeatElement(m_chip).GetHeatGeneration(), 1e5);

    // The plain model: the chip in the condition colour, the rest grey.
    Click({"ﾓﾃﾞﾙ作成"});
    const QImage image = Grab();
    const CDisplaySettings& s = Heat().GetDisplaySettings();
    const QColor chip = image.pixelColor(CentroidPixel(m_chip));
    const QColor other = image.pixelColor(CentroidPixel(ElementAt(1.0, 0.4)));
    QVERIFY2(Near(chip, s.m_bcColour), qPrintable(Describe(chip)));
    QVERIFY2(Near(other, s.m_elementColour), qPrintable(Describe(other)));

    // The material list: its one line edited, then closed.
    script.Then("ﾘｽﾄﾀﾞｲｱﾛｸﾞ", [](QWidget* w) {
      // Editing from the list opens the material's form, and the list comes back afterwards; that
      // is why the list has a step on either side of the form.
      auto* list = w->findChild<QListWidget*>();
      QCOMPARE(list->count(), 1);
      QCOMPARE(list->item(0)->text(), QString("アルミ"));
      list->setCurrentRow(0);
      Button(w, "編集")->click();
    });
    script.Then("材料特性", [](QWidget* w) {
      QCOMPARE(Field(w, "熱伝導率")->text(), QString("200"));
      Field(w, "熱伝導率")->setText("180");
      PressOk(w);
    });
    script.Then("ﾘｽﾄﾀﾞｲｱﾛｸﾞ", [](QWidget* w) { Button(w, "ｷｬﾝｾﾙ/終了")->click(); });
    Click({"ﾓﾃﾞﾙ編集", "材料特性"});
    QTRY_VERIFY2(script.Done(), qPrintable(script.Seen().join(',')));
    // The edit in the list reaches the elements that were given the material.
    QCOMPARE(Heat().HeatElement(0).Conductivity(), 180.0);

    // The list of heat sources, closed with nothing chosen.
    script.Then("ﾘｽﾄﾀﾞｲｱﾛｸﾞ", [](QWidget* w) {
      QCOMPARE(w->findChild<QListWidget*>()->item(0)->text(), QString("チップ"));
      Button(w, "ｷｬﾝｾﾙ/終了")->click();
    });
    Click({"ﾓﾃﾞﾙ編集", "発熱要素"});
    QTRY_VERIFY(script.Done());
  }

  void calculateAndShowTheTemperature() {
    CModalScript script;
    Answer(script, "計算を実行します");
    script.Then("VELK", [](QWidget* w) {
      const QString text = qobject_cast<QMessageBox*>(w)->text();
      // The text is read and the box closed before the check, because a failing QVERIFY leaves the
      // lambda at once and would leave the box open.
      qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
      QVERIFY2(text.startsWith("計算が終了しました!"), qPrintable(text));
    });
    Click({"計算実行"});
    QTRY_VERIFY2(script.Done(), qPrintable(script.Seen().join(',')));
    QCOMPARE(Heat().m_calculated, 1);

    Click({"結果表示", "温度T"});
    QCOMPARE(g_displayKind, 1);
    const QImage image = Grab();

    // The caption "VELK-THERM" in blue at the top left.
    int blue = 0;
    // Counts the pixels of exactly this blue in the caption's rectangle. Colour numbers hold blue
    // in the high byte and red in the low one, so 0xFF0000 is blue.
    for (int y = 5; y < 26; ++y)
      for (int x = 5; x < 90; ++x) blue += Near(image.pixelColor(x, y), 0xFF0000, 0);
    QVERIFY2(blue > 20, qPrintable(QString::number(blue)));

    // The hottest node's element is drawn, near that node, in the legend's
    // top colour.
    int hottest = 0;
    for (int i = 1; i < Heat().NodeCount(); ++i)
      if (Heat().Node(i).m_values.At(0) > Heat().Node(hottest).m_values.At(0)) hottest = i;
    QCOMPARE(Heat().m_resultMax, Heat().Node(hottest).m_values.At(0));
    int element = -1, corner = -1;
    // The outer loop stops at the first element that has the node. Nodes are compared by address,
    // as elements point at the analysis's own nodes.
    for (int i = 0; i < Heat().ElementCount() && element < 0; ++i)
      for (int c = 0; c < 3; ++c)
        if (Heat().Element(i).Node(c) == &Heat().Node(hottest)) element = i, corner = c;
    QVERIFY(element >= 0);
    const QColor top = image.pixelColor(LegendTop(image));
    QVERIFY2(Near(top, ValueToColor(Heat().m_resultMax, Heat().m_resultMax, Heat().m_resultMin), 30),
             qPrintable(Describe(top)));
    double x, y;
    // At 0.7 of the way the sample is still inside the element; at the corner itself it could fall
    // on a neighbour or off the plate.
    Towards(element, corner, 0.7, x, y);
    const QColor hot = image.pixelColor(PixelOf(x, y));
    QVERIFY2(Near(hot, MakeColour(top.red(), top.green(), top.blue()), 50), qPrintable(Describe(hot)));
    // There the element blends its corners' colours: 0.8 of the hottest
    // corner's and 0.1 of each other's.
    double mean[3] = {0, 0, 0};
    for (int c = 0; c < 3; ++c) {
      // From t = 0.7: 0.7 + 0.3 / 3 = 0.8 for the hottest corner and 0.3 / 3 = 0.1 for the others.
      const double w = c == corner ? 0.8 : 0.1;
      const int colour =
          ValueToColor(Heat().Element(element).Node(c)->m_values.At(0), Heat().m_resultMax, Heat().m_resultMin);
      // The colours are mixed channel by channel, not the temperatures. Reds of 255, 200 and 200,
      // for example, give 204 + 20 + 20 = 244.
      mean[0] += w * ColourRed(colour), mean[1] += w * ColourGreen(colour), mean[2] += w * ColourBlue(colour);
    }
    const int blended = MakeColour(static_cast<int>(mean[0]), static_cast<int>(mean[1]), static_cast<int>(mean[2]));
    QVERIFY2(Near(hot, blended, 8), qPrintable(Describe(hot)));

    // A click on the field tells the temperature there.
    QTest::mouseClick(Frame().View(), Qt::LeftButton, {}, CentroidPixel(m_chip));
    const QString info = Frame().InfoBox()->toPlainText();
    QVERIFY2(info.startsWith("x: ") && info.contains("温度: "), qPrintable(info));

    // The legend's range edited; the temperature stays shown with it.
    script.Then("凡例編集", [](QWidget* w) {
      auto* form = qobject_cast<CFormDialog*>(w);
      // The first field is the upper end of the range, the second the lower.
      form->Edit(0)->setText("100");
      form->Edit(1)->setText("0");
      PressOk(form);
    });
    Click({"結果表示", "温度T", "凡例編集"});
    QTRY_VERIFY(script.Done());
    QCOMPARE(g_displayKind, 1);
    QCOMPARE(Heat().m_resultMax, 100.0);
    QCOMPARE(Frame().Tree()->currentItem()->text(0), QString("温度T"));
  }

  void deletingAConditionTakesTheResultAway() {
    CModalScript script;
    Click({"ﾓﾃﾞﾙ編集", "境界条件"});
    // Going to the edit branch leaves the temperature display, so the plain model is shown again.
    QCOMPARE(g_displayKind, 0);
    Heat().ToggleSelection(m_convection, g_selectKind);
    Answer(script, "選択した境界条件を削除します");
    Click({"ﾓﾃﾞﾙ編集", "境界条件", "削除"});
    QTRY_VERIFY(script.Done());
    QVERIFY(Heat().m_convectionBCs.empty());
    // The stored temperatures belong to the deleted condition too, so the model counts as not
    // calculated.
    QCOMPARE(Heat().m_calculated, 0);

    Answer(script, "計算が実行されていません");
    Click({"結果表示", "温度T"});
    QTRY_VERIFY(script.Done());
    // The refused request leaves the display kind as it was.
    QCOMPARE(g_displayKind, 0);
    const QImage image = Grab();
    const QColor legend = image.pixelColor(LegendTop(image));
    // Black at the legend's place means that no bar is drawn there.
    QVERIFY2(Near(legend, 0x000000), qPrintable(Describe(legend)));
    const QColor chip = image.pixelColor(CentroidPixel(m_chip));
    // The chip is back in the condition colour: its heat source outlives the deleted convection
    // condition.
    QVERIFY2(Near(chip, Heat().GetDisplaySettings().m_bcColour), qPrintable(Describe(chip)));
  }

  void cleanupTestCase() {
    // Reports the windows that m_guard had to close because no step expected them.
    QVERIFY2(m_guard.Unexpected().isEmpty(), qPrintable(m_guard.Unexpected().join('\n')));
    m_app->Document().SetModifiedFlag(false);
    // Ended here explicitly, while m_guard still exists; left to the destructor, m_guard would go
    // first, being declared after m_app.
    m_app.reset();
  }
};

VELK_WINDOW_TEST_MAIN(HeatWindowTest)

#include "HeatWindowTest.moc"
