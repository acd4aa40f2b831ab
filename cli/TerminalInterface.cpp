#include "TerminalInterface.h"

#include <unistd.h>

#include <cstdio>

bool CTerminalInterface::Message(const std::string& text, bool) {
  m_messages.push_back(text);
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    line += text[i];
  }
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  return true;
}

bool CTerminalInterface::CreateBar(int pane, const std::string&, int) {
  m_terminal = isatty(STDERR_FILENO);
  if (pane >= 0 && pane < 4) m_lastPos[pane] = -1;
  return true;
}

void CTerminalInterface::SetPos(int pane, int pos) {
  if (!m_terminal || pane < 0 || pane >= 4 || pos == m_lastPos[pane]) return;
  m_lastPos[pane] = pos;
  std::fprintf(stderr, "\r%s %3d%%", pane == 1 ? "solve" : "steps", pos);
  std::fflush(stderr);
}

void CTerminalInterface::DestroyBar(int pane) {
  if (m_terminal) std::fprintf(stderr, "\r%*s\r", 12, "");
}
