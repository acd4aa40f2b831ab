#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ProgressBar.h"
#include "UserInterface.h"

// The command line's user. The engine's messages are collected during each
// step of a command (open, calculate, write): when the step fails they are
// errors about its file, "velk-cli: FILE: message (what it means)" on
// standard error; when it succeeds they are notes on standard output. Every
// message is answered OK and dialogs are cancelled. Progress bars become one
// line on a terminal's standard error.
class CTerminalInterface : public CUserInterface, public CProgressHost {
 public:
  // Quiet: nothing but errors (no notes, no progress lines).
  void SetQuiet(bool quiet) { m_quiet = quiet; }
  bool Quiet() const { return m_quiet; }

  // Runs one step on a file; work returns false when the step failed. A
  // failure that the engine did not explain is reported as silentFailure.
  bool Step(const std::string& file, const std::function<bool()>& work, const std::string& silentFailure = {});
  // An error of the tool's own about a file (empty: about the command).
  void Error(const std::string& file, const std::string& text);
  // Standard output, unless quiet.
  void Print(const std::string& text);
  // Every error said so far, as printed (without "velk-cli: ").
  const std::vector<std::string>& Errors() const { return m_errors; }

  bool Message(const std::string& text, bool withCancel) override;
  bool CanAsk() const override { return false; }

  bool CreateBar(int pane, const std::string& text, int widthLimit) override;
  void SetPos(int pane, int pos) override;
  void DestroyBar(int pane) override;

 private:
  std::vector<std::string> m_pending;  // messages of the running step
  std::vector<std::string> m_errors;   // what Error printed
  bool m_inStep = false;
  bool m_quiet = false;
  bool m_terminal = false;  // stderr is a terminal: draw progress lines
  int m_lastPos[4] = {-1, -1, -1, -1};
};
