// A structural session in the real main window under Qt Test: conditions,
// materials from the library and typed in, thicknesses, the calculation and
// every result through the tree and the real dialogs, and the drawn pixels of
// the glyphs, the legend and the magnified deformed shape at two
// magnifications; then the conditions edited, and the thickness and the
// material edited and deleted through their list windows.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>
#include <cmath>

#include "AnalysisStructure.h"
#include "AppState.h"
#include "ColorScale.h"
#include "Document.h"
#include "FormDialog.h"
#include "MainFrame.h"
#include "MaterialLibrary.h"
#include "ModalScript.h"
#include "SelectDialog.h"
#include "VELKApp.h"
#include "VELKView.h"
#include "WindowTestMain.h"
#include "WindowTestSupport.h"

using namespace window_test;

namespace {

constexpr int kBCColour = 0x7D7DFF;  // (255, 125, 125)
constexpr int kGrey = 0x7D7D7D;
constexpr int kWhite = 0xFFFFFF;  // the undeformed outline by default
const QStringList kResults = {"変位", "σx", "σy", "σxy", "最大主応力", "最小主応力", "VonMises"};

// The label must name a check box. qobject_cast gives nullptr for a control of another type, and
// the steps use the result without testing it; the same holds for Edit and line edits.
QCheckBox* Check(CFormDialog* form, const char* label) { return qobject_cast<QCheckBox*>(form->NamedControl(label)); }
QLineEdit* Edit(CFormDialog* form, const char* label) { return qobject_cast<QLineEdit*>(form->NamedControl(label)); }
// Compares the whole text and searches nested children too; nullptr if no button carries the text.
QRadioButton* Radio(QWidget* w, const QString& text) {
  for (QRadioButton* b : w->findChildren<QRadioButton*>())
    if (b->text() == text) return b;
  return nullptr;
}
QMessageBox* Box(QWidget* w) { return qobject_cast<QMessageBox*>(w); }
// Leaves a little room in every channel, so a background pixel need not be exactly zero to count
// as black.
bool IsBlack(QColor c) { return c.red() < 10 && c.green() < 10 && c.blue() < 10; }

}  // namespace

class StructureWindowTest : public QObject {
  Q_OBJECT

 private:
  CAnalysisStructure& Model() { return *dynamic_cast<CAnalysisStructure*>(g_pAnalysis); }
  CMainFrame& Frame() { return m_app->Frame(); }
  void Click(const QStringList& path) { ClickTreeItem(Frame(), path); }
  QImage Grab() { return GrabView(Frame()); }
  QPoint PixelOf(double x, double y) { return ModelPixel(Frame().View(), x, y); }
  void SelectLines(double x) {
    for (auto& line : Model().m_lines)
      if (line.m_start.At(0) == x && line.m_end.At(0) == x) Model().ToggleSelection(line.m_id, g_selectKind);
  }
  CNode& NodeAt(double x, double y) {
    for (auto& n : Model().m_nodes)
      if (std::abs(n.X() - x) < 1e-9 && std::abs(n.Y() - y) < 1e-9) return n;
    return Model().m_nodes.front();
  }
  // Picks entities of another kind in the open selection dialog.
  void SelectCategory(const QString& name) {
    QComboBox* combo = Frame().SelectDialog()->Combo();
    combo->setCurrentIndex(combo->findText(name));
  }
  int CountNear(const QImage& image, QPoint centre, int half, int colour, int tolerance = 8) {
    int n = 0;
    for (int y = centre.y() - half; y <= centre.y() + half; ++y)
      for (int x = centre.x() - half; x <= centre.x() + half; ++x)
        n += image.rect().contains(x, y) && Near(image.pixelColor(x, y), colour, tolerance);
    return n;
  }
  // The deformed position of a node, by default at the model's magnification.
  QPointF Deformed(const CNode& n, double magnification = 0) {
    if (magnification == 0) magnification = Model().m_vectorScale;
    return {n.X() + magnification * n.m_values.At(0), n.Y() + magnification * n.m_values.At(1)};
  }
  // The column x = 1.85 of the top edge near the right end, where the forced
  // displacement pulls the plate down: the pixel where the magnified nodes
  // put the edge, the undeformed edge's, and the first coloured pixel from
  // above (-1 for none). (The column is clear of the undeformed element edges
  // between the two.)
  struct CEdgeColumn {
    QPoint expected, undeformed;
    int firstColoured = -1;
  };
  CEdgeColumn TopEdgeNearTheRightEnd(const QImage& image, double magnification) {
    const double x = 1.85;
    const QPointF a = Deformed(NodeAt(1.75, 1), magnification), b = Deformed(NodeAt(2, 1), magnification);
    const double t = (x - a.x()) / (b.x() - a.x());
    CEdgeColumn column{PixelOf(x, a.y() + t * (b.y() - a.y())), PixelOf(x, 1.0)};
    for (int y = column.undeformed.y() + 5; y < image.height() && column.firstColoured < 0; ++y) {
      const QColor c = image.pixelColor(column.expected.x(), y);
      if (!IsBlack(c) && !Near(c, kGrey, 10) && !Near(c, kWhite, 10)) column.firstColoured = y;
    }
    return column;
  }
  static QString Explain(const CEdgeColumn& c) {
    return QString("%1 against %2").arg(c.firstColoured).arg(c.expected.y());
  }
  void CalculateThroughTheTree() {
    CModalScript script;
    script.Then("VELK", [](QWidget* w) { Box(w)->button(QMessageBox::Ok)->click(); });
    script.Then("VELK", [](QWidget* w) {
      const QString text = Box(w)->text();
      Box(w)->button(QMessageBox::Ok)->click();
      QVERIFY2(text.startsWith("計算が終了しました!"), qPrintable(text));
    });
    Click({"計算実行"});
    QTRY_VERIFY2(script.Done(), qPrintable(script.Seen().join(',')));
  }

