/*
 * Links each bar to the one installed host: Create looks the host up once and keeps the pointer,
 * and the later calls pass through with the bar's pane or do nothing when Create failed.
 */
#include "ProgressBar.h"

#include <atomic>
#include <thread>

namespace {
std::atomic<CProgressHost*> g_progressHost{nullptr};
std::thread::id g_progressThread;
}  // namespace

void SetProgressHost(CProgressHost* host) {
  g_progressThread = std::this_thread::get_id();
  g_progressHost = host;
}

CProgressHost* GetProgressHost() {
  if (std::this_thread::get_id() != g_progressThread) return nullptr;
  return g_progressHost;
}

CProgressBar::~CProgressBar() {
  if (m_host) m_host->DestroyBar(m_pane);
}

bool CProgressBar::Create(int pane, const std::string& text, int widthLimit) {
  // A bar already created is refused, because overwriting m_pane would leave the earlier pane
  // without its DestroyBar.
  if (m_host) return false;
  CProgressHost* host = GetProgressHost();
  if (!host || !host->CreateBar(pane, text, widthLimit)) return false;
  m_host = host;
  m_pane = pane;
  return true;
}

void CProgressBar::SetRange(int lower, int upper) {
  if (m_host) m_host->SetRange(m_pane, lower, upper);
}

void CProgressBar::SetPos(int pos) {
  if (m_host) m_host->SetPos(m_pane, pos);
}

void CProgressBar::SetPhase(int from, int to, double seconds) {
  if (m_host) m_host->SetPhase(m_pane, from, to, seconds);
}
