#include "StatusProgressHost.h"

#include <QLayout>

CStatusProgressHost::~CStatusProgressHost() {
  for (int pane = 1; pane <= 2; ++pane) DestroyBar(pane);
}

bool CStatusProgressHost::CreateBar(int pane, const std::string& text, int widthLimit) {
  if (!Valid(pane) || m_bars[pane - 1]) return false;
  auto* bar = new QProgressBar(m_panes[pane - 1]);
  bar->setRange(0, 100);
  bar->setValue(0);
  bar->setTextVisible(false);
  if (!text.empty()) bar->setToolTip(QString::fromStdString(text));
  m_panes[pane - 1]->layout()->addWidget(bar);
  bar->show();
  m_bars[pane - 1] = bar;
  bar->repaint();
  return true;
}

void CStatusProgressHost::SetRange(int pane, int lower, int upper) {
  if (QProgressBar* bar = Bar(pane)) bar->setRange(lower, upper);
}

void CStatusProgressHost::SetPos(int pane, int pos) {
  QProgressBar* bar = Bar(pane);
  if (!bar || bar->value() == pos) return;
  bar->setValue(pos);
  bar->repaint();
}

void CStatusProgressHost::DestroyBar(int pane) {
  QProgressBar* bar = Bar(pane);
  if (!bar) return;
  m_bars[pane - 1] = nullptr;
  delete bar;
}
