// A long random session in the real main window: tree items of every mode,
// dialogs answered with random values (sound ones and nonsense), selections,
// picks and camera moves in the view, mode changes, opens, saves, imports,
// exports, calculations and cancels. After every step the window must still
// answer, and the model must hold its invariants.
//
// Seeded: VELK_SOAK_SEED replays a run (the seed is printed), VELK_SOAK_STEPS
// sets its length (a short run by default; scripts/long-tests.sh runs
// 10,000 steps), VELK_SOAK_VERBOSE=1 prints every step.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <cstdio>
#include <deque>
#include <random>

#include "AppState.h"
#include "Document.h"
#include "FormDialog.h"
#include "MainFrame.h"
#include "MeshGenerator.h"
#include "ModelInvariants.h"
#include "OperationTree.h"
#include "SelectDialog.h"
#include "VELKApp.h"
#include "VELKView.h"
#include "WindowTestMain.h"
#include "WindowTestSupport.h"

using namespace window_test;

namespace {

int EnvInt(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? static_cast<int>(std::strtoul(text, nullptr, 10)) : fallback;
}

// Texts typed into the dialogs' edits: numbers a user would type, and what
// a careless or hostile one would.
const QStringList kNumberTexts = {"1",     "0.5",   "2",      "100",   "1000", "2.05e5", "0.3",  "7.85e-9", "20",
                                  "0",     "-1",    "-0",     "-1e300", "1e308", "1e309", "1e-320", "nan", "NaN",
                                  "inf",   "-inf",  "abc",    "",      " 3 ",  "1,5",    "0x10", "３",      "1e",
                                  "99999999999", "-2147483649", "2147483647", "1e15", "1e16"};
const QStringList kNameTexts = {"a", "観測点", "上流", "SS400", "", "  ", "名前\tタブ", "emoji \U0001F600",
                                "x\"<&>'", QString(300, 'n')};

// Answers every modal window at random while a step runs: message boxes by
// one of their buttons, the dialogs' edits with random texts and their
// choices at random before OK or Cancel, file and colour dialogs by
// closing them. While long work runs, it presses the cancel button when the
// step asked for it.
class CRandomAnswerer : public QObject {
 public:
  // Its answers follow from the seed; where a cancel lands depends on the
  // timing, so it draws from a generator of its own.
  CRandomAnswerer(unsigned seed, CMainFrame& frame) : m_random(seed), m_cancelRandom(seed + 1), m_frame(frame) {
    m_timer.setInterval(15);
    connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
    m_timer.start();
  }
  // The chance per poll (15 ms) that running long work is cancelled.
  void SetCancelChance(double chance) { m_cancelChance = chance; }
  int Answered() const { return m_answered; }
  QStringList& Log() { return m_log; }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(m_random) < p; }

