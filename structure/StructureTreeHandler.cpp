/*
 * Builds the menu tree of the structural mode and turns a click on one of its items into an
 * action. An item is recognised only by its own text and its parent's, so the strings put into the
 * tree and those compared on a click must stay identical. One table of result names serves both
 * the tree and the mapping to display kinds. A click passes through a row of separate tests in
 * order and ends with a repaint.
 */
#include "StructureTreeHandler.h"

#include "AnalysisStructure.h"
#include "AppState.h"
#include "StructureCommands.h"
#include "TreeCommands.h"
#include "UserInterface.h"

namespace {
// The position plus one is the display kind: "σxy" at index 3 is kind 4. Reordering the names
// changes what each item shows.
const char* const kResultItems[] = {"変位", "σx", "σy", "σxy", "最大主応力", "最小主応力", "VonMises"};
}  // namespace

CTreeItem CStructureTreeHandler::BuildStructTree() {
  CTreeItem root{"VELK-構造解析", {}};
  CTreeItem& create = root.Add("ﾓﾃﾞﾙ作成");
  CTreeItem& conditions = create.Add("境界条件");
  conditions.Add("拘束・変位").Add("決定");
  conditions.Add("荷重").Add("決定");
  create.Add("材料特性").Add("決定");
  create.Add("板厚特性").Add("決定");
  CTreeItem& edit = root.Add("ﾓﾃﾞﾙ編集");
  CTreeItem& editConditions = edit.Add("境界条件");
  editConditions.Add("編集");
  editConditions.Add("削除");
  edit.Add("材料特性");
  edit.Add("板厚特性");
  root.Add("計算実行");
  CTreeItem& results = root.Add("結果表示");
  for (const char* item : kResultItems) results.Add(item).Add("凡例編集");
  results.Add("表示設定");
  return root;
}

int CStructureTreeHandler::ResultKindOf(const std::string& text) {
  for (int k = 0; k < 7; ++k)
    if (text == kResultItems[k]) return k + 1;
  return 0;
}

void CStructureTreeHandler::OnStructTreeItem(const std::string& T, const std::string& P) {
  auto* model = dynamic_cast<CAnalysisStructure*>(g_pAnalysis);
  CUserInterface& ui = UserInterface();
  const bool condition = T == "拘束・変位" || T == "荷重";
  if (!condition && ui.IsSelectDialogOpen()) ui.CloseSelectDialog();
  if (condition) ui.OpenSelectDialog(3);
  // These texts stand under both creation and editing, so the parent decides between opening the
  // selection dialog and editing at once.
  if (T == "材料特性" || T == "板厚特性") {
    if (P == "ﾓﾃﾞﾙ作成") {
      ui.OpenSelectDialog(2);
    } else if (P == "ﾓﾃﾞﾙ編集") {
      if (model && T == "材料特性") EditStructMaterials(*model);
      if (model && T == "板厚特性") EditStructThicknesses(*model);
      ui.SelectParentTreeItem();
    }
  }
  if (T == "決定") {
    if (model && (P == "拘束・変位" || P == "荷重")) InputStructBC(*model, P);
    if (model && P == "材料特性") InputStructMaterial(*model);
    if (model && P == "板厚特性") InputStructThickness(*model);
    FinishModelInput();
  }
  const int kind = ResultKindOf(T);
  OnSharedTreeItems(T, P, kind);
  if (T == "編集" && P == "境界条件") {
    if (model) EditStructBC(*model);
    MarkDocumentModified();
    ui.SelectParentTreeItem();
  }
  if (T == "削除" && P == "境界条件") {
    DeleteSelectedConditions();
    ui.SelectParentTreeItem();
  }
  // Any item but a result and its legend shows the plain model, the display
  // settings too: the changed shape is seen when a result is chosen again.
  if (kind == 0 && T != "凡例編集") g_displayKind = 0;
  if (T == "表示設定") {
    if (model) EditStructResultSettings(*model);
    ui.SelectParentTreeItem();
  }
  ui.UpdateAllViews();
}
