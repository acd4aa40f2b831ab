#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ProgressBar.h"
#include "UserInterface.h"

// A user that answers from a script: message boxes take the next queued
// answer (OK when the queue is empty), dialogs the next queued filler. Every
// message and every progress position is recorded. Installs itself for its
// lifetime.
class CScriptedInterface : public CUserInterface, public CProgressHost {
 public:
  CScriptedInterface();
  ~CScriptedInterface() override;

  bool Message(const std::string& text, bool withCancel) override;
  bool CanAsk() const override { return canAsk; }
  bool RunDialog(CDialogData& dialog) override;
  void RebuildOperationTree(int mode) override { rebuiltTrees.push_back(mode); }
  void UpdateAllViews() override { ++viewUpdates; }
  void SelectParentTreeItem() override { ++parentSelections; }
  void OpenSelectDialog(int category) override;
  void CloseSelectDialog() override;
  bool IsSelectDialogOpen() override { return selectDialogOpen; }
  void SetInfoText(const std::string& text) override { infoText = text; }
  void FitView() override { ++fits; }
  void ModifiedChanged(bool modified) override { modifiedChanges.push_back(modified); }
  void StatusText(const std::string& text) override { statusTexts.push_back(text); }

  bool CreateBar(int pane, const std::string& text, int widthLimit) override;
  void SetPos(int pane, int pos) override {
    positions.push_back({pane, pos});
    if (onPosition) onPosition(pane, pos);
  }
  void DestroyBar(int pane) override { destroyedBars.push_back(pane); }

  // Answers for the next OK/Cancel questions (true = OK).
  std::deque<bool> answers;
  // False: a user who cannot be asked (as on the command line).
  bool canAsk = true;
  // Fillers for the next dialogs: each returns OK (true) or Cancel.
  std::deque<std::function<bool(CDialogData&)>> dialogs;

  std::vector<std::string> messages;
  std::vector<std::string> dialogTitles;
  std::vector<int> rebuiltTrees;
  int viewUpdates = 0;
  int parentSelections = 0;
  std::vector<int> openedSelectDialogs;  // categories, in order
  int closedSelectDialogs = 0;
  bool selectDialogOpen = false;
  std::string infoText;
  int fits = 0;
  std::vector<bool> modifiedChanges;  // what the document's flag became, in order
  std::vector<std::string> statusTexts;
  std::vector<std::pair<int, int>> positions;  // (pane, position)
  std::function<void(int pane, int pos)> onPosition;  // called after recording each position
  std::vector<int> createdBars, destroyedBars;

 private:
  CUserInterface* m_previousUi = nullptr;
};

// The one message of a calculation that took under two seconds: the
// elapsed time is counted in whole seconds of the calendar clock, so a run
// that crosses a second boundary reports 1.
bool IsQuickFinishMessage(const std::vector<std::string>& messages);
