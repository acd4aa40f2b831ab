/*
 * Turns a dialog's description of its members into a Qt window and copies the user's input back.
 * CDialogData::Exchange runs once against the builder; a call for an editable member creates its
 * widgets and appends a closure to m_fields that can check the input or write it to the member. An
 * OK button runs the closures in two passes, so a refused input leaves the members as they were.
 * Controls are also registered by label, which lets the dialog data query, freeze or enable them
 * through CFormControls when a radio or combo choice changes. The closures hold references to the
 * members, so these must outlive the window.
 */
#include "FormDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DisplaySettings.h"
#include "FieldText.h"
#include "Format.h"
#include "UserInterface.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The whole text must be a number (blanks around it are allowed).
bool ParseDouble(const QString& text, double& value) { return ParseDoubleField(text.toStdString(), value); }

// The box of a multi-line text, its CR LF line ends as lines.
QPlainTextEdit* TextBox(const std::string& value) {
  // Text() reverses this replacement when it writes, so a value whose lines all end in CR LF comes
  // back unchanged.
  auto* box = new QPlainTextEdit(QString::fromStdString(value).replace("\r\n", "\n"));
  box->setLineWrapMode(QPlainTextEdit::NoWrap);
  box->setMinimumSize(420, 300);
  return box;
}

void PaintSwatch(QLabel* swatch, int colour) {
  swatch->setStyleSheet(QString("background-color: rgb(%1,%2,%3); border: 1px solid gray;")
                            .arg(ColourRed(colour))
                            .arg(ColourGreen(colour))
                            .arg(ColourBlue(colour)));
}

// A check box that a dialog can freeze: it keeps showing its state and a
// click does not change it.
class CFreezableCheckBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;
  void SetFrozen(bool frozen) { m_frozen = frozen; }

 protected:
  // QAbstractButton calls this for a click by mouse or keyboard, but not for setChecked(), so code
  // can still change a frozen box.
  void nextCheckState() override {
    if (!m_frozen) QCheckBox::nextCheckState();
  }

 private:
  bool m_frozen = false;
};

}  // namespace

// Lays the controls out: outside a row one control per line, inside a row
// the controls side by side after the row's title.
class CFormBuilder : public CDataExchange {
 public:
  CFormBuilder(CFormDialog& dialog, QGridLayout* grid) : m_dialog(dialog), m_grid(grid) {}