  std::unique_ptr<CVELKApp> m_app;
  CModalScript m_guard;  // closes (and reports) windows that no step expects
  QString m_chosenFile;
  double m_automatic = 0;  // the magnification the calculation chose

 private slots:
  void initTestCase() {
    m_app = std::make_unique<CVELKApp>();
    StartMainWindow(*m_app, [this](bool, const std::string&, const QString&) { return m_chosenFile; });
    // A failed check inside a helper returns only from the helper, so the failure has to be asked
    // for here to stop the setup as well.
    if (QTest::currentTestFailed()) return;
    // A skip in initTestCase skips the whole test class, since the later slots depend on drawn
    // pixels.
    if (!Frame().View()->HasUsableGL()) QSKIP("no OpenGL with the fixed-function pipeline here");
    Frame().Action("modeStructure")->trigger();
    QCOMPARE(g_analysisMode, 0);
    QCOMPARE(Frame().Tree()->topLevelItem(0)->text(0), QString("VELK-構造解析"));
    // A 2 x 1 plate of 8 x 4 cells, nodes 0.25 apart.
    m_chosenFile = VELK_SOURCE_DIR "/examples/plate.vor";
    Frame().Action("importVor")->trigger();
    // 8 x 4 cells make 32 rectangles, and each is split into two triangles.
    QCOMPARE(Model().ElementCount(), 64);
    Grab();
  }

