/*
 * Replies come from the front of two queues, one per question, while calls are logged in public
 * members for a test to inspect afterwards.
 */
#include "ScriptedInterface.h"

#include "AppState.h"
#include "Format.h"
#include "Messages.h"

CScriptedInterface::CScriptedInterface() {
  SetUserInterface(this);
  SetProgressHost(this);
}

CScriptedInterface::~CScriptedInterface() {
  SetUserInterface(nullptr);
  SetProgressHost(nullptr);
}

bool CScriptedInterface::Message(const std::string& text, bool withCancel) {
  messages.push_back(text);
  // A message without Cancel leaves the queue untouched, so answers need queuing only for real
  // questions.
  if (!withCancel || answers.empty()) return true;
  bool answer = answers.front();
  answers.pop_front();
  return answer;
}

bool CScriptedInterface::RunDialog(CDialogData& dialog) {
  dialogTitles.push_back(dialog.Title());
  // With no filler queued the dialog is cancelled, unlike a message box, which gets OK.
  if (dialogs.empty()) return false;
  auto filler = std::move(dialogs.front());
  // Removed before it runs, so a dialog opened from within the filler takes the next one.
  dialogs.pop_front();
  return filler(dialog);
}

void CScriptedInterface::OpenSelectDialog(int category) {
  openedSelectDialogs.push_back(category);
  selectDialogOpen = true;
  g_selectKind = category;
}

void CScriptedInterface::CloseSelectDialog() {
  ++closedSelectDialogs;
  selectDialogOpen = false;
  g_selectKind = 0;
}

bool CScriptedInterface::CreateBar(int pane, const std::string&, int) {
  createdBars.push_back(pane);
  return true;
}

bool IsQuickFinishMessage(const std::vector<std::string>& messages) {
  return messages.size() == 1 && (messages[0] == Format(msg::kFinished, 0) || messages[0] == Format(msg::kFinished, 1));
}
