/*
 * Carries out the tree commands shared by the modes: calculating, showing results, and editing the
 * legend, memo, conditions and property sets. They are tied together by the analysis's calculated
 * flag: edits that outdate a result set it to 0, and ShowResultKind then refuses to show one until
 * it is 1 again.
 */
#include "TreeCommands.h"

#include "Analysis.h"
#include "AppState.h"
#include "Document.h"
#include "InfoDlg.h"
#include "LegendDlg.h"
#include "ListDlg.h"
#include "Messages.h"
#include "UserInterface.h"

void MarkDocumentModified() {
  if (g_pDocument) g_pDocument->SetModifiedFlag(true);
}

namespace {
// Told once a calculation the user cancelled has stopped.
constexpr const char* kCalculationStopped = "計算を中止しました";
}  // namespace

void RunCalculation() {
  // The question comes first, so it is asked even without an analysis; a refusal skips the work
  // but still reaches the modified mark below.
  if (AskOkCancel(msg::kAskCalculate) && g_pAnalysis) {
    CAnalysis& analysis = *g_pAnalysis;
    // A cancelled calculation stops before it stores its results; what it
    // set on its way (the calculated flag after a failed check, the arrow
    // scale, the timings) goes back, so that nothing has changed.
    const int calculated = analysis.m_calculated;
    const double vectorScale = analysis.m_vectorScale;
    const CCalculationTimings timings = analysis.m_timings;
    if (!UserInterface().RunLongWork([&analysis] { analysis.Calculate(); }, true)) {
      analysis.m_calculated = calculated;
      analysis.m_vectorScale = vectorScale;
      analysis.m_timings = timings;
      UserInterface().StatusText(kCalculationStopped);
      return;
    }
  }
  MarkDocumentModified();
}

bool ShowResultKind(int kind) {
  if (!g_pAnalysis || g_pAnalysis->m_calculated != 1) {
    ShowMessage(msg::kNotCalculated);
    return false;
  }
  // Choosing the kind already shown skips the preparation, so a range set through the legend
  // dialog is not prepared anew.
  if (g_displayKind != kind) g_pAnalysis->PrepareResult(kind);
  g_displayKind = kind;
  return true;
}

void EditLegend() {
  if (!g_pAnalysis) return;
  CLegendDlg dlg;
  dlg.m_maximum = g_pAnalysis->m_resultMax;
  dlg.m_minimum = g_pAnalysis->m_resultMin;
  if (!UserInterface().RunDialog(dlg)) return;
  if (!dlg.RangeUsable()) {
    ShowMessage(msg::kLegendRangeRefused);
    return;
  }
  g_pAnalysis->SetResultRange(dlg.m_maximum, dlg.m_minimum);
}

void FinishModelInput() {
  if (g_pAnalysis) g_pAnalysis->m_calculated = 0;
  MarkDocumentModified();
  UserInterface().SelectParentTreeItem();
}

void OnSharedTreeItems(const std::string& T, const std::string& P, int resultKind) {
  CUserInterface& ui = UserInterface();
  if (T == "計算実行") {
    RunCalculation();
    ui.SelectParentTreeItem();
  }
  // Kind 0 stops the test before ShowResultKind, so items that are no result raise no message.
  if (resultKind != 0 && !ShowResultKind(resultKind)) ui.SelectParentTreeItem();
  if (T == "凡例編集") {
    EditLegend();
    ui.SelectParentTreeItem();
  }
  if (T == "境界条件" && P == "ﾓﾃﾞﾙ編集") ui.OpenSelectDialog(4);
}

void EditMemo() {
  if (!g_pAnalysis) return;
  CInfoDlg dlg;
  dlg.m_text = g_pAnalysis->GetMemo();
  if (!UserInterface().RunDialog(dlg)) return;
  g_pAnalysis->SetMemo(dlg.m_text);
  MarkDocumentModified();
}

void DeleteSelectedConditions() {
  if (!g_pAnalysis) return;
  const int selected = g_pAnalysis->CountSelectedBCs();
  g_pAnalysis->DeleteSelectedBCs();
  // The deletion can be declined, so the counts decide: 3 selected before and 0 after clears the
  // flag, 3 and 3 keeps the result. This must precede the deselection, which would lower the count
  // by itself.
  if (g_pAnalysis->CountSelectedBCs() < selected) g_pAnalysis->m_calculated = 0;
  g_pAnalysis->SetSelection(10, 0);
  MarkDocumentModified();
}

void EditPropertyList(const std::function<std::vector<std::string>()>& names, const std::function<void(int)>& edit,
                      const std::function<void(int)>& remove, const std::function<bool()>& changed) {
  for (;;) {
    CListDlg list;
    // Called once at the start of each round, before any edit: for EditPropertySets this call also
    // takes the copy that changed() compares with.
    list.m_items = names();
    if (!UserInterface().RunDialog(list)) return;
    const int i = list.m_chosen;
    // Covers both no choice and an empty list, so edit and remove only get an index valid for the
    // lines just shown.
    if (i < 0 || i >= static_cast<int>(list.m_items.size()))
      ShowMessage(msg::kChooseFromList);
    else if (list.m_action == CListDlg::kEdit)
      edit(i);
    else
      remove(i);
    if (!changed()) continue;
    if (g_pAnalysis) g_pAnalysis->m_calculated = 0;
    MarkDocumentModified();
  }
}
