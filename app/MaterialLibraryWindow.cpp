/*
 * Shows one material's fields beside the library list and carries values between the widgets, the
 * dialog data and the library. Typed values live in the edits: ShowFields fills them, ReadFields
 * reads them back, and only OnOk stores them in m_data.m_fields. Adding and deleting act on
 * m_data.m_library at once, whichever button closes the window later. List rows double as the
 * library's line numbers, so RefillList rebuilds the list after such a change.
 */
#include "MaterialLibraryWindow.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Format.h"
#include "FormDialog.h"
#include "StructureDialogs.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
// Fifteen significant digits hide binary noise: 0.3 shows as 0.3, where seventeen would show
// 0.29999999999999999.
QString Number(double v) { return Q(Format("%.15g", v)); }
// The edits hold "\n"; the model keeps CR LF.
QString ToWindow(const std::string& text) { return Q(text).replace("\r\n", "\n"); }
// Works on a copy, since replace() changes the string in place. The edit's plain text holds bare
// "\n" only, so no "\r\r\n" can arise.
std::string FromWindow(const QString& text) { return QString(text).replace("\n", "\r\n").toStdString(); }

// The line chosen in the list, -1 for none.
int ChosenLine(QListWidget* list) { return list->selectedItems().isEmpty() ? -1 : list->currentRow(); }

// Buttons in a QDialog are auto-default unless told otherwise, and such a button takes Enter while
// it has the focus; switching it off keeps Enter from adding or deleting a library entry.
QPushButton* NamedButton(const QString& text, const QString& name) {
  auto* button = new QPushButton(text);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

CMaterialLibraryWindow::CMaterialLibraryWindow(CMaterialDlg& data, QWidget* parent) : QDialog(parent), m_data(data) {
  setWindowTitle(Q(data.Title()));
  auto* fields = new QFormLayout;
  m_name = new QLineEdit;
  m_youngsModulus = new QLineEdit;
  m_poissonsRatio = new QLineEdit;
  m_density = new QLineEdit;
  m_description = new QPlainTextEdit;
  m_description->setMinimumSize(240, 120);
  m_name->setObjectName("name");
  m_youngsModulus->setObjectName("youngsModulus");
  m_poissonsRatio->setObjectName("poissonsRatio");
  m_density->setObjectName("density");
  m_description->setObjectName("description");
  fields->addRow("材料名", m_name);
  fields->addRow("弾性率", m_youngsModulus);
  fields->addRow("ﾎﾟｱｿﾝ比", m_poissonsRatio);
  fields->addRow("質量密度", m_density);
  fields->addRow("説明", m_description);

  QPushButton* add = NamedButton("ﾗｲﾌﾞﾗﾘに追加→", "addToLibrary");
  auto* middle = new QVBoxLayout;
  middle->addStretch();
  middle->addWidget(add);
  middle->addStretch();

  auto* library = new QGroupBox("ﾗｲﾌﾞﾗﾘ");
  auto* libraryLayout = new QVBoxLayout(library);
  m_list = new QListWidget;
  m_info = new QPlainTextEdit;
  m_info->setReadOnly(true);
  m_info->setMinimumSize(260, 150);
  m_list->setObjectName("library");
  m_info->setObjectName("libraryInfo");
  QPushButton* takeOver = NamedButton("OK", "takeOver");
  QPushButton* remove = NamedButton("削除", "deleteFromLibrary");
  auto* libraryButtons = new QHBoxLayout;
  libraryButtons->addWidget(takeOver);
  libraryButtons->addWidget(remove);
  libraryLayout->addWidget(m_list);
  libraryLayout->addWidget(m_info);
  libraryLayout->addLayout(libraryButtons);

  auto* columns = new QHBoxLayout;
  columns->addLayout(fields);
  columns->addLayout(middle);
  columns->addWidget(library);

  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
  ok->setObjectName("ok");
  ok->setDefault(true);
  QPushButton* cancel = buttons->addButton("ｷｬﾝｾﾙ", QDialogButtonBox::RejectRole);
  cancel->setObjectName("cancel");

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addWidget(buttons);

  connect(m_list, &QListWidget::currentRowChanged, this, [this] { OnChoose(); });
  connect(takeOver, &QPushButton::clicked, this, [this] { OnTakeOver(); });
  connect(remove, &QPushButton::clicked, this, [this] { OnDelete(); });
  connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
  connect(ok, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  ShowFields(data.m_fields);
  // The library must be open before RefillList asks it for its lines.
  data.OpenLibrary();
  RefillList();
}

// Name and description are stored before the numbers are checked, and && stops at the first bad
// number, so only one message appears. On false f is partly filled; the callers pass a local and
// drop it.
bool CMaterialLibraryWindow::ReadFields(CMaterialFields& f) {
  f.name = m_name->text().toStdString();
  f.description = FromWindow(m_description->toPlainText());
  return ReadDoubleEdit(this, m_youngsModulus, f.youngsModulus) &&
         ReadDoubleEdit(this, m_poissonsRatio, f.poissonsRatio) && ReadDoubleEdit(this, m_density, f.density);
}

void CMaterialLibraryWindow::ShowFields(const CMaterialFields& f) {
  m_name->setText(Q(f.name));
  m_youngsModulus->setText(Number(f.youngsModulus));
  m_poissonsRatio->setText(Number(f.poissonsRatio));
  m_density->setText(Number(f.density));
  m_description->setPlainText(ToWindow(f.description));
}

void CMaterialLibraryWindow::RefillList() {
  // clear() and addItem() can move the current row, which would run OnChoose against a half-filled
  // list. The blocker also silences the reset to -1, so callers clear m_info themselves.
  const QSignalBlocker quiet(m_list);
  m_list->clear();
  for (const std::string& line : m_data.m_library.ListLines()) m_list->addItem(Q(line));
  m_list->setCurrentRow(-1);
}

void CMaterialLibraryWindow::OnChoose() { m_info->setPlainText(ToWindow(m_data.m_library.InfoText(ChosenLine(m_list)))); }

// Replaces everything typed, but only when the library delivers an entry; m_data.m_fields keeps
// its old values until OnOk.
void CMaterialLibraryWindow::OnTakeOver() {
  CMaterialFields f;
  if (m_data.m_library.TakeOver(ChosenLine(m_list), f)) ShowFields(f);
}

void CMaterialLibraryWindow::OnDelete() {
  if (!m_data.m_library.DeleteLine(ChosenLine(m_list))) return;
  m_info->clear();
  RefillList();
}

void CMaterialLibraryWindow::OnAdd() {
  CMaterialFields f;
  if (!ReadFields(f) || !m_data.m_library.AddOrOverwrite(f)) return;
  m_info->clear();
  RefillList();
}

// With a bad number the window stays open and m_fields is untouched. Otherwise the fields are
// stored before accept(), so they are in place when exec() returns.
void CMaterialLibraryWindow::OnOk() {
  CMaterialFields f;
  if (!ReadFields(f)) return;
  m_data.m_fields = f;
  accept();
}

bool RunMaterialLibraryWindow(CDialogData& data, QWidget* parent) {
  auto* material = dynamic_cast<CMaterialDlg*>(&data);
  if (!material) return RunFormDialog(data, parent);
  bool ok = false;
  {
    // The inner block destroys the window, which borrows material, before the library is closed.
    CMaterialLibraryWindow window(*material, parent);
    ok = window.exec() == QDialog::Accepted;
  }
  // Reached after a cancel too, as entries may have been added or deleted before it.
  material->CloseLibrary();
  return ok;
}
