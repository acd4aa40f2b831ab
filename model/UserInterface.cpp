#include "UserInterface.h"

namespace {

class CSilentInterface : public CUserInterface {
 public:
  bool Message(const std::string&, bool) override { return true; }
};

CSilentInterface g_silent;
CUserInterface* g_ui = &g_silent;

}  // namespace

void SetUserInterface(CUserInterface* ui) { g_ui = ui ? ui : &g_silent; }

CUserInterface& UserInterface() { return *g_ui; }

void ShowMessage(const std::string& text) { g_ui->Message(text, false); }

bool AskOkCancel(const std::string& text) { return g_ui->Message(text, true); }
