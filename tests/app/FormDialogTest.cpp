// The generic dialog window's radio groups and combo boxes, and the control
// states a dialog sets from the choices shown.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include "DialogWindows.h"
#include "FormDialog.h"
#include "UserInterface.h"
#include "WindowTestMain.h"
#include "WindowTestSupport.h"

using namespace window_test;

namespace {

// Radio 0 fixes the value: its edit is read-only, its check box frozen and
// the combo disabled; radio 1 frees all three.
class CChoiceDlg : public CDialogData {
 public:
  std::string Title() const override { return "選択"; }
  void Exchange(CDataExchange& dx) override {
    dx.Radio({"固定", "自由"}, m_mode);
    dx.Double("値", m_value);
    dx.Check("拘束", m_fixed);
    dx.Combo("種類", {"甲", "乙"}, m_kind);
  }
  void UpdateControls(CDialogControls& c) override {
    ++m_updates;
    m_shownMode = c.Choice("固定");
    m_shownKind = c.Choice("種類");
    const bool free = m_shownMode == 1;
    c.SetEditable("値", free);
    c.SetEditable("拘束", free);
    c.SetEditable("種類", free);
  }

  int m_mode = 0, m_fixed = 1, m_kind = 1;
  double m_value = 2.5;
  int m_updates = 0, m_shownMode = -2, m_shownKind = -2;
};

// A number field and an integer field of range 1..20.
class CNumbersDlg : public CDialogData {
 public:
  std::string Title() const override { return "数値"; }
  void Exchange(CDataExchange& dx) override {
    dx.Double("値", m_value);
    dx.Int("ｻｲｽﾞ", m_size, 1, 20);
  }
  double m_value = 2.5;
  int m_size = 5;
};

// Presses OK with the texts in the two fields; true when the form took
// them (no refusal message came, and the window closed).
bool OkWith(const QString& value, const QString& size, CNumbersDlg& data) {
  CFormDialog dialog(data, nullptr);
  dialog.show();
  qobject_cast<QLineEdit*>(dialog.NamedControl("値"))->setText(value);
  qobject_cast<QLineEdit*>(dialog.NamedControl("ｻｲｽﾞ"))->setText(size);
  bool refused = false;
  // A timer of this call only: when the form takes the texts no message
  // comes, and the timer must not close a later test's window.
  QTimer answer;
  answer.setSingleShot(true);
  QObject::connect(&answer, &QTimer::timeout, [&refused] {
    if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      refused = true;
      box->accept();
    }
  });
  answer.start(100);
  PressOk(&dialog);
  return !refused && dialog.result() == int(QDialog::Accepted);
}

template <class T>
T* Control(QWidget* w, const QString& text) {
  for (T* c : w->findChildren<T*>())
    if (c->text() == text) return c;
  return nullptr;
}

}  // namespace

class FormDialogTest : public QObject {
  Q_OBJECT
 private slots:
  void OpeningSetsTheStatesOfTheChoiceMembersHold() {
    CChoiceDlg data;
    CFormDialog dialog(data, nullptr);
    QCOMPARE(data.m_updates, 1);
    QCOMPARE(data.m_shownMode, 0);
    QCOMPARE(data.m_shownKind, 1);
    auto* edit = qobject_cast<QLineEdit*>(dialog.NamedControl("値"));
    auto* check = qobject_cast<QCheckBox*>(dialog.NamedControl("拘束"));
    auto* combo = qobject_cast<QComboBox*>(dialog.NamedControl("種類"));
    QVERIFY(edit && check && combo);
    QVERIFY(edit->isReadOnly());
    QVERIFY(!combo->isEnabled());
    QCOMPARE(combo->currentText(), QString("乙"));
    // A frozen check box keeps its state when clicked.
    dialog.show();
    QVERIFY(check->isChecked());
    check->click();
    QVERIFY(check->isChecked());
  }

