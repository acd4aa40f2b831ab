/*
 * Shows one result curve in a modal window and lets its controls change how the curve is computed
 * and drawn. The window and its graph area hold no results of their own: each change goes through
 * Repaint, which copies the controls into the borrowed dialog data and schedules a paint, and the
 * paint has that data recalculate its rows for the current size before drawing them. The controls
 * are filled from the data first and connected afterwards, so opening the window writes nothing
 * back.
 */
#include "FreqStepResultWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "AcousticMessages.h"
#include "FormDialog.h"
#include "Format.h"
#include "FreqStepResultDlg.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Accepts the text only when strtod uses all of it: "12abc" stops at 'a' and fails, "1e400"
// overflows with ERANGE, "nan" fails the v > 0 test and "inf" the isfinite test. On failure value
// keeps what it held.
bool ParsePositive(const QString& text, double& value) {
  const std::string s = text.trimmed().toStdString();
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(s.c_str(), &end);
  if (s.empty() || !end || *end != '\0' || errno == ERANGE || !(v > 0) || !std::isfinite(v)) return false;
  value = v;
  return true;
}

// Text whose top left corner is at (x, y), on its own black ground.
void DrawBoxedText(QPainter& p, int x, int y, const std::string& text) {
  const QString t = Q(text);
  const QFontMetrics metrics = p.fontMetrics();
  // The box is two pixels wider than the text, and filling it first keeps the cursor lines from
  // running through the letters.
  const QRect box(x, y, metrics.horizontalAdvance(t) + 2, metrics.height());
  p.fillRect(box, Qt::black);
  p.setPen(Qt::white);
  p.drawText(box, Qt::AlignLeft | Qt::AlignTop, t);
}

}  // namespace

// The graph surface: painted from the dialog's data at every repaint.
class CFreqStepGraphArea : public QWidget {
 public:
  explicit CFreqStepGraphArea(CFreqStepResultWindow& window) : QWidget(&window), m_window(window) {
    setMinimumSize(480, 320);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const int W = width(), H = height();
    p.fillRect(rect(), Qt::black);
    CFreqStepResultDlg& data = m_window.m_data;
    // Redraw has to come before any PixelX or PixelY call, since it is given the size the pixels
    // must fit. With no points or a failed Redraw only the black ground is left.
    if (data.m_graph.Points().empty() || !data.Redraw(W, H)) return;
    const CFreqStepGraph& graph = data.m_graph;
    const CMatrix& rows = graph.GraphData();
    p.setPen(QPen(QColor(255, 0, 0), 1));
    // The first row is the start of the curve, so n rows give n - 1 line segments; the code relies
    // on Redraw having left at least one row.
    QPoint last(graph.PixelX(rows.At(0, 0)), graph.PixelY(rows.At(0, 1)));
    for (int r = 1; r < rows.Rows(); ++r) {
      const QPoint next(graph.PixelX(rows.At(r, 0)), graph.PixelY(rows.At(r, 1)));
      p.drawLine(last, next);
      last = next;
    }
    if (!graph.m_readOutSwitch) return;
    p.setClipRect(rect());
    const CReadOut at = graph.ReadOut(data.m_slider);
    p.setPen(QPen(QColor(125, 125, 125), 1));
    p.drawLine(at.px, 0, at.px, H);
    p.drawLine(0, at.py, W, at.py);
    // The frequency stands beside the vertical cursor line, 20 pixels above the lower edge (y =
    // 300 in an area 320 high); the value stands at the left edge, just under the horizontal line.
    DrawBoxedText(p, at.px, H - 20, at.frequencyText);
    DrawBoxedText(p, 0, at.py, at.valueText);
  }

 private:
  CFreqStepResultWindow& m_window;  // borrowed: the window that holds the area
};

