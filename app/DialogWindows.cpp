/*
 * Maps dialog titles to window functions and runs a dialog in the window found, or else in the
 * generic form.
 */
#include "DialogWindows.h"

#include <map>

#include "FormDialog.h"
#include "FreqStepResultDlg.h"
#include "FreqStepResultWindow.h"
#include "MaterialLibraryWindow.h"
#include "StructureDialogs.h"
#include "UserInterface.h"

namespace {

// The local static is built on first use, so registering works even during static initialisation.
std::map<std::string, DialogWindow>& Windows() {
  static std::map<std::string, DialogWindow> windows;
  return windows;
}

}  // namespace

void RegisterDialogWindow(const std::string& title, DialogWindow window) { Windows()[title] = std::move(window); }

void RegisterDialogWindows() {
  // One line per window of a mode, for example
  // RegisterDialogWindow(CSomeDlg().Title(), RunSomeWindow);
  RegisterDialogWindow(CFreqStepResultDlg().Title(), RunFreqStepResultWindow);
  RegisterDialogWindow(CMaterialDlg::kTitle, RunMaterialLibraryWindow);
}

bool RunDialogWindow(CDialogData& data, QWidget* parent) {
  auto found = Windows().find(data.Title());
  // An empty function counts as no window, since calling it would throw.
  if (found != Windows().end() && found->second) return found->second(data, parent);
  return RunFormDialog(data, parent);
}
