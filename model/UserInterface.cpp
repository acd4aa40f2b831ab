/*
 * Routes messages through one replaceable interface and withholds them once work is stopped.
 */
#include "UserInterface.h"

#include "WorkCancel.h"

namespace {

class CSilentInterface : public CUserInterface {
 public:
  bool Message(const std::string&, bool) override { return true; }
};

CSilentInterface g_silent;
CUserInterface* g_ui = &g_silent;

}  // namespace

// The pointer is kept, not owned, so the interface must outlive its use; null never gets stored,
// hence the unchecked dereferences.
void SetUserInterface(CUserInterface* ui) { g_ui = ui ? ui : &g_silent; }

CUserInterface& UserInterface() { return *g_ui; }

bool CUserInterface::RunLongWork(const std::function<void()>& work, bool) {
  work();
  return true;
}

void ShowMessage(const std::string& text) {
  if (!work_cancel::Stopped()) g_ui->Message(text, false);
}

bool AskOkCancel(const std::string& text) { return !work_cancel::Stopped() && g_ui->Message(text, true); }
