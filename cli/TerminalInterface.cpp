/*
 * Turns the engine's messages and progress calls into terminal output. Step opens a collecting
 * phase, Message queues texts while it lasts, and the result of the work decides whether they are
 * printed as notes or go through Error. Outside a step a message is printed at once. Progress
 * lines share standard error with the errors and are drawn only between CreateBar and DestroyBar
 * on a terminal.
 */
#include "TerminalInterface.h"

#include <unistd.h>

#include <cstdio>
#include <string_view>

#include "LibraryDetail.h"
#include "MessageGloss.h"

namespace {
// The message's lines, CR LF or LF apart, joined by the separator.
std::string JoinLines(const std::string& text, const char* separator) {
  std::string joined;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n') {
      // No separator follows a final line end: "a\r\nb\n" joined by a space gives "a b".
      if (i + 1 < text.size()) joined += separator;
      continue;
    }
    joined += text[i];
  }
  return joined;
}
// The text without its lines that only repeat the file the error names.
std::string WithoutLine(const std::string& text, const std::string& line) {
  if (line.empty()) return text;
  std::string kept;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    std::string_view piece(text.data() + start, end - start);
    std::string_view bare = piece;
    while (!bare.empty() && (bare.back() == '\n' || bare.back() == '\r')) bare.remove_suffix(1);
    // The comparison ignores the line end, but a kept line is copied with it.
    if (bare != line) kept.append(piece);
    start = end;
  }
  return kept;
}
}  // namespace

bool CTerminalInterface::Step(const std::string& file, const std::function<bool()>& work,
                              const std::string& silentFailure) {
  m_pending.clear();
  m_inStep = true;
  const bool ok = work();
  m_inStep = false;
  std::vector<std::string> messages;
  // The queue is emptied before anything is printed, so no message carries over into the next
  // step.
  messages.swap(m_pending);
  if (ok) {
    for (const std::string& text : messages) Print(JoinLines(text, "\n") + "\n");
    return true;
  }
  std::string previous;
  for (const std::string& text : messages) {
    // Only neighbours are compared; the same text after a different one is reported again.
    if (text == previous) continue;  // the engine repeats itself for one fault
    previous = text;
    // What a library said follows on a line of its own, never inside ours.
    const CMessageParts parts = SplitLibraryDetail(text);
    const std::string gloss = MessageGloss(parts.message);
    Error(file, JoinLines(WithoutLine(parts.message, file), " ") + (gloss.empty() ? "" : " (" + gloss + ")"));
    if (!parts.detail.empty()) Error(file, JoinLines(parts.detail, " "));
  }
  if (messages.empty() && !silentFailure.empty()) Error(file, silentFailure);
  return false;
}

void CTerminalInterface::Error(const std::string& file, const std::string& text) {
  m_errors.push_back(file.empty() ? text : file + ": " + text);
  if (file.empty())
    std::fprintf(stderr, "velk-cli: %s\n", text.c_str());
  else
    std::fprintf(stderr, "velk-cli: %s: %s\n", file.c_str(), text.c_str());
  std::fflush(stderr);
}

void CTerminalInterface::Print(const std::string& text) {
  if (m_quiet) return;
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
}

bool CTerminalInterface::Message(const std::string& text, bool) {
  if (m_inStep)
    m_pending.push_back(text);
  else
    Print(JoinLines(text, "\n") + "\n");
  return true;
}

bool CTerminalInterface::CreateBar(int pane, const std::string&, int) {
  m_terminal = !m_quiet && isatty(STDERR_FILENO);
  // No real position is -1, so the first SetPos draws even at 0.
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
  // Twelve blanks cover the longest line, "solve 100%" with its 10 characters, and the last return
  // puts the cursor back at the start.
  if (m_terminal) std::fprintf(stderr, "\r%*s\r", 12, "");
}