  void ARadioClickUpdatesTheStatesAndOkWritesTheMembers() {
    CChoiceDlg data;
    CFormDialog dialog(data, nullptr);
    dialog.show();
    Control<QRadioButton>(&dialog, "自由")->click();
    QCOMPARE(data.m_shownMode, 1);
    QCOMPARE(data.m_mode, 0);  // members change only at OK
    auto* edit = qobject_cast<QLineEdit*>(dialog.NamedControl("値"));
    auto* check = qobject_cast<QCheckBox*>(dialog.NamedControl("拘束"));
    auto* combo = qobject_cast<QComboBox*>(dialog.NamedControl("種類"));
    QVERIFY(!edit->isReadOnly());
    QVERIFY(combo->isEnabled());
    check->click();
    QVERIFY(!check->isChecked());
    combo->setCurrentIndex(0);
    QCOMPARE(data.m_shownKind, 0);
    edit->setText("-4");
    PressOk(&dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(data.m_mode, 1);
    QCOMPARE(data.m_fixed, 0);
    QCOMPARE(data.m_kind, 0);
    QCOMPARE(data.m_value, -4.0);
  }

  void CancelLeavesTheMembersAsTheyWere() {
    CChoiceDlg data;
    CFormDialog dialog(data, nullptr);
    dialog.show();
    Control<QRadioButton>(&dialog, "自由")->click();
    qobject_cast<QComboBox*>(dialog.NamedControl("種類"))->setCurrentIndex(0);
    Button(&dialog, "ｷｬﾝｾﾙ")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(data.m_mode, 0);
    QCOMPARE(data.m_kind, 1);
    QCOMPARE(data.m_value, 2.5);
  }

  void AReadOnlyEditIsStillCheckedAtOk() {
    CChoiceDlg data;
    CFormDialog dialog(data, nullptr);
    dialog.show();
    qobject_cast<QLineEdit*>(dialog.NamedControl("値"))->setText("abc");
    // The text is not a number: a message, and the window stays open.
    bool refused = false;
    QTimer::singleShot(100, [&refused] {
      if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        refused = true;
        box->accept();
      }
    });
    PressOk(&dialog);
    QVERIFY(refused);
    QCOMPARE(dialog.result(), 0);
    QCOMPARE(data.m_value, 2.5);
  }

  void NumbersFollowedByJunkAreRefusedAndIntegerRangesIncludeTheirBounds() {
    const struct {
      const char *value, *size;
      bool taken;
    } cases[] = {
        {"1.5x", "5", false}, {"nan", "5", false}, {"1e999", "5", false}, {" -1.5 ", "5", true},
        {"1", "1", true},     {"1", "20", true},   {"1", "0", false},     {"1", "21", false},
        {"1", "5x", false},
    };
    for (const auto& c : cases) {
      CNumbersDlg data;
      const bool taken = OkWith(c.value, c.size, data);
      QVERIFY2(taken == c.taken, qPrintable(QString("%1 / %2").arg(c.value, c.size)));
      if (!taken) {
        QCOMPARE(data.m_value, 2.5);
        QCOMPARE(data.m_size, 5);
      } else {
        QCOMPARE(data.m_size, QString(c.size).toInt());
      }
    }
  }

  void ARegisteredWindowServesItsTitleAndTheFormTheRest() {
    int shown = 0;
    RegisterDialogWindow("選択", [&shown](CDialogData& data, QWidget*) {
      ++shown;
      static_cast<CChoiceDlg&>(data).m_kind = 0;
      return true;
    });
    CChoiceDlg registered;
    QVERIFY(RunDialogWindow(registered, nullptr));
    QCOMPARE(shown, 1);
    QCOMPARE(registered.m_kind, 0);
    RegisterDialogWindow("選択", nullptr);
    // Without a window of its own the dialog runs in the form.
    QTimer::singleShot(100, [] {
      if (auto* form = qobject_cast<CFormDialog*>(QApplication::activeModalWidget())) form->reject();
    });
    CChoiceDlg plain;
    QVERIFY(!RunDialogWindow(plain, nullptr));
    QCOMPARE(shown, 1);
  }
};

VELK_WINDOW_TEST_MAIN(FormDialogTest)

#include "FormDialogTest.moc"