  void Caption(const std::string& text) override { Place(new QLabel(Q(text))); }
  void Row(const std::string& title) override {
    // Nothing sets m_inRow back to false, so controls that need a line of their own have to come
    // before the first Row() call.
    ++m_row;
    m_column = 0;
    m_inRow = true;
    if (!title.empty()) Place(new QLabel(Q(title)));
  }
  void Double(const std::string& label, double& value) override {
    // Fifteen significant digits show 0.1 as 0.1, where seventeen would show 0.10000000000000001.
    QLineEdit* edit = LabelledEdit(label, Q(Format("%.15g", value)));
    // The closure keeps the builder's this pointer, which is why the dialog holds the builder
    // after the layout is finished.
    m_dialog.m_fields.push_back([this, edit, &value](bool write) {
      double v = 0;
      if (!ReadDoubleEdit(&m_dialog, edit, v)) return false;
      if (write) value = v;
      return true;
    });
  }
  void Int(const std::string& label, int& value, int minimum, int maximum) override {
    QLineEdit* edit = LabelledEdit(label, QString::number(value));
    m_dialog.m_fields.push_back([this, edit, &value, minimum, maximum](bool write) {
      // Parsed into a local, so the checking pass leaves the member alone. The two failures get
      // separate messages because the range message names the limits: with 1 to 10, an input of 12
      // is told both.
      int v = 0;
      const IntFieldStatus status = ParseIntField(edit->text().toStdString(), minimum, maximum, v);
      if (status == IntFieldStatus::NotAnInteger) return Refuse(edit, "整数を入力してください。");
      if (status == IntFieldStatus::OutOfRange)
        return Refuse(edit, Format("%d から %d までの整数を入力してください。", minimum, maximum));
      if (write) value = v;
      return true;
    });
  }
  void String(const std::string& label, std::string& value) override {
    QLineEdit* edit = LabelledEdit(label, Q(value));
    m_dialog.m_fields.push_back([edit, &value](bool write) {
      if (write) value = edit->text().toStdString();
      return true;
    });
  }
  void Text(std::string& value) override {
    QPlainTextEdit* edit = TextBox(value);
    Place(edit);
    m_dialog.m_fields.push_back([edit, &value](bool write) {
      // The memo and the information texts keep the CR LF line ends.
      if (write) value = edit->toPlainText().replace("\n", "\r\n").toStdString();
      return true;
    });
  }
  void ReadOnlyText(const std::string& value) override {
    QPlainTextEdit* text = TextBox(value);
    // Selectable and copyable; keys it does not take (Enter) reach the
    // dialog's OK.
    text->setReadOnly(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Place(text);
  }
  void Check(const std::string& label, int& value) override {
    auto* check = new CFreezableCheckBox(Q(label));
    // Any nonzero value shows as checked but is written back as 1, so a member holding 2 becomes 1
    // after OK.
    check->setChecked(value != 0);
    Place(check);
    Name(label, check);
    m_dialog.m_fields.push_back([check, &value](bool write) {
      if (write) value = check->isChecked() ? 1 : 0;
      return true;
    });
  }
  void Colour(const std::string& label, int& colour) override {
    if (!label.empty()) Place(new QLabel(Q(label)));
    auto* swatch = new QLabel;
    swatch->setFixedSize(40, 18);
    // The button's handler and the field's closure both outlive this call, so they share the
    // picked colour on the heap. The member itself changes only in the writing pass, which lets
    // Cancel drop the choice.
    auto chosen = std::make_shared<int>(colour);
    PaintSwatch(swatch, colour);
    auto* change = new QPushButton("変更");
    // Enter confirms the dialog even while this button has the focus.
    change->setAutoDefault(false);
    QObject::connect(change, &QPushButton::clicked, &m_dialog, [this, swatch, chosen] {
      const QColor initial(ColourRed(*chosen), ColourGreen(*chosen), ColourBlue(*chosen));
      const QColor c = QColorDialog::getColor(initial, &m_dialog);
      // An invalid colour means the colour dialog was cancelled; the swatch and the choice stay.
      if (!c.isValid()) return;
      *chosen = MakeColour(c.red(), c.green(), c.blue());
      PaintSwatch(swatch, *chosen);
    });
    Place(swatch);
    Place(change);
    m_dialog.m_fields.push_back([chosen, &colour](bool write) {
      if (write) colour = *chosen;
      return true;
    });
  }
  void List(const std::vector<std::string>& items, int& chosen) override {
    auto* list = new QListWidget;
    for (const auto& item : items) list->addItem(Q(item));
    // The list opens without a chosen row, whatever the member holds.
    list->setCurrentRow(-1);
    Place(list);
    m_dialog.m_fields.push_back([list, &chosen](bool write) {
      // A row can be current without being selected, for example when the list merely gets the
      // focus, so the selection decides. -1 stands for no choice.
      if (write) chosen = list->selectedItems().isEmpty() ? -1 : list->currentRow();
      return true;
    });
  }
  void Radio(const std::vector<std::string>& labels, int& value) override {
    // labels.front() below needs at least one label. With none, no field is added and the value
    // stays as it is.
    if (labels.empty()) return;
    auto* group = new QButtonGroup(&m_dialog);
    for (int i = 0; i < static_cast<int>(labels.size()); ++i) {
      auto* button = new QRadioButton(Q(labels[i]));
      // The index serves as the button's id, so checkedId() is directly the member's value. A
      // value of 5 with three labels checks no button, and OK then writes -1.
      group->addButton(button, i);
      button->setChecked(i == value);
      Place(button);
    }
    m_dialog.m_radioGroups[labels.front()] = group;
    QObject::connect(group, &QButtonGroup::idToggled, &m_dialog, [this](int, bool checked) {
      // A change toggles two buttons, one off and one on; reacting to the one switched on updates
      // the controls once.
      if (checked) m_dialog.UpdateControls();
    });
    m_dialog.m_fields.push_back([group, &value](bool write) {
      if (write) value = group->checkedId();
      return true;
    });
  }
  void Combo(const std::string& label, const std::vector<std::string>& items, int& chosen) override {
    if (!label.empty()) Place(new QLabel(Q(label)));
    auto* combo = new QComboBox;
    for (const auto& item : items) combo->addItem(Q(item));
    // An index outside the items leaves the combo blank, and OK writes -1 unless the user picks
    // something.
    combo->setCurrentIndex(chosen >= 0 && chosen < static_cast<int>(items.size()) ? chosen : -1);
    Place(combo);
    Name(label, combo);
    // Connected after the initial index is set, so filling the combo does not call
    // UpdateControls().
    QObject::connect(combo, &QComboBox::currentIndexChanged, &m_dialog, [this] { m_dialog.UpdateControls(); });
    m_dialog.m_fields.push_back([combo, &chosen](bool write) {
      if (write) chosen = combo->currentIndex();
      return true;
    });
  }

 private:
  QLineEdit* LabelledEdit(const std::string& label, const QString& text) {
    if (!label.empty()) Place(new QLabel(Q(label)));
    auto* edit = new QLineEdit(text);
    Place(edit);
    Name(label, edit);
    m_dialog.m_edits.push_back(edit);
    return edit;
  }
  bool Refuse(QLineEdit* edit, const std::string& message) {
    QMessageBox::warning(&m_dialog, "VELK", Q(message));
    edit->setFocus();
    edit->selectAll();
    return false;
  }
  void Name(const std::string& label, QWidget* w) {
    // A later control with the same label replaces the earlier one here, so labels used for
    // lookups have to be unique within a dialog.
    if (!label.empty()) m_dialog.m_named[label] = w;
  }
  void Place(QWidget* w) {
    if (m_inRow) {
      m_grid->addWidget(w, m_row, m_column++);
    } else {
      m_grid->addWidget(w, ++m_row, 0, 1, -1);
    }
  }

  CFormDialog& m_dialog;  // borrowed: the dialog being built
  QGridLayout* m_grid;    // owned by the dialog
  int m_row = -1, m_column = 0;
  bool m_inRow = false;
};

// The dialog's view of its open window.
class CFormControls : public CDialogControls {
 public:
  explicit CFormControls(CFormDialog& dialog) : m_dialog(dialog) {}
  // Radio groups are looked up first, by their first label, then combos. -1 means that nothing is
  // chosen, that the label is unknown or that it names another kind of control.
  int Choice(const std::string& label) const override {
    if (auto group = m_dialog.m_radioGroups.find(label); group != m_dialog.m_radioGroups.end())
      return group->second->checkedId();
    if (auto* combo = qobject_cast<QComboBox*>(m_dialog.NamedControl(label))) return combo->currentIndex();
    return -1;
  }
  void SetEditable(const std::string& label, bool editable) override {
    // An unknown label gives null, which fails all three casts, so the call then does nothing.
    QWidget* w = m_dialog.NamedControl(label);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setReadOnly(!editable);
    // CFreezableCheckBox has no Q_OBJECT of its own, so qobject_cast cannot tell it from a
    // QCheckBox and dynamic_cast is needed.
    if (auto* check = dynamic_cast<CFreezableCheckBox*>(w)) check->SetFrozen(!editable);
    if (auto* combo = qobject_cast<QComboBox*>(w)) combo->setEnabled(editable);
  }

