/*
 * Builds the flow mode's operation tree and turns a click on an item into commands, chosen by the
 * item's text and its parent's text. A click first settles the selection dialog, then passes
 * through a row of independent tests, and last sets the display kind and redraws the views. The
 * same literals stand in the tree and in the tests, so a text changed in one place must be changed
 * in the other.
 */
#include "FlowTreeHandler.h"

#include "AnalysisFlow.h"
#include "AppState.h"
#include "FlowCommands.h"
#include "TreeCommands.h"
#include "UserInterface.h"

CTreeItem CFlowTreeHandler::BuildFlowTree() {
  CTreeItem root{"VELK-流体解析", {}};
  // Each branch is filled before its next sibling is added, so no reference is used after the list
  // that holds it has grown.
  CTreeItem& create = root.Add("ﾓﾃﾞﾙ作成");
  CTreeItem& conditions = create.Add("境界条件");
  conditions.Add("速度ﾎﾟﾃﾝｼｬﾙ").Add("決定");
  conditions.Add("流速").Add("決定");
  create.Add("要素特性").Add("決定");
  CTreeItem& edit = root.Add("ﾓﾃﾞﾙ編集");
  CTreeItem& editConditions = edit.Add("境界条件");
  editConditions.Add("編集");
  editConditions.Add("削除");
  edit.Add("要素特性");
  root.Add("計算実行");
  CTreeItem& results = root.Add("結果表示");
  for (const char* item : {"速度ﾎﾟﾃﾝｼｬﾙφ", "圧力P", "速度V", "速度ﾍﾞｸﾄﾙ"}) results.Add(item).Add("凡例編集");
  results.Add("設定");
  return root;
}

int CFlowTreeHandler::ResultKindOf(const std::string& text) {
  // The trailing φ separates this result from the boundary condition "速度ﾎﾟﾃﾝｼｬﾙ", which gives 0.
  if (text == "速度ﾎﾟﾃﾝｼｬﾙφ") return 1;
  if (text == "圧力P") return 2;
  if (text == "速度V") return 3;
  if (text == "速度ﾍﾞｸﾄﾙ") return 4;
  return 0;
}

void CFlowTreeHandler::OnFlowTreeItem(const std::string& T, const std::string& P) {
  // Null when the current analysis is not a flow analysis; the flow commands below are then
  // skipped.
  auto* flow = dynamic_cast<CAnalysisFlow*>(g_pAnalysis);
  CUserInterface& ui = UserInterface();
  const bool opensSelection = T == "速度ﾎﾟﾃﾝｼｬﾙ" || T == "流速" || T == "要素特性";
  if (!opensSelection && ui.IsSelectDialogOpen()) ui.CloseSelectDialog();
  if (T == "速度ﾎﾟﾃﾝｼｬﾙ" || T == "流速") ui.OpenSelectDialog(3);
  if (T == "要素特性") {
    // The same text stands in two branches, so the parent decides between editing the existing
    // media and choosing elements for a new one.
    if (P == "ﾓﾃﾞﾙ編集") {
      if (flow) EditFlowMedia(*flow);
      ui.SelectParentTreeItem();
    } else if (P == "ﾓﾃﾞﾙ作成") {
      ui.OpenSelectDialog(2);
    }
  }
  if (T == "決定") {
    if (flow && (P == "速度ﾎﾟﾃﾝｼｬﾙ" || P == "流速")) InputFlowBC(*flow, P);
    if (flow && P == "要素特性") InputFlowMedium(*flow);
    FinishModelInput();
  }
  const int kind = ResultKindOf(T);
  OnSharedTreeItems(T, P, kind);
  if (T == "設定") {
    if (flow) EditFlowResultSettings(*flow);
    ui.SelectParentTreeItem();
  }
  if (T == "編集") {
    if (flow && P == "境界条件") EditFlowBC(*flow);
    if (flow && P == "要素特性") EditFlowMedia(*flow);
    MarkDocumentModified();
    ui.SelectParentTreeItem();
  }
  if (T == "削除") {
    if (g_pAnalysis && P == "境界条件") g_pAnalysis->DeleteSelectedBCs();
    if (g_pAnalysis) g_pAnalysis->SetSelection(10, 0);
    MarkDocumentModified();
    ui.SelectParentTreeItem();
  }
  // "設定" hands the selection back to "結果表示"; the folder of the results
  // keeps them shown, or the settings would hide what they change.
  if (kind == 0 && T != "設定" && T != "凡例編集" && T != "結果表示") g_displayKind = 0;
  ui.UpdateAllViews();
}