CFreqStepResultWindow::CFreqStepResultWindow(CFreqStepResultDlg& data, QWidget* parent)
    : QDialog(parent), m_data(data) {
  setWindowTitle(Q(data.Title()));
  m_graphArea = new CFreqStepGraphArea(*this);
  m_slider = new QSlider(Qt::Horizontal);
  m_slider->setRange(0, 1000);
  m_slider->setValue(data.m_slider);
  m_point = new QComboBox;
  m_difference = new QComboBox;
  // Both combo boxes list the points in the order of Points(), so a combo index is also the index
  // of the point in the data.
  for (const CObservationPoint& point : data.m_graph.Points()) {
    m_point->addItem(Q(point.name));
    m_difference->addItem(Q(point.name));
  }
  m_point->setCurrentIndex(data.m_pointIndex);
  m_difference->setCurrentIndex(data.m_differenceIndex);
  m_nodeInfo = new QLineEdit;
  m_nodeInfo->setReadOnly(true);
  // ReadControls formats the stored value with the same "%g" to tell an untouched text from a new
  // one; the two formats must stay alike.
  m_refPressure = new QLineEdit(Q(Format("%g", data.m_graph.m_refPressure)));
  m_level = new QCheckBox("SPL表示");
  m_level->setChecked(data.m_graph.m_levelSwitch != 0);
  m_differenceSwitch = new QCheckBox("差を表示");
  m_differenceSwitch->setChecked(data.m_graph.m_differenceSwitch != 0);
  m_readOut = new QCheckBox("値の参照");
  m_readOut->setChecked(data.m_graph.m_readOutSwitch != 0);
  auto* listing = new QPushButton("ﾃﾞｰﾀ表示");
  auto* redraw = new QPushButton("再描画");

  auto* settings = new QGroupBox("表示設定");
  auto* grid = new QGridLayout(settings);
  grid->addWidget(new QLabel("観測点"), 0, 0);
  grid->addWidget(m_point, 0, 1);
  grid->addWidget(new QLabel("-"), 1, 0);
  grid->addWidget(m_difference, 1, 1);
  grid->addWidget(new QLabel("節点情報"), 2, 0);
  grid->addWidget(m_nodeInfo, 2, 1);
  grid->addWidget(new QLabel("基準音圧"), 3, 0);
  grid->addWidget(m_refPressure, 3, 1);
  grid->addWidget(m_level, 4, 0, 1, 2);
  grid->addWidget(m_differenceSwitch, 5, 0, 1, 2);
  grid->addWidget(m_readOut, 6, 0, 1, 2);
  grid->addWidget(listing, 7, 0);
  grid->addWidget(redraw, 7, 1);
  grid->setRowStretch(8, 1);

  auto* graph = new QVBoxLayout;
  graph->addWidget(m_graphArea, 1);
  graph->addWidget(m_slider);
  auto* body = new QHBoxLayout;
  body->addLayout(graph, 1);
  body->addWidget(settings);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setText("OK");
  buttons->button(QDialogButtonBox::Cancel)->setText("ｷｬﾝｾﾙ");
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addWidget(buttons);

  // All connections come after the controls are filled. Connected earlier, setValue or
  // setCurrentIndex would call Repaint, and ReadControls would use controls not yet created and
  // overwrite the data with half-set choices.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_point, &QComboBox::currentIndexChanged, this, [this] {
    ShowNodeInfo();
    Repaint();
  });
  connect(m_difference, &QComboBox::currentIndexChanged, this, &CFreqStepResultWindow::Repaint);
  for (QCheckBox* check : {m_level, m_differenceSwitch, m_readOut})
    connect(check, &QCheckBox::clicked, this, &CFreqStepResultWindow::Repaint);
  connect(m_refPressure, &QLineEdit::editingFinished, this, &CFreqStepResultWindow::Repaint);
  connect(redraw, &QPushButton::clicked, this, &CFreqStepResultWindow::Repaint);
  connect(m_slider, &QSlider::valueChanged, this, &CFreqStepResultWindow::Repaint);
  // The listing cannot wait for the next paint, which is only scheduled, so it takes over the
  // controls and recalculates at the graph's size itself.
  connect(listing, &QPushButton::clicked, this, [this] {
    ReadControls();
    m_data.Redraw(m_graphArea->width(), m_graphArea->height());
    m_data.ShowDataListing();
  });
  // The point's index was set before its signal was connected, so the first text has to be filled
  // in by hand.
  ShowNodeInfo();
  resize(900, 520);
}

void CFreqStepResultWindow::ReadControls() {
  CFreqStepGraph& graph = m_data.m_graph;
  m_data.m_pointIndex = m_point->currentIndex();
  m_data.m_differenceIndex = m_difference->currentIndex();
  m_data.m_slider = m_slider->value();
  graph.m_levelSwitch = m_level->isChecked() ? 1 : 0;
  graph.m_differenceSwitch = m_differenceSwitch->isChecked() ? 1 : 0;
  graph.m_readOutSwitch = m_readOut->isChecked() ? 1 : 0;
  double p0 = 0;
  if (ParsePositive(m_refPressure->text(), p0)) {
    graph.m_refPressure = p0;
  } else if (m_refPressure->text() != Q(Format("%g", graph.m_refPressure))) {
    // The refused text is replaced before the message opens. The message box runs its own event
    // loop, and a Repaint during it then reads a valid number instead of warning again. With 2e-05
    // stored, typing "-1" brings "2e-05" back; a stored 0 shown as "0" is refused too, but
    // silently, as the text equals the stored one.
    m_refPressure->setText(Q(Format("%g", graph.m_refPressure)));
    QMessageBox::warning(this, "VELK", Q(msg::kRefPressureNotPositive).replace("\r\n", "\n"));
  }
}

// Takes the index from the combo box, because m_pointIndex is brought up to date only by the
// Repaint that follows.
void CFreqStepResultWindow::ShowNodeInfo() { m_nodeInfo->setText(Q(m_data.m_graph.NodeInfo(m_point->currentIndex()))); }

void CFreqStepResultWindow::Repaint() {
  // The controls must be read first: update() only queues a paint event, and that paint looks at
  // the data, not at the controls.
  ReadControls();
  m_graphArea->update();
}

bool RunFreqStepResultWindow(CDialogData& data, QWidget* parent) {
  auto* dlg = dynamic_cast<CFreqStepResultDlg*>(&data);
  if (!dlg) return RunFormDialog(data, parent);
  // The window lives on the stack for the length of exec(). Its controls write to the dialog data
  // as they change, so the result tells only which button ended it; nothing is rolled back here on
  // a cancel.
  CFreqStepResultWindow window(*dlg, parent);
  return window.exec() == QDialog::Accepted;
}