 private:
  CFormDialog& m_dialog;  // borrowed: the window being updated
};

QWidget* CFormDialog::NamedControl(const std::string& label) const {
  auto found = m_named.find(label);
  return found == m_named.end() ? nullptr : found->second;
}

void CFormDialog::UpdateControls() {
  if (m_building) return;
  CFormControls controls(*this);
  m_data.UpdateControls(controls);
}

CFormDialog::CFormDialog(CDialogData& data, QWidget* parent) : QDialog(parent), m_data(data) {
  setWindowTitle(Q(data.Title()));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  // The builder has to exist before Exchange() and stay in the member, since the closures created
  // there call back into it.
  m_builder = std::make_unique<CFormBuilder>(*this, grid);
  data.Exchange(*m_builder);
  auto* buttons = new QDialogButtonBox;
  const auto okButtons = data.OkButtons();
  for (int i = 0; i < static_cast<int>(okButtons.size()); ++i) {
    QPushButton* b = buttons->addButton(Q(okButtons[i]), QDialogButtonBox::AcceptRole);
    if (i == 0) b->setDefault(true);
    connect(b, &QPushButton::clicked, this, [this, i] { OnOkButton(i); });
  }
  QPushButton* cancel = buttons->addButton(Q(data.CancelButton()), QDialogButtonBox::RejectRole);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  layout->addWidget(buttons);
  // Cleared just before the first update, so that update sees the complete set of controls.
  m_building = false;
  UpdateControls();
}

// Defined here because the header only declares CFormBuilder, and destroying the unique_ptr needs
// the complete type.
CFormDialog::~CFormDialog() = default;

void CFormDialog::OnOkButton(int button) {
  for (auto& field : m_fields)
    if (!field(false)) return;
  // Reached when no field refused. With 5 in the first number field and "abc" in the second, the
  // loop above has returned before the 5 is stored.
  for (auto& field : m_fields) field(true);
  // The members already hold the new values when the dialog learns which button was pressed,
  // counted from 0 in the order of OkButtons().
  m_data.OnOkButton(button);
  accept();
}

bool ReadDoubleEdit(QWidget* dialog, QLineEdit* edit, double& value) {
  if (ParseDouble(edit->text(), value)) return true;
  QMessageBox::warning(dialog, "VELK", "数値を入力してください。");
  edit->setFocus();
  edit->selectAll();
  return false;
}

bool RunFormDialog(CDialogData& data, QWidget* parent) {
  CFormDialog dialog(data, parent);
  return dialog.exec() == QDialog::Accepted;
}