  void everyResultItemIsFoundByItsText() {
    for (const QString& text : kResults)
      QCOMPARE(Frame().Tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive).size(), 1);
  }

  void supportThroughTheRadioDrivenDialog() {
    CModalScript script;
    Click({"ﾓﾃﾞﾙ作成", "境界条件", "拘束・変位"});
    QVERIFY(Frame().SelectDialog());
    QCOMPARE(g_selectKind, 3);
    SelectLines(0.0);
    // The radio buttons switch the controls; a support holding nothing is
    // refused.
    script.Then("境界条件の入力", [](QWidget* w) {
      auto* form = qobject_cast<CFormDialog*>(w);
      QVERIFY(Radio(w, "拘束")->isChecked());
      QVERIFY(Edit(form, "x方向変位")->isReadOnly());
      QVERIFY(Edit(form, "y方向変位")->isReadOnly());
      Radio(w, "強制変位")->click();
      QVERIFY(!Edit(form, "x方向変位")->isReadOnly());
      // While a forced displacement is chosen the check box must ignore clicks, so it is still
      // unchecked when the form returns to the support. The OK below therefore submits a support
      // that holds neither direction.
      Check(form, "x方向拘束")->click();
      QVERIFY2(!Check(form, "x方向拘束")->isChecked(), "frozen for a forced displacement");
      Radio(w, "拘束")->click();
      QVERIFY(Edit(form, "y方向変位")->isReadOnly());
      PressOk(form);
    });
    script.Then("VELK", [](QWidget* w) {
      QCOMPARE(Box(w)->text(), QString("矛盾してます"));
      Box(w)->accept();
    });
    Click({"ﾓﾃﾞﾙ作成", "境界条件", "拘束・変位", "決定"});
    QTRY_VERIFY2(script.Done(), qPrintable(script.Seen().join(',')));
    QVERIFY(Model().m_constraints.empty());
    // After the refusal the tree stands on the parent item again, not on the confirm item that was
    // clicked.
    QCOMPARE(Frame().Tree()->currentItem()->text(0), QString("拘束・変位"));

    script.Then("境界条件の入力", [](QWidget* w) {
      auto* form = qobject_cast<CFormDialog*>(w);
      Check(form, "x方向拘束")->click();
      Check(form, "y方向拘束")->click();
      PressOk(form);
    });
    // The lines are not selected again: the refused attempt must have kept the selection, or the
    // count of held lines below would be wrong.
    Click({"ﾓﾃﾞﾙ作成", "境界条件", "拘束・変位", "決定"});
    QTRY_VERIFY(script.Done());
    QCOMPARE(Model().m_constraints.size(), size_t{1});
    const CBCConstraint& support = Model().m_constraints[0];
    QCOMPARE(support.m_flag1, 1);
    QCOMPARE(support.m_flag2, 1);
    int held = 0;
    for (const auto& line : Model().m_lines) held += line.m_bcId == support.m_id;
    // The left side has length 1 and is divided at every 0.25, which gives four lines. Each refers
    // to its condition by id, not by position in the list.
    QCOMPARE(held, 4);
  }

  void forcedDisplacementOnANode() {
    CModalScript script;
    Click({"ﾓﾃﾞﾙ作成"});
    Click({"ﾓﾃﾞﾙ作成", "境界条件", "拘束・変位"});
    SelectCategory("節点");
    QCOMPARE(g_selectKind, 1);
    Model().ToggleSelection(NodeAt(2, 0).m_id, g_selectKind);
    script.Then("境界条件の入力", [](QWidget* w) {
      auto* form = qobject_cast<CFormDialog*>(w);
      Radio(w, "強制変位")->click();
      Edit(form, "x方向変位")->setText("0");
      Edit(form, "y方向変位")->setText("-0.001");
      PressOk(form);
    });
    Click({"ﾓﾃﾞﾙ作成", "境界条件", "拘束・変位", "決定"});
    QTRY_VERIFY(script.Done());
    // The new condition is appended, so the support stays at index 0 and the forced displacement
    // is at index 1. The later editing test relies on these positions.
    QCOMPARE(Model().m_constraints.size(), size_t{2});
    const CBCConstraint& forced = Model().m_constraints[1];
    QVERIFY(forced.IsForcedDisplacement());
    QCOMPARE(forced.m_values.At(1), -0.001);
    QCOMPARE(NodeAt(2, 0).m_bcId, forced.m_id);
  }

  void loadsEditedAndDeleted() {
    CModalScript script;
    Click({"ﾓﾃﾞﾙ作成", "境界条件", "荷重"});
    SelectLines(2.0);
    script.Then("荷重条件の設定", [](QWidget* w) {
      auto* form = qobject_cast<CFormDialog*>(w);
      Edit(form, "荷重名")->setText("先端");
      Edit(form, "x方向")->setText("10");
      Edit(form, "y方向")->setText("-10");
      PressOk(form);
    });
    Click({"ﾓﾃﾞﾙ作成", "境界条件", "荷重", "決定"});
    QTRY_VERIFY(script.Done());
    // A second load, on a node, to be deleted.
    SelectCategory("節点");
    Model().ToggleSelection(NodeAt(1, 1).m_id, g_selectKind);
    script.Then("荷重条件の設定", [](QWidget* w) { PressOk(w); });
    Click({"ﾓﾃﾞﾙ作成", "境界条件", "荷重", "決定"});
    QTRY_VERIFY(script.Done());
    QCOMPARE(Model().m_loads.size(), size_t{2});
    // The ids are taken before the edit and the deletion, because conditions are selected by id.
    const int load = Model().m_loads[0].m_id, extra = Model().m_loads[1].m_id;

    Click({"ﾓﾃﾞﾙ編集", "境界条件"});
    QCOMPARE(g_selectKind, 4);
    Model().ToggleSelection(load, g_selectKind);
    script.Then("荷重条件の設定", [](QWidget* w) {
      auto* form = qobject_cast<CFormDialog*>(w);
      QCOMPARE(Edit(form, "荷重名")->text(), QString("先端"));
      QCOMPARE(Edit(form, "y方向")->text(), QString("-10"));
      Edit(form, "y方向")->setText("-20");
      PressOk(form);
    });
    Click({"ﾓﾃﾞﾙ編集", "境界条件", "編集"});
    QTRY_VERIFY(script.Done());
    QCOMPARE(Model().m_loads[0].m_values.At(1), -20.0);

    // Only the second load may be selected now. If editing had left the first one selected, the
    // deletion would take both and the size below would be 0.
    Model().ToggleSelection(extra, g_selectKind);
    script.Then("VELK", [](QWidget* w) {
      QCOMPARE(Box(w)->text(), QString("選択した境界条件を削除します"));
      Box(w)->button(QMessageBox::Ok)->click();
    });
    Click({"ﾓﾃﾞﾙ編集", "境界条件", "削除"});
    QTRY_VERIFY(script.Done());
    QCOMPARE(Model().m_loads.size(), size_t{1});
    // An id of 0 means that the node carries no condition; deleting the load must also release the
    // node that referred to it.
    QCOMPARE(NodeAt(1, 1).m_bcId, 0);
  }

  void materialFromTheLibraryAndTypedIn() {
    CModalScript script;
    const QString library = QString::fromStdString(MaterialLibraryPath());
    // The library file must not exist yet: opening the material dialog is what creates it, with
    // the six entries counted in the first step.
    QVERIFY(!QFileInfo::exists(library));
    Click({"ﾓﾃﾞﾙ作成", "材料特性"});
    QCOMPARE(g_selectKind, 2);
    Button(Frame().SelectDialog(), "すべて選択")->click();
    // The new library's steel, taken over; adding it again under its own
    // name asks, and Cancel keeps the library.
    script.Then("材料特性設定", [&](QWidget* w) {
      auto* list = w->findChild<QListWidget*>("library");
      QCOMPARE(list->count(), 6);
      QVERIFY(QFileInfo::exists(library));
      // A name typed beforehand shows the difference between the two actions: choosing a row only
      // fills the information text, while the take-over button replaces the fields.
      w->findChild<QLineEdit*>("name")->setText("typed");
      list->setCurrentRow(0);
      QVERIFY(w->findChild<QPlainTextEdit*>("libraryInfo")->toPlainText().contains("弾性率\t=\t205000"));
      QCOMPARE(w->findChild<QLineEdit*>("name")->text(), QString("typed"));
      w->findChild<QPushButton*>("takeOver")->click();
      QCOMPARE(w->findChild<QLineEdit*>("name")->text(), QString("鋼"));
      QCOMPARE(w->findChild<QLineEdit*>("youngsModulus")->text(), QString("205000"));
      w->findChild<QPushButton*>("addToLibrary")->click();
    });
    script.Then("VELK", [](QWidget* w) {
      QCOMPARE(Box(w)->text(), QString("ライブラリ内に同じ名前があります。上書きしますか？"));
      Box(w)->button(QMessageBox::Cancel)->click();
    });
    // The same material dialog is expected a second time, because it is on top again once the
    // question has been cancelled.
    script.Then("材料特性設定", [](QWidget* w) { w->findChild<QPushButton*>("ok")->click(); });
    Click({"ﾓﾃﾞﾙ作成", "材料特性", "決定"});
    QTRY_VERIFY2(script.Done(), qPrintable(script.Seen().join(',')));
    QCOMPARE(Model().m_materials.size(), size_t{1});
    QCOMPARE(Model().m_materials[0].m_name, std::string("鋼"));
    QCOMPARE(Model().m_materials[0].m_constant2, 2.05e5);
    QCOMPARE(Model().m_materials[0].m_constant1, 7.85e-9);
    QVERIFY(Model().Element(63).GetMaterial());

    // Typed into the list's edit, and added to the library under a new name.
    script.Then("ﾘｽﾄﾀﾞｲｱﾛｸﾞ", [](QWidget* w) {
      w->findChild<QListWidget*>()->setCurrentRow(0);
      Button(w, "編集")->click();
    });
    script.Then("材料特性設定", [](QWidget* w) {
      QCOMPARE(w->findChild<QLineEdit*>("youngsModulus")->text(), QString("205000"));
      w->findChild<QLineEdit*>("name")->setText("試験鋼");
      w->findChild<QLineEdit*>("youngsModulus")->setText("2.1e5");
      w->findChild<QLineEdit*>("poissonsRatio")->setText("0.29");
      w->findChild<QPushButton*>("addToLibrary")->click();
      // The new name is not in the library yet, so no question comes up and the count goes from 6
      // to 7 at once.
      QCOMPARE(w->findChild<QListWidget*>("library")->count(), 7);
      w->findChild<QPushButton*>("ok")->click();
    });
    script.Then("ﾘｽﾄﾀﾞｲｱﾛｸﾞ", [](QWidget* w) { Button(w, "ｷｬﾝｾﾙ/終了")->click(); });
    Click({"ﾓﾃﾞﾙ編集", "材料特性"});
    QTRY_VERIFY2(script.Done(), qPrintable(script.Seen().join(',')));
    QCOMPARE(Model().m_materials[0].m_name, std::string("試験鋼"));
    QCOMPARE(Model().m_materials[0].m_constant2, 2.1e5);
    QCOMPARE(Model().m_materials[0].m_constant3, 0.29);
    // A separate library object reads the file again, so the check covers what was written to disk
    // and not just the dialog's list.
    CMaterialLibrary written(library.toStdString());
    written.Read();
    QCOMPARE(written.Entries().size(), size_t{7});
    QCOMPARE(written.Entries().back().m_constant2, 2.1e5);
  }

  void thicknessAndCalculation() {
    CModalScript script;
    Click({"ﾓﾃﾞﾙ作成", "板厚特性"});
    Button(Frame().SelectDialog(), "すべて選択")->click();
    script.Then("板厚特性", [](QWidget* w) {
      auto* form = qobject_cast<CFormDialog*>(w);
      Edit(form, "板厚名")->setText("板厚10");
      Edit(form, "板厚")->setText("10");
      PressOk(form);
    });
    Click({"ﾓﾃﾞﾙ作成", "板厚特性", "決定"});
    QTRY_VERIFY(script.Done());
    QCOMPARE(Model().Element(0).GetThickness()->m_thickness, 10.0);

    CalculateThroughTheTree();
    QCOMPARE(Model().m_calculated, 1);
    QVERIFY(std::abs(NodeAt(2, 0).m_values.At(1) + 0.001) < 1e-12);
    // Chosen from the model: the largest displacement a tenth of the size 2.
    m_automatic = Model().m_vectorScale;
    QCOMPARE(m_automatic, Model().AutomaticMagnification());
    QVERIFY2(m_automatic > 100 && m_automatic < 250, qPrintable(QString::number(m_automatic)));
  }

  // The material list opened and closed, and a material confirmed as it
  // was, keep the results; only a change takes them away.
  void materialListKeepsTheResultsUntilAChange() {
    QCOMPARE(Model().m_calculated, 1);
    m_app->Document().SetModifiedFlag(false);
    const auto materials = Model().m_materials;
    CModalScript script;
    script.Then("ﾘｽﾄﾀﾞｲｱﾛｸﾞ", [](QWidget* w) { Button(w, "ｷｬﾝｾﾙ/終了")->click(); });
    Click({"ﾓﾃﾞﾙ編集", "材料特性"});
    QTRY_VERIFY2(script.Done(), qPrintable(script.Seen().join(',')));
    QCOMPARE(Model().m_calculated, 1);

    script.Then("ﾘｽﾄﾀﾞｲｱﾛｸﾞ", [](QWidget* w) {
      w->findChild<QListWidget*>()->setCurrentRow(0);
      Button(w, "編集")->click();
    });
    script.Then("材料特性設定", [](QWidget* w) { w->findChild<QPushButton*>("ok")->click(); });
    script.Then("ﾘｽﾄﾀﾞｲｱﾛｸﾞ", [](QWidget* w) { Button(w, "ｷｬﾝｾﾙ/終了")->click(); });
    Click({"ﾓﾃﾞﾙ編集", "材料特性"});
    QTRY_VERIFY2(script.Done(), qPrintable(script.Seen().join(',')));
    QVERIFY(Model().m_materials == materials);
    QCOMPARE(Model().m_calculated, 1);
    QVERIFY(!m_app->Document().IsModified());
  }

  void everyResultWithItsLegend() {
    for (int k = 0; k < kResults.size(); ++k) {
      Click({"結果表示", kResults[k]});
      QCOMPARE(g_displayKind, k + 1);
      const QString fault = LegendScaleFault(Grab());
      QVERIFY2(fault.isEmpty(), qPrintable(kResults[k] + ": " + fault));
    }
    CModalScript script;
    script.Then("凡例編集", [](QWidget* w) {
      auto* form = qobject_cast<CFormDialog*>(w);
      // This is the form's own Edit, which takes a position, not the helper above that takes a
      // label. The first field holds the upper limit of the legend.
      form->Edit(0)->setText("1000");
      PressOk(form);
    });
    Click({"結果表示", "VonMises", "凡例編集"});
    QTRY_VERIFY(script.Done());
    QCOMPARE(Model().m_resultMax, 1000.0);
    QCOMPARE(g_displayKind, 7);
  }

  void deformedShapeAndUndeformedOutline() {
    CModalScript script;
    script.Then("結果表示設定", [this](QWidget* w) {
      auto* form = qobject_cast<CFormDialog*>(w);
      QCOMPARE(Edit(form, "変形表示倍率")->text().toDouble(), m_automatic);
      Check(form, "ｵﾘｼﾞﾅﾙ形状を表示")->click();
      PressOk(form);
    });
    Click({"結果表示", "表示設定"});
    QTRY_VERIFY(script.Done());
    QCOMPARE(g_displayKind, 0);
    QCOMPARE(Model().GetDisplaySettings().m_showUndeformed, 1);
    Click({"結果表示", "変位"});
    const QImage image = Grab();

    // The top edge near the right end, pulled down by the magnification x
    // 0.001: the first coloured pixel from above is where the magnified nodes
    // put the edge.
    const CEdgeColumn column = TopEdgeNearTheRightEnd(image, m_automatic);
    const QPoint edge = column.expected, undeformed = column.undeformed;
    QVERIFY2(edge.y() - undeformed.y() > 20, "the edge moved visibly");
    QVERIFY2(std::abs(column.firstColoured - edge.y()) <= 3, qPrintable(Explain(column)));
    // Above it the undeformed outline, in its own colour, not the grey of
    // the deformed edges.
    QVERIFY(CountNear(image, undeformed, 2, kWhite, 10) > 0);
    QCOMPARE(CountNear(image, undeformed, 2, kGrey, 10), 0);
    QVERIFY(IsBlack(image.pixelColor(edge.x(), (edge.y() + undeformed.y()) / 2)));

    // A click in the deformed shape tells the displacement there.
    const CElement& e = Model().Element(0);
    QPointF centre;
    for (int c = 0; c < 3; ++c) centre += Deformed(*e.Node(c)) / 3;
    QTest::mouseClick(Frame().View(), Qt::LeftButton, {}, PixelOf(centre.x(), centre.y()));
    const QString info = Frame().InfoBox()->toPlainText();
    QVERIFY2(info.contains("変位x: ") && info.contains("変位y: "), qPrintable(info));

    // Without the outline, black where it was.
    script.Then("結果表示設定", [](QWidget* w) {
      Check(qobject_cast<CFormDialog*>(w), "ｵﾘｼﾞﾅﾙ形状を表示")->click();
      PressOk(w);
    });
    Click({"結果表示", "表示設定"});
    QTRY_VERIFY(script.Done());
    Click({"結果表示", "変位"});
    QCOMPARE(CountNear(Grab(), undeformed, 2, kWhite, 10), 0);
  }

  void deformedShapeAtAChangedMagnification() {
    CModalScript script;
    script.Then("結果表示設定", [this](QWidget* w) {
      auto* form = qobject_cast<CFormDialog*>(w);
      QCOMPARE(Edit(form, "変形表示倍率")->text().toDouble(), m_automatic);
      QVERIFY(!Check(form, "ｵﾘｼﾞﾅﾙ形状を表示")->isChecked());
      Edit(form, "変形表示倍率")->setText("400");
      PressOk(form);
    });
    Click({"結果表示", "表示設定"});
    QTRY_VERIFY(script.Done());
    QCOMPARE(Model().m_vectorScale, 400.0);
    Click({"結果表示", "変位"});
    const QImage image = Grab();
    // The edge lies where 400 x the displacement puts it, well below where
    // the automatic magnification would.
    const CEdgeColumn column = TopEdgeNearTheRightEnd(image, 400);
    const CEdgeColumn automatic = TopEdgeNearTheRightEnd(image, m_automatic);
    QVERIFY2(column.expected.y() - automatic.expected.y() > 20, "the magnification moved the edge visibly");
    QVERIFY2(std::abs(column.firstColoured - column.expected.y()) <= 3, qPrintable(Explain(column)));
    // The dialog opens with the magnification it set.
    script.Then("結果表示設定", [](QWidget* w) {
      QCOMPARE(Edit(qobject_cast<CFormDialog*>(w), "変形表示倍率")->text(), QString("400"));
      Button(w, "ｷｬﾝｾﾙ")->click();
    });
    Click({"結果表示", "表示設定"});
    QTRY_VERIFY2(script.Done(), qPrintable(script.Seen().join(',')));
    QCOMPARE(Model().m_vectorScale, 400.0);
  }

  // Typed large, the deformed shape leaves the fitted model's view; the fit
  // of a shown result takes it in, and a new calculation keeps the typed
  // magnification.
  void fitTakesInTheDeformedShape() {
    CModalScript script;
    script.Then("結果表示設定", [](QWidget* w) {
      Edit(qobject_cast<CFormDialog*>(w), "変形表示倍率")->setText("2000");
      PressOk(w);
    });
    Click({"結果表示", "表示設定"});
    QTRY_VERIFY(script.Done());
    CalculateThroughTheTree();
    QCOMPARE(Model().m_vectorScale, 2000.0);
    Click({"結果表示", "変位"});
    Frame().Action("fit")->trigger();
    Grab();
    const QRect view = Frame().View()->rect();
    for (const CNode& n : Model().m_nodes) {
      const QPointF d = Deformed(n);
      QVERIFY2(view.contains(PixelOf(d.x(), d.y())), qPrintable(QString("(%1, %2)").arg(d.x()).arg(d.y())));
    }
    // Back to the plain model, the fit is the model's own.
    Click({"ﾓﾃﾞﾙ作成"});
    Frame().Action("fit")->trigger();
    Grab();
    QVERIFY(!view.contains(PixelOf(Deformed(NodeAt(2, 0)).x(), Deformed(NodeAt(2, 0)).y())));
  }

  void glyphsWhereTheConditionsAre() {
    Click({"ﾓﾃﾞﾙ作成"});
    QCOMPARE(g_displayKind, 0);
    const QImage image = Grab();
    // D is the diagonal of the 2 x 1 plate, sqrt(4 + 1), about 2.236, and the glyph size h is a
    // twentieth of it, about 0.112. A plate of another size would need another D.
    const double D = std::sqrt(5.0), h = 0.05 * D;
    // The solid left cube of the support of the lowest left line, outside
    // the plate.
    QVERIFY(CountNear(image, PixelOf(-0.25 * h, 0.125 - 0.75 * h), 2, kBCColour) >= 20);
    // Halfway along the arrow of the load (10, -20) on the lowest right line,
    // inside the plate; nothing of the kind at the same place of a free line.
    const double ux = 1 / std::sqrt(5.0), uy = -2 / std::sqrt(5.0);
    QVERIFY(CountNear(image, PixelOf(2 - 0.1 * D * ux, 0.125 - 0.1 * D * uy), 3, kBCColour) > 0);
    QCOMPARE(CountNear(image, PixelOf(1.125 - 0.1 * D * ux, 0.0 - 0.1 * D * uy), 3, kBCColour), 0);
  }

  // The support of the left lines becomes a forced displacement and the
  // forced displacement of the node (2, 0) a support in y, each through the
  // radio of the dialog that opens with the condition's own values; the new
  // calculation holds them.
  void constraintsEditedBetweenSupportAndForcedDisplacement() {
    CModalScript script;
    const int support = Model().m_constraints[0].m_id, forced = Model().m_constraints[1].m_id;
    Click({"ﾓﾃﾞﾙ編集", "境界条件"});
    QCOMPARE(g_selectKind, 4);
    Model().ToggleSelection(support, g_selectKind);
    script.Then("境界条件の入力", [](QWidget* w) {
      auto* form = qobject_cast<CFormDialog*>(w);
      QVERIFY(Radio(w, "拘束")->isChecked());
      QVERIFY(Check(form, "x方向拘束")->isChecked());
      QVERIFY(Check(form, "y方向拘束")->isChecked());
      QVERIFY(Edit(form, "x方向変位")->isReadOnly());
      Radio(w, "強制変位")->click();
      Edit(form, "x方向変位")->setText("0.0005");
      Edit(form, "y方向変位")->setText("0");
      PressOk(form);
    });
    Click({"ﾓﾃﾞﾙ編集", "境界条件", "編集"});
    QTRY_VERIFY2(script.Done(), qPrintable(script.Seen().join(',')));
    QCOMPARE(Model().m_calculated, 0);
    const CBCConstraint& left = Model().m_constraints[0];
    // The edit changes the condition in place: id and position stay, so the lines that refer to it
    // need no update.
    QCOMPARE(left.m_id, support);
    QVERIFY(left.IsForcedDisplacement());
    QCOMPARE(left.m_values.At(0), 0.0005);
    QCOMPARE(left.m_values.At(1), 0.0);

    Click({"ﾓﾃﾞﾙ編集", "境界条件"});
    Model().ToggleSelection(forced, g_selectKind);
    script.Then("境界条件の入力", [](QWidget* w) {
      auto* form = qobject_cast<CFormDialog*>(w);
      QVERIFY(Radio(w, "強制変位")->isChecked());
      QCOMPARE(Edit(form, "x方向変位")->text(), QString("0"));
      QCOMPARE(Edit(form, "y方向変位")->text(), QString("-0.001"));
      Radio(w, "拘束")->click();
      QVERIFY(Edit(form, "y方向変位")->isReadOnly());
      Check(form, "y方向拘束")->click();
      QVERIFY(Check(form, "y方向拘束")->isChecked());
      QVERIFY(!Check(form, "x方向拘束")->isChecked());
      PressOk(form);
    });
    Click({"ﾓﾃﾞﾙ編集", "境界条件", "編集"});
    QTRY_VERIFY2(script.Done(), qPrintable(script.Seen().join(',')));
    const CBCConstraint& node = Model().m_constraints[1];
    QCOMPARE(node.m_id, forced);
    QVERIFY(!node.IsForcedDisplacement());
    QCOMPARE(node.m_flag1, 0);
    QCOMPARE(node.m_flag2, 1);
    // Turning the forced displacement into a support must also clear its old value, or the node
    // would still be told to move by -0.001.
    QCOMPARE(node.m_values.At(1), 0.0);
    QCOMPARE(NodeAt(2, 0).m_bcId, forced);

    CalculateThroughTheTree();
    QCOMPARE(Model().m_calculated, 1);
    QVERIFY(std::abs(NodeAt(0, 0.5).m_values.At(0) - 0.0005) < 1e-12);
    QVERIFY(std::abs(NodeAt(0, 0.5).m_values.At(1)) < 1e-12);
    QVERIFY(std::abs(NodeAt(2, 0).m_values.At(1)) < 1e-12);
    // Only y is held here, so the x displacement has to follow from the solution; a value of
    // practically zero would mean that x had been fixed too.
    QVERIFY2(std::abs(NodeAt(2, 0).m_values.At(0)) > 1e-6, "x is free at the node");
  }

  // The list window of the thicknesses: its edit opens the thickness dialog
  // filled in, and its delete leaves the elements without a thickness.
  void thicknessEditedAndDeletedThroughItsList() {
    CModalScript script;
    QCOMPARE(Model().m_thicknesses.size(), size_t{1});
    script.Then("ﾘｽﾄﾀﾞｲｱﾛｸﾞ", [](QWidget* w) {
      auto* list = w->findChild<QListWidget*>();
      QCOMPARE(list->count(), 1);
      QCOMPARE(list->item(0)->text(), QString("板厚10"));
      list->setCurrentRow(0);
      Button(w, "編集")->click();
    });
    script.Then("板厚特性", [](QWidget* w) {
      auto* form = qobject_cast<CFormDialog*>(w);
      QCOMPARE(Edit(form, "板厚名")->text(), QString("板厚10"));
      QCOMPARE(Edit(form, "板厚")->text(), QString("10"));
      Edit(form, "板厚名")->setText("板厚5");
      Edit(form, "板厚")->setText("5");
      PressOk(form);
    });
    // The list window is expected again after the thickness dialog closes. By then the edit has
    // reached the model: the elements see the new value and the old results no longer count as
    // calculated.
    script.Then("ﾘｽﾄﾀﾞｲｱﾛｸﾞ", [this](QWidget* w) {
      QCOMPARE(Model().m_calculated, 0);
      QCOMPARE(Model().Element(0).GetThickness()->m_thickness, 5.0);
      auto* list = w->findChild<QListWidget*>();
      QCOMPARE(list->item(0)->text(), QString("板厚5"));
      list->setCurrentRow(0);
      Button(w, "削除")->click();
    });
    script.Then("ﾘｽﾄﾀﾞｲｱﾛｸﾞ", [](QWidget* w) {
      QCOMPARE(w->findChild<QListWidget*>()->count(), 0);
      Button(w, "ｷｬﾝｾﾙ/終了")->click();
    });
    Click({"ﾓﾃﾞﾙ編集", "板厚特性"});
    QTRY_VERIFY2(script.Done(), qPrintable(script.Seen().join(',')));
    QVERIFY(Model().m_thicknesses.empty());
    // The elements themselves remain; each one must now give a null thickness instead of pointing
    // to the deleted entry.
    for (int i = 0; i < Model().ElementCount(); ++i) QVERIFY(!Model().Element(i).GetThickness());
  }

  // The material's list window deletes the model's material and leaves the
  // library as it was.
  void materialDeletedThroughItsList() {
    CModalScript script;
    script.Then("ﾘｽﾄﾀﾞｲｱﾛｸﾞ", [](QWidget* w) {
      auto* list = w->findChild<QListWidget*>();
      QCOMPARE(list->count(), 1);
      QCOMPARE(list->item(0)->text(), QString("試験鋼"));
      list->setCurrentRow(0);
      Button(w, "削除")->click();
    });
    script.Then("ﾘｽﾄﾀﾞｲｱﾛｸﾞ", [](QWidget* w) {
      QCOMPARE(w->findChild<QListWidget*>()->count(), 0);
      Button(w, "ｷｬﾝｾﾙ/終了")->click();
    });
    Click({"ﾓﾃﾞﾙ編集", "材料特性"});
    QTRY_VERIFY2(script.Done(), qPrintable(script.Seen().join(',')));
    QVERIFY(Model().m_materials.empty());
    for (int i = 0; i < Model().ElementCount(); ++i) QVERIFY(!Model().Element(i).GetMaterial());
    CMaterialLibrary library(MaterialLibraryPath());
    library.Read();
    // Still the six original entries and the one added earlier, read again from the file.
    QCOMPARE(library.Entries().size(), size_t{7});
  }
};

// The .moc include below is needed because the class with Q_OBJECT is defined in a source file and
// not in a header.
VELK_WINDOW_TEST_MAIN(StructureWindowTest)

#include "StructureWindowTest.moc"
