/*
 * Builds the operation tree of the heat mode and turns a clicked item into dialogs, commands and a
 * display kind. Items are recognised by their text and their parent's text alone, so a label
 * changed in the builder must be changed in the handler's comparisons too. The handler is a run of
 * independent checks: select dialog first, then the heat command, the shared items, and finally
 * g_displayKind and the redraw.
 */
#include "HeatTreeHandler.h"

#include "AnalysisHeat.h"
#include "AppState.h"
#include "HeatCommands.h"
#include "TreeCommands.h"
#include "UserInterface.h"

namespace {

constexpr const char* kTemperatureResult = "温度T";

bool IsConditionItem(const std::string& text) { return text == "温度" || text == "熱流速" || text == "外気温度"; }

}  // namespace

CTreeItem CHeatTreeHandler::BuildHeatTree() {
  CTreeItem root{"VELK-伝熱解析", {}};
  CTreeItem& create = root.Add("ﾓﾃﾞﾙ作成");
  CTreeItem& conditions = create.Add("境界条件");
  for (const char* item : {"温度", "熱流速", "外気温度"}) conditions.Add(item).Add("決定");
  create.Add("材料特性").Add("決定");
  create.Add("発熱要素").Add("決定");
  CTreeItem& edit = root.Add("ﾓﾃﾞﾙ編集");
  CTreeItem& editConditions = edit.Add("境界条件");
  editConditions.Add("編集");
  editConditions.Add("削除");
  edit.Add("材料特性");
  edit.Add("発熱要素");
  root.Add("計算実行");
  root.Add("結果表示").Add(kTemperatureResult).Add("凡例編集");
  return root;
}

void CHeatTreeHandler::OnHeatTreeItem(const std::string& T, const std::string& P) {
  // Null when the current analysis is not a heat model; the heat commands are then skipped while
  // the shared steps still run.
  auto* heat = dynamic_cast<CAnalysisHeat*>(g_pAnalysis);
  CUserInterface& ui = UserInterface();
  const bool propertyItem = T == "材料特性" || T == "発熱要素";
  if (!IsConditionItem(T) && !propertyItem && ui.IsSelectDialogOpen()) ui.CloseSelectDialog();
  if (IsConditionItem(T)) ui.OpenSelectDialog(3);
  if (propertyItem) {
    // Both branches of the tree hold the same two labels, so the parent decides between assigning
    // and editing.
    if (P == "ﾓﾃﾞﾙ作成") {
      ui.OpenSelectDialog(2);
    } else if (P == "ﾓﾃﾞﾙ編集") {
      if (heat && T == "材料特性") EditHeatMaterials(*heat);
      if (heat && T == "発熱要素") EditHeatSources(*heat);
      ui.SelectParentTreeItem();
    }
  }
  if (T == "決定") {
    if (heat && IsConditionItem(P)) InputHeatBC(*heat, P);
    if (heat && P == "材料特性") InputHeatMaterial(*heat);
    if (heat && P == "発熱要素") InputHeatSource(*heat);
    FinishModelInput();
  }
  OnSharedTreeItems(T, P, T == kTemperatureResult ? 1 : 0);
  if (T == "編集") {
    if (heat && P == "境界条件") EditHeatBC(*heat);
    MarkDocumentModified();
    ui.SelectParentTreeItem();
  }
  if (T == "削除") {
    DeleteSelectedConditions();
    ui.SelectParentTreeItem();
  }
  // The legend editor sits below the temperature item, so opening it must not switch the result
  // display off.
  if (T != kTemperatureResult && T != "凡例編集") g_displayKind = 0;
  ui.UpdateAllViews();
}
