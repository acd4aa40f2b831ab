#pragma once
#include <atomic>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "ProgressBar.h"
#include "UserInterface.h"

// A value a script gives a dialog's control: a number, a whole number (also
// a check box or a choice by its index) or a text (also a choice by its
// label).
using CControlValue = std::variant<double, long long, std::string>;

// The user behind a Python script. Dialogs take the values the script gave
// by their controls' labels (a control without one by its row's title, the
// second in a row as "TITLE 2", or "value" outside a row; controls
// not named keep what the dialog proposes; a label the dialog lacks cancels
// it), questions are answered
// OK, and every message is kept for the script to read or raise. Progress
// positions are kept for the script's callback; they may come from the
// calculation's thread.
class CScriptUser : public CUserInterface, public CProgressHost {
 public:
  bool Message(const std::string& text, bool withCancel) override;
  bool CanAsk() const override { return false; }
  bool RunDialog(CDialogData& dialog) override;
  void SelectParentTreeItem() override { ++m_parentSelections; }

  bool CreateBar(int pane, const std::string& text, int widthLimit) override { return true; }
  void SetPos(int pane, int pos) override { m_progress = pos; }
  void DestroyBar(int pane) override {}

  // Before a command: the values for its dialogs; the messages so far go.
  void Begin(std::map<std::string, CControlValue> values);
  // The labels given that no dialog had.
  std::vector<std::string> UnusedLabels() const;
  const std::vector<std::string>& Messages() const { return m_messages; }
  std::vector<std::string>& Dialogs() { return m_dialogs; }
  int ParentSelections() const { return m_parentSelections; }
  int Progress() const { return m_progress; }
  // A control given a value it cannot take, and a label the dialog does
  // not have ("" when none); the dialog was then cancelled.
  const std::string& RefusedValue() const { return m_refused; }
  const std::string& MissingLabel() const { return m_missing; }

 private:
  std::map<std::string, CControlValue> m_values;
  std::map<std::string, bool> m_used;
  std::vector<std::string> m_messages;
  std::vector<std::string> m_dialogs;  // titles of the dialogs run
  std::string m_refused;
  std::string m_missing;
  int m_parentSelections = 0;
  std::atomic<int> m_progress{0};
};
