#pragma once
#include <string>
#include <vector>

#include "ProgressBar.h"
#include "UserInterface.h"

// The command line's user: every message is printed (CR LF as a line end)
// and answered OK; dialogs are cancelled. Progress bars become one line on a
// terminal.
class CTerminalInterface : public CUserInterface, public CProgressHost {
 public:
  bool Message(const std::string& text, bool withCancel) override;
  bool CanAsk() const override { return false; }
  const std::vector<std::string>& Messages() const { return m_messages; }

  bool CreateBar(int pane, const std::string& text, int widthLimit) override;
  void SetPos(int pane, int pos) override;
  void DestroyBar(int pane) override;

 private:
  std::vector<std::string> m_messages;
  bool m_terminal = false;  // stderr is a terminal: draw progress lines
  int m_lastPos[4] = {-1, -1, -1, -1};
};
