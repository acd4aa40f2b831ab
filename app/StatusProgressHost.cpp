/*
 * Shows progress in two bars, numbered 1 and 2 by callers and stored at index 0 and 1. A bar moves
 * either by SetPos() or, during a phase, by one shared timer that estimates the position from the
 * elapsed time. Calls for a pane without a bar are ignored.
 */
#include "StatusProgressHost.h"

#include <QLayout>
#include <algorithm>

namespace {
// A phase that takes longer than expected waits here, short of its end.
constexpr double kPhaseHold = 0.95;
}  // namespace

CStatusProgressHost::CStatusProgressHost(QWidget* pane1, QWidget* pane2) : m_panes{pane1, pane2} {
  m_ticker.setInterval(100);
  QObject::connect(&m_ticker, &QTimer::timeout, [this] { MovePhases(); });
}

CStatusProgressHost::~CStatusProgressHost() {
  for (int pane = 1; pane <= 2; ++pane) DestroyBar(pane);
}

// Refuses a wrong pane number and a pane that already has its bar. The pane must have a layout.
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
  m_phases[pane - 1].running = false;
  return true;
}

void CStatusProgressHost::SetRange(int pane, int lower, int upper) {
  if (QProgressBar* bar = Bar(pane)) bar->setRange(lower, upper);
}

void CStatusProgressHost::SetPos(int pane, int pos) {
  QProgressBar* bar = Bar(pane);
  if (!bar || m_halted) return;
  // A reported position ends the phase, or the next tick would overwrite it.
  m_phases[pane - 1].running = false;
  bar->setValue(pos);
}

void CStatusProgressHost::SetPhase(int pane, int from, int to, double seconds) {
  QProgressBar* bar = Bar(pane);
  if (!bar || m_halted) return;
  bar->setValue(from);
  CPhase& phase = m_phases[pane - 1];
  // Without a positive duration and a forward range the bar just stays at from; this also keeps
  // MovePhases() from dividing by zero.
  phase.running = seconds > 0 && to > from;
  phase.from = from;
  phase.to = to;
  phase.seconds = seconds;
  phase.clock.start();
  if (phase.running && !m_ticker.isActive()) m_ticker.start();
}

void CStatusProgressHost::MovePhases() {
  bool any = false;
  for (int i = 0; i < 2; ++i) {
    CPhase& phase = m_phases[i];
    if (!phase.running || !m_bars[i]) continue;
    any = true;
    // From 20 to 70 in 10 seconds: after 5 seconds the bar is at 45, and from 9.5 seconds on it
    // holds at 67 until the next call moves it.
    const double done = std::min(phase.clock.elapsed() / 1000.0 / phase.seconds, kPhaseHold);
    m_bars[i]->setValue(phase.from + static_cast<int>(done * (phase.to - phase.from)));
  }
  // The timer ends itself once no phase runs; SetPhase() starts it again.
  if (!any) m_ticker.stop();
}

void CStatusProgressHost::SetHalted(bool halted) {
  m_halted = halted;
  if (!halted) return;
  for (CPhase& phase : m_phases) phase.running = false;
  m_ticker.stop();
}

void CStatusProgressHost::DestroyBar(int pane) {
  QProgressBar* bar = Bar(pane);
  if (!bar) return;
  m_bars[pane - 1] = nullptr;
  m_phases[pane - 1].running = false;
  delete bar;
}