  void Poll() {
    if (m_starting) return;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) {
      QAbstractButton* cancel = m_frame.CancelButton();
      if (m_frame.IsBusy() && cancel && cancel->isVisible() && cancel->isEnabled() &&
          std::uniform_real_distribution<double>(0, 1)(m_cancelRandom) < m_cancelChance) {
        m_log << "cancel";
        cancel->click();
      }
      return;
    }
    m_starting = true;
    QPointer<QWidget> target(modal);
    QTimer::singleShot(0, this, [this, target] {
      m_starting = false;
      if (target && target->isVisible()) Answer(target);
    });
  }

  // Answers given to the window so far (a dialog that refused its values
  // comes back); forgotten when the window goes.
  int Attempt(QWidget* modal) {
    const int attempt = ++m_attempts[modal];
    if (attempt == 1) connect(modal, &QObject::destroyed, this, [this, modal] { m_attempts.erase(modal); });
    return attempt;
  }

  void Answer(QWidget* modal) {
    ++m_answered;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) return AnswerBox(box);
    if (auto* form = qobject_cast<CFormDialog*>(modal)) return AnswerForm(form);
    auto* dialog = qobject_cast<QDialog*>(modal);
    if (!dialog) return;
    m_log << "close " + modal->windowTitle();
    if (qobject_cast<QFileDialog*>(modal) || qobject_cast<QColorDialog*>(modal) || Chance(0.6)) return dialog->reject();
    // A window of its own (the material library, the sweep's graph): one
    // of its buttons; the next poll closes whatever stays open.
    QList<QPushButton*> buttons;
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
      if (b->isVisible() && b->isEnabled()) buttons << b;
    if (buttons.isEmpty() || Attempt(modal) > 3) return dialog->reject();
    QPushButton* button = buttons[Pick(buttons.size())];
    m_log << "  button " + button->text();
    button->click();
  }

  void AnswerBox(QMessageBox* box) {
    QList<QAbstractButton*> buttons = box->buttons();
    QAbstractButton* ok = box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok) : box->button(QMessageBox::Yes);
    QAbstractButton* chosen = ok && Chance(0.6) ? ok : buttons[Pick(buttons.size())];
    m_log << "box \"" + box->text().left(40).replace('\n', ' ') + "\" -> " + chosen->text();
    chosen->click();
  }

  void AnswerForm(CFormDialog* form) {
    // A dialog that refused its values comes back: new values, and after a
    // few tries Cancel.
    const int attempt = Attempt(form);
    m_log << "dialog " + form->windowTitle() + QString(" try %1").arg(attempt);
    for (QLineEdit* edit : form->findChildren<QLineEdit*>()) {
      if (!edit->isVisible() || edit->isReadOnly() || !edit->isEnabled() || Chance(0.3)) continue;
      if (qobject_cast<QComboBox*>(edit->parentWidget())) continue;
      bool isNumber = false;
      edit->text().toDouble(&isNumber);
      // Mostly sound values, so that the commands get past their checks.
      if (isNumber || Chance(0.2))
        edit->setText(Chance(0.6) ? kNumberTexts[Pick(10)] : kNumberTexts[Pick(kNumberTexts.size())]);
      else
        edit->setText(kNameTexts[Pick(kNameTexts.size())]);
    }
    for (QPlainTextEdit* edit : form->findChildren<QPlainTextEdit*>())
      if (!edit->isReadOnly() && Chance(0.5)) edit->setPlainText(kNameTexts[Pick(kNameTexts.size())]);
    for (QCheckBox* box : form->findChildren<QCheckBox*>())
      if (box->isEnabled() && Chance(0.3)) box->click();
    for (QRadioButton* radio : form->findChildren<QRadioButton*>())
      if (radio->isEnabled() && Chance(0.2)) radio->click();
    for (QComboBox* combo : form->findChildren<QComboBox*>())
      if (combo->isEnabled() && combo->count() > 0 && Chance(0.3)) combo->setCurrentIndex(Pick(combo->count()));
    // OK or another button that closes it, or Cancel.
    QList<QPushButton*> buttons;
    for (QPushButton* b : form->findChildren<QPushButton*>())
      if (b->isVisible() && b->isEnabled() && b->text() != "変更") buttons << b;
    if (attempt > 3 || buttons.isEmpty() || Chance(0.15)) {
      m_log << "  reject";
      return form->reject();
    }
    QPushButton* ok = Button(form, "OK");
    QPushButton* button = ok && Chance(0.7) ? ok : buttons[Pick(buttons.size())];
    m_log << "  button " + button->text();
    button->click();
  }

  std::mt19937 m_random;
  std::mt19937 m_cancelRandom;
  CMainFrame& m_frame;  // borrowed
  QTimer m_timer;
  bool m_starting = false;  // an answer is scheduled but has not begun
  double m_cancelChance = 0;
  int m_answered = 0;
  std::map<QWidget*, int> m_attempts;  // answers given to each dialog
  QStringList m_log;
};

}  // namespace

class SoakWindowTest : public QObject {
  Q_OBJECT

