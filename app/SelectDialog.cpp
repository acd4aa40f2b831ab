/*
 * Builds the selection dialog's widgets and hands what the user does in them to m_logic, which
 * holds the behaviour. The constructor fills the widgets, takes the starting category from
 * m_logic, and only then connects the category box and places the window. A category change goes
 * to m_logic first and then refills the name list from it. The four display boxes start from the
 * global view switches and report back together. However the dialog ends, its position is stored
 * once.
 */
#include "SelectDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "AppState.h"

CSelectDialog::CSelectDialog(int category, QWidget* parent) : QDialog(parent), m_logic(category) {
  setWindowTitle(QString::fromStdString(CSelectDlg::Title()));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  m_combo = new QComboBox;
  for (const auto& name : CSelectDlg::CategoryNames()) m_combo->addItem(QString::fromStdString(name));
  layout->addWidget(m_combo);
  auto* selectAll = new QPushButton("すべて選択");
  auto* clearAll = new QPushButton("すべて解除");
  auto* row = new QHBoxLayout;
  row->addWidget(selectAll);
  row->addWidget(clearAll);
  layout->addLayout(row);
  auto* rect = new QCheckBox("矩形選択(作成中）");
  layout->addWidget(rect);
  // Lines and elements named by a Gmsh import: all of one name at once; the
  // list follows the category.
  if (!CSelectDlg::LineNameChoices().empty() || !CSelectDlg::ElementGroupChoices().empty()) {
    m_nameRow = new QWidget;
    auto* nameRow = new QHBoxLayout(m_nameRow);
    nameRow->setContentsMargins(0, 0, 0, 0);
    m_nameLabel = new QLabel;
    nameRow->addWidget(m_nameLabel);
    m_names = new QComboBox;
    nameRow->addWidget(m_names, 1);
    auto* byName = new QPushButton("名前で選択");
    nameRow->addWidget(byName);
    layout->addWidget(m_nameRow);
    // The index counts in the order of NameChoices(), because FillNames() fills the box from that
    // list for the current category.
    connect(byName, &QPushButton::clicked, this, [this] { m_logic.OnSelectName(m_names->currentIndex()); });
  }
  auto* group = new QGroupBox("表示ｵﾌﾟｼｮﾝ");
  auto* groupLayout = new QVBoxLayout(group);
  const char* labels[4] = {"節点（ﾎﾟｲﾝﾄ)", "要素", "外形ﾗｲﾝ", "境界条件"};
  const int* switches[4] = {&g_showNodes, &g_showElements, &g_showLines, &g_showBCs};
  for (int i = 0; i < 4; ++i) {
    m_display[i] = new QCheckBox(labels[i]);
    m_display[i]->setChecked(*switches[i] != 0);
    groupLayout->addWidget(m_display[i]);
    // clicked comes from the user and not from setChecked(), so setting the starting states does
    // not call the handler.
    connect(m_display[i], &QCheckBox::clicked, this, &CSelectDialog::OnDisplayCheck);
  }
  layout->addWidget(group);
  auto* info = new QPushButton("情報表示");
  layout->addWidget(info);
  auto* ok = new QPushButton("OK");
  auto* cancel = new QPushButton("ｷｬﾝｾﾙ");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);

  // Set before the connection below, so the starting category does not run OnCategoryChanged();
  // FillNames() is therefore called by hand here.
  m_combo->setCurrentIndex(m_logic.OnInitDialog());
  FillNames();
  connect(m_combo, &QComboBox::currentIndexChanged, this, [this](int i) {
    m_logic.OnCategoryChanged(i);
    FillNames();
  });
  connect(selectAll, &QPushButton::clicked, this, [this] { m_logic.OnSelectAll(); });
  connect(clearAll, &QPushButton::clicked, this, [this] { m_logic.OnClearAll(); });
  connect(rect, &QCheckBox::clicked, this, [this](bool on) { m_logic.OnRectSelect(on ? 1 : 0); });
  connect(info, &QPushButton::clicked, this, [this] { m_logic.OnShowInfo(); });
  connect(ok, &QPushButton::clicked, this, &CSelectDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &CSelectDialog::reject);

  // The placement holds edges while setGeometry() takes a size: left 100 and right 400 give a
  // width of 300.
  const CSelectDlg::CPlacement p = CSelectDlg::LoadPlacement();
  setGeometry(p.left, p.top, p.right - p.left, p.bottom - p.top);
}

CSelectDialog::~CSelectDialog() { SavePlacement(); }

// Does nothing when the constructor built no name row. Otherwise it replaces the names with those
// of the current category and hides the row when there are none.
void CSelectDialog::FillNames() {
  if (!m_nameRow) return;
  const std::vector<std::string> names = m_logic.NameChoices();
  m_nameLabel->setText(m_logic.Category() == 2 ? "要素ｸﾞﾙｰﾌﾟ" : "ﾗｲﾝ名");
  m_names->clear();
  for (const auto& name : names) m_names->addItem(QString::fromStdString(name));
  m_nameRow->setVisible(!names.empty());
}

// The first call wins: after accept() or reject() has stored the position, the destructor's call
// does nothing.
void CSelectDialog::SavePlacement() {
  if (m_placementSaved) return;
  m_placementSaved = true;
  const QRect r = geometry();
  // QRect::right() is left + width - 1, so the edges are computed here; with right() the window
  // would lose a pixel in width and height at each reopening.
  CSelectDlg::SavePlacement({r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
}

void CSelectDialog::OnDisplayCheck() {
  m_logic.OnDisplayChecks(m_display[0]->isChecked(), m_display[1]->isChecked(), m_display[2]->isChecked(),
                          m_display[3]->isChecked());
}

void CSelectDialog::accept() {
  m_logic.OnOK();
  SavePlacement();
  QDialog::accept();
}

// Qt also comes here for the Escape key and the window's close button, so these count as cancel.
void CSelectDialog::reject() {
  m_logic.OnCancel();
  SavePlacement();
  QDialog::reject();
}
