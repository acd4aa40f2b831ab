#pragma once
#include <functional>
#include <string>
#include <vector>

#include "DataExchange.h"

// The controls of a dialog while its window is open, for dialogs whose
// controls follow a choice (a radio group that makes some edits read-only).
// Controls are named by their label; a radio group by its first label.
class CDialogControls {
 public:
  virtual ~CDialogControls() = default;
  // The index that the radio group or combo box shows now, before OK;
  // -1 when there is no such control or nothing is chosen.
  virtual int Choice(const std::string& label) const = 0;
  // An edit writable or read-only (it keeps its text, and OK still reads
  // it); a check box toggled by a click or frozen in the state it shows; a
  // combo box enabled or disabled.
  virtual void SetEditable(const std::string& label, bool editable) = 0;
};

// A dialog's members as plain data; the shell shows it with real controls,
// tests fill it from a script. Concrete dialogs derive from it.
class CDialogData {
 public:
  virtual ~CDialogData() = default;
  // The dialog's title, which also names it in scripts.
  virtual std::string Title() const = 0;
  // Its controls, in order (see CDataExchange).
  virtual void Exchange(CDataExchange& dx) {}
  // The buttons that close it with OK, in order, and the one that cancels.
  virtual std::vector<std::string> OkButtons() const { return {"OK"}; }
  virtual std::string CancelButton() const { return "ｷｬﾝｾﾙ"; }
  // A window calls it with the index of the OK button that closed it (a
  // script sets what the button sets itself).
  virtual void OnOkButton(int button) {}
  // The window calls it when it opens and after every change of a radio
  // group or combo box, so that the dialog can set its controls' states
  // from the choices shown. The members change only at OK.
  virtual void UpdateControls(CDialogControls& controls) {}
};

// The only way the engine reaches the user: message boxes, dialogs and the
// few window services the document needs. The Qt shell implements it with
// message boxes and the main frame; velk-cli prints and answers OK; tests
// replay a script of answers.
class CUserInterface {
 public:
  virtual ~CUserInterface() = default;
  // A modal message with OK, or with OK and Cancel; true when OK was pressed.
  virtual bool Message(const std::string& text, bool withCancel) = 0;
  // False where no one answers questions (the command line answers every
  // one with OK): work that would go beyond what the machine allows is then
  // refused instead of asked about.
  virtual bool CanAsk() const { return true; }
  // Runs a modal dialog on its members; true for OK (the members then hold
  // what the user entered), false for Cancel.
  virtual bool RunDialog(CDialogData& dialog) { return false; }
  // The main frame rebuilds its operation tree for the mode.
  virtual void RebuildOperationTree(int mode) {}
  // The document's views redraw.
  virtual void UpdateAllViews() {}
  // Only the selection changed: the views redraw the entities whose
  // selection changed (by default as any change).
  virtual void SelectionChanged() { UpdateAllViews(); }

  // The operation tree selects the parent of the item being handled, so
  // that the same item can be clicked again.
  virtual void SelectParentTreeItem() {}
  // The modeless selection dialog: opening replaces an open one; closing
  // destroys it (its position is stored) and sets g_selectKind to 0.
  virtual void OpenSelectDialog(int category) {}
  virtual void CloseSelectDialog() {}
  virtual bool IsSelectDialogOpen() { return false; }
  // The information box of the operation bar.
  virtual void SetInfoText(const std::string& text) {}
  // The view fits the model into the window now.
  virtual void FitView() {}
  // The document's modified flag changed (the window marks its title).
  virtual void ModifiedChanged(bool modified) {}
  // A short note in the window's status bar, kept until the next long work
  // starts; nothing elsewhere.
  virtual void StatusText(const std::string& text) {}

  // Long work (a calculation, a large import or open). The window runs it
  // on a worker thread and waits, repainting, with the progress bars moving
  // and, when the work may be cancelled, a cancel button; meanwhile it
  // refuses input that would change the model. Elsewhere it runs at once.
  // False when the user cancelled it and it stopped at a safe point
  // (work_cancel), having stored nothing.
  virtual bool RunLongWork(const std::function<void()>& work, bool cancellable);
};

// Installs the interface (null: a silent one that answers OK).
void SetUserInterface(CUserInterface* ui);
CUserInterface& UserInterface();

// Shows a message with an OK button. Work that the user cancelled says
// nothing more: its messages are dropped and its questions answered Cancel.
void ShowMessage(const std::string& text);
// Asks with OK and Cancel; true for OK.
bool AskOkCancel(const std::string& text);