 private:
  CMainFrame& Frame() { return m_app->Frame(); }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(m_random) < p; }

  // What the file dialogs answer: a new file in the temporary folder for a
  // save, an example (or a saved file, or something that is no project)
  // for an open or import.
  QString ChooseFile(bool save, const QString& extension) {
    if (save) {
      const QString name = m_temp.path() + QString("/saved-%1.%2").arg(Pick(6)).arg(extension);
      return Chance(0.05) ? m_temp.path() : name;  // a folder where a file is expected
    }
    if (Chance(0.1)) return "";                              // the dialog cancelled
    if (Chance(0.05)) return m_temp.path() + "/missing.velk";  // gone meanwhile
    if (Chance(0.05)) return m_temp.path();
    // Copies of the examples (a save goes back to the file opened), what
    // the session saved, and a larger mesh whose calculations last.
    const QStringList files = QDir(m_temp.path()).entryList({"*." + extension});
    // A Gmsh import belongs to its own tests: it runs the mesher.
    if (files.isEmpty()) return "";
    return m_temp.path() + "/" + files[Pick(files.size())];
  }

  void CopyExamples() {
    const QString examples = VELK_SOURCE_DIR "/examples/";
    for (const QString& name : QDir(examples).entryList({"*.velk", "*.vor", "*.txt"}))
      QVERIFY(QFile::copy(examples + name, m_temp.path() + "/" + name));
    QVERIFY(WriteMeshFile(RectangleMesh(90, 60, 3.0, 2.0), (m_temp.path() + "/larger.vor").toStdString()));
  }

  // Waits until no modal window is open and no work runs, the answerer
  // answering meanwhile; false when the step does not end.
  bool Settle(int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    int quiet = 0;
    while (timer.elapsed() < timeoutMs) {
      QTest::qWait(5);
      const bool idle = !Frame().IsBusy() && !QApplication::activeModalWidget();
      quiet = idle ? quiet + 1 : 0;
      if (quiet >= 3) return true;
    }
    return false;
  }

  void AllTreeItems(QTreeWidgetItem* item, std::vector<QTreeWidgetItem*>& out) {
    if (!item) return;
    out.push_back(item);
    for (int i = 0; i < item->childCount(); ++i) AllTreeItems(item->child(i), out);
  }
  QTreeWidgetItem* TreeItemWithText(const QString& text) {
    std::vector<QTreeWidgetItem*> items;
    AllTreeItems(Frame().Tree()->topLevelItem(0), items);
    for (QTreeWidgetItem* item : items)
      if (item->text(0) == text) return item;
    return nullptr;
  }
  void ClickItem(QTreeWidgetItem* item) {
    if (!item) return;
    Note("tree " + item->text(0) + (item->parent() ? " (" + item->parent()->text(0) + ")" : QString()));
    // The tree reports changes of the selection only: another item first.
    if (Frame().Tree()->currentItem() == item) Frame().Tree()->setCurrentItem(Frame().Tree()->topLevelItem(0));
    Frame().Tree()->setCurrentItem(item);
  }

  // A window point on the model: a node, an element's centre or a line's
  // middle, a little off now and then; or anywhere in the view.
  QPoint ModelPoint() {
    CAnalysis* model = g_pAnalysis;
    CVELKView* view = Frame().View();
    if (!model || model->NodeCount() == 0 || Chance(0.15))
      return QPoint(Pick(std::max(1, view->width())), Pick(std::max(1, view->height())));
    double x = 0, y = 0;
    const int what = Pick(3);
    if (what == 0 || model->ElementCount() == 0) {
      const CNode& node = model->Node(Pick(model->NodeCount()));
      x = node.X(), y = node.Y();
    } else if (what == 1 || model->LineCount() == 0) {
      const CElement& e = model->Element(Pick(model->ElementCount()));
      for (int c = 0; c < 3; ++c) x += e.Node(c)->X() / 3, y += e.Node(c)->Y() / 3;
    } else {
      const COutlineLine& line = model->Line(Pick(model->LineCount()));
      x = (line.m_start.At(0) + line.m_end.At(0)) / 2, y = (line.m_start.At(1) + line.m_end.At(1)) / 2;
    }
    return ModelPixel(view, x, y) + QPoint(Pick(5) - 2, Pick(5) - 2);
  }

  void Note(const QString& text) {
    m_recent.push_back(QString("%1: %2").arg(m_step).arg(text));
    if (m_recent.size() > 12) m_recent.pop_front();
    if (m_verbose) std::fprintf(stderr, "%s\n", qPrintable(m_recent.back()));
  }

  // ---- The steps ----
  void ClickRandomTreeItem() {
    std::vector<QTreeWidgetItem*> items;
    AllTreeItems(Frame().Tree()->topLevelItem(0), items);
    if (!items.empty()) ClickItem(items[Pick(static_cast<int>(items.size()))]);
  }
  void Calculate() {
    m_answerer->SetCancelChance(Chance(0.4) ? 0.3 : 0);
    Note("calculate");
    ClickItem(TreeItemWithText("計算実行"));
  }
  void ChangeMode() {
    static const char* kModes[] = {"modeStructure", "modeAcoustic", "modeHeat", "modeFlow"};
    const char* mode = kModes[Pick(4)];
    Note(mode);
    Frame().Action(mode)->trigger();
  }
  void Trigger(const char* action) {
    Note(action);
    Frame().Action(action)->trigger();
  }
  void PickInView() {
    const QPoint at = ModelPoint();
    Note(QString("pick %1,%2").arg(at.x()).arg(at.y()));
    QTest::mouseClick(Frame().View(), Qt::LeftButton, {}, at);
  }
  void MoveCamera() {
    static const struct {
      Qt::MouseButton button;
      Qt::KeyboardModifier modifier;
    } kMoves[] = {{Qt::LeftButton, Qt::ControlModifier}, {Qt::LeftButton, Qt::ShiftModifier},
                  {Qt::RightButton, Qt::ControlModifier}};
    const auto& move = kMoves[Pick(3)];
    const QPoint from = ModelPoint(), to = ModelPoint();
    Note("camera");
    QTest::mousePress(Frame().View(), move.button, move.modifier, from);
    QTest::mouseMove(Frame().View(), (from + to) / 2);
    QTest::mouseMove(Frame().View(), to);
    QTest::mouseRelease(Frame().View(), move.button, move.modifier, to);
  }
  void UseSelectDialog() {
    CSelectDialog* dialog = Frame().SelectDialog();
    if (!dialog) return Trigger("selectDialog");
    Note("selection dialog");
    switch (Pick(5)) {
      case 0:
        dialog->Combo()->setCurrentIndex(Pick(dialog->Combo()->count()));
        break;
      case 1:
      case 2: {
        QList<QPushButton*> buttons;
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
          if (b->isVisible() && b->isEnabled()) buttons << b;
        if (!buttons.isEmpty()) {
          QPushButton* b = buttons[Pick(buttons.size())];
          Note("  " + b->text());
          b->click();
        }
        break;
      }
      case 3: {
        QList<QCheckBox*> boxes = dialog->findChildren<QCheckBox*>();
        if (!boxes.isEmpty()) boxes[Pick(boxes.size())]->click();
        break;
      }
      default:
        if (dialog->Names() && dialog->Names()->count() > 0)
          dialog->Names()->setCurrentIndex(Pick(dialog->Names()->count()));
    }
  }

  // A command on a selection as a user gives it: the item that opens the
  // selection dialog, a few picks in the view or a whole category, then
  // its "決定".
  void CommandOnSelection() {
    std::vector<QTreeWidgetItem*> items, commands;
    AllTreeItems(Frame().Tree()->topLevelItem(0), items);
    for (QTreeWidgetItem* item : items)
      for (int i = 0; i < item->childCount(); ++i)
        if (item->child(i)->text(0) == "決定") commands.push_back(item);
    if (commands.empty()) return ClickRandomTreeItem();
    QTreeWidgetItem* command = commands[Pick(static_cast<int>(commands.size()))];
    ClickItem(command);
    if (!Settle(180000)) return;
    CSelectDialog* dialog = Frame().SelectDialog();
    if (dialog && Chance(0.3)) {
      Note("  すべて選択");
      Button(dialog, "すべて選択")->click();
    } else {
      for (int n = 1 + Pick(4); n > 0; --n) PickInView();
    }
    if (!Settle(180000)) return;
    for (int i = 0; i < command->childCount(); ++i)
      if (command->child(i)->text(0) == "決定") return ClickItem(command->child(i));
  }

  void RandomStep() {
    m_answerer->SetCancelChance(0);
    // An empty model mostly refuses what comes: often an example first.
    const bool empty = !g_pAnalysis || g_pAnalysis->ElementCount() == 0;
    const int kind = empty && Chance(0.4) ? 70 : Pick(100);
    if (kind < 22) return ClickRandomTreeItem();
    if (kind < 38) return CommandOnSelection();
    if (kind < 46) return Calculate();
    if (kind < 54) return PickInView();
    if (kind < 58) return MoveCamera();
    if (kind < 64) return UseSelectDialog();
    if (kind < 68) return ChangeMode();
    if (kind < 74) return Trigger("open");
    if (kind < 78) return Trigger(Chance(0.5) ? "save" : "saveAs");
    if (kind < 82) return Trigger(Chance(0.5) ? "importVor" : "importTxt");
    if (kind < 85) return Trigger("exportResults");
    if (kind < 86) return Trigger("exportVtk");
    if (kind < 88) return Trigger("new");
    if (kind < 90) return Trigger("memo");
    if (kind < 92) return Trigger("settings");
    static const char* kViewActions[] = {"fit", "showNodes", "showElements", "showLines", "showBCs", "copy", "about"};
    return Trigger(kViewActions[Pick(7)]);
  }

  // Empty when the window and the model are sound after a step.
  QString Fault() {
    if (!Frame().isVisible()) return "the window is gone";
    CAnalysis* model = m_app->Document().Analysis();
    if (!model || model != g_pAnalysis) return "the document holds no current analysis";
    if (model->Mode() != g_analysisMode) return QString("mode %1 in mode %2").arg(model->Mode()).arg(g_analysisMode);
    QTreeWidgetItem* root = Frame().Tree()->topLevelItem(0);
    if (!root || root->text(0) != QString::fromStdString(ModeTreeTitle(g_analysisMode)))
      return "the tree is not the mode's";
    if (!Frame().Tree()->isEnabled() || !Frame().Action("open")->isEnabled()) return "the window stays busy";
    return QString::fromStdString(JoinedFaults(ModelInvariantFaults(*model)));
  }

  std::unique_ptr<CVELKApp> m_app;
  std::unique_ptr<CRandomAnswerer> m_answerer;
  QTemporaryDir m_temp;  // copies of the examples, and what the session saves
  std::mt19937 m_random;
  std::deque<QString> m_recent;  // the last steps, for the failure message
  int m_step = 0;
  bool m_verbose = false;

 private slots:
  void initTestCase() {
    m_app = std::make_unique<CVELKApp>();
    StartMainWindow(*m_app, [this](bool save, const std::string&, const QString& extension) {
      return ChooseFile(save, extension);
    });
    if (QTest::currentTestFailed()) return;
    if (!Frame().View()->HasUsableGL()) QSKIP("no OpenGL with the fixed-function pipeline here");
    CopyExamples();
  }

  void randomSessionKeepsTheWindowAndTheModelSound() {
    const unsigned seed = std::getenv("VELK_SOAK_SEED") ? EnvInt("VELK_SOAK_SEED", 0) : std::random_device()();
    const int steps = EnvInt("VELK_SOAK_STEPS", 60);
    m_verbose = EnvInt("VELK_SOAK_VERBOSE", 0) != 0;
    std::fprintf(stderr, "soak: seed %u, %d steps (replay with VELK_SOAK_SEED=%u VELK_SOAK_STEPS=%d)\n", seed, steps,
                 seed, steps);
    m_random.seed(seed);
    m_answerer = std::make_unique<CRandomAnswerer>(seed * 2654435761u + 1, Frame());
    for (m_step = 0; m_step < steps; ++m_step) {
      RandomStep();
      const bool settled = Settle(180000);
      for (const QString& line : m_answerer->Log()) Note("  " + line);
      m_answerer->Log().clear();
      QString fault = settled ? Fault() : "the step did not end within 3 minutes";
      if (!fault.isEmpty()) {
        QStringList recent(m_recent.begin(), m_recent.end());
        QFAIL(qPrintable(QString("seed %1, step %2: %3\nlast steps:\n%4")
                             .arg(seed)
                             .arg(m_step)
                             .arg(fault)
                             .arg(recent.join('\n'))));
      }
    }
    std::fprintf(stderr, "soak: %d steps, %d modal windows answered\n", steps, m_answerer->Answered());
  }

  void cleanupTestCase() {
    m_answerer.reset();
    if (m_app) m_app->Document().SetModifiedFlag(false);
    m_app.reset();
  }
};

int main(int argc, char** argv) {
  // A long session outlasts Qt Test's five minutes per test function; the
  // steps have their own limit.
  if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) qputenv("QTEST_FUNCTION_TIMEOUT", "604800000");
  return window_test::RunWindowTest<SoakWindowTest>(argc, argv);
}

#include "SoakWindowTest.moc"
