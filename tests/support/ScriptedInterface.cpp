#include "ScriptedInterface.h"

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
  if (!withCancel || answers.empty()) return true;
  bool answer = answers.front();
  answers.pop_front();
  return answer;
}

bool CScriptedInterface::RunDialog(CDialogData& dialog) {
  dialogTitles.push_back(dialog.Title());
  if (dialogs.empty()) return false;
  auto filler = std::move(dialogs.front());
  dialogs.pop_front();
  return filler(dialog);
}

bool CScriptedInterface::CreateBar(int pane, const std::string&, int) {
  createdBars.push_back(pane);
  return true;
}
