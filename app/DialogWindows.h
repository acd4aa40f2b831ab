#pragma once
#include <functional>
#include <string>

class CDialogData;
class QWidget;

// Windows of their own for the dialogs that the generic form cannot show (a
// graph, a library browser). The dialog's data stays a plain CDialogData in
// its mode, so that the command runs under a scripted user as well; the
// shell looks its window up by the dialog's title.
using DialogWindow = std::function<bool(CDialogData& data, QWidget* parent)>;

// Replaces the window registered for the title.
void RegisterDialogWindow(const std::string& title, DialogWindow window);
// Registers the windows of all modes (once per process).
void RegisterDialogWindows();
// Runs the dialog in its registered window, or in the generic form when it
// has none; true for OK.
bool RunDialogWindow(CDialogData& data, QWidget* parent);
