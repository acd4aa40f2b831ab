/*
 * Builds the acoustic mode's operation tree and carries out the item picked in it. Items are
 * recognised by their text alone, together with the parent's text where one label occurs under
 * several branches, so the labels added to the tree and those compared later must stay identical.
 * A pick runs through the tests from top to bottom: selection dialogs, model input, shared items,
 * results, editing and deletion, and finally the display kind and the redraw. The model is reached
 * through g_pAnalysis, which may be null or of another type.
 */
#include "AcousticTreeHandler.h"

#include "AcousticCommands.h"
#include "AnalysisAcoustic.h"
#include "AppState.h"
#include "TreeCommands.h"
#include "UserInterface.h"

CTreeItem CAcousticTreeHandler::BuildAcousticTree() {
  CTreeItem root{"VELK-音響解析", {}};
  CTreeItem& create = root.Add("ﾓﾃﾞﾙ作成");
  CTreeItem& conditions = create.Add("境界条件");
  // Each reference returned by Add is finished with before its parent gets another child; keep
  // that order, as a further Add may move the earlier children.
  for (const char* kind : {"音圧", "粒子変位", "ｱﾄﾞﾐﾀﾝｽ"}) conditions.Add(kind).Add("決定");
  create.Add("要素特性").Add("決定");
  create.Add("観測点").Add("決定");
  CTreeItem& edit = root.Add("ﾓﾃﾞﾙ編集");
  CTreeItem& editConditions = edit.Add("境界条件");
  editConditions.Add("編集");
  editConditions.Add("削除");
  edit.Add("要素特性");
  edit.Add("観測点").Add("削除");
  root.Add("計算条件");
  root.Add("計算実行");
  CTreeItem& results = root.Add("結果表示");
  results.Add("音圧P").Add("凡例編集");
  CTreeItem& level = results.Add("音圧ﾚﾍﾞﾙdB");
  level.Add("凡例編集");
  level.Add("基準音圧");
  results.Add("周波数ｽﾃｯﾌﾟ");
  return root;
}

int CAcousticTreeHandler::ResultKindOf(const std::string& text) {
  if (text == "音圧P") return 1;
  if (text == "音圧ﾚﾍﾞﾙdB") return 2;
  return 0;
}

void CAcousticTreeHandler::OnAcousticTreeItem(const std::string& T, const std::string& P) {
  auto* acoustic = dynamic_cast<CAnalysisAcoustic*>(g_pAnalysis);
  CUserInterface& ui = UserInterface();
  const bool conditionItem = T == "音圧" || T == "粒子変位" || T == "ｱﾄﾞﾐﾀﾝｽ";
  // Moving between condition kinds or to 要素特性 keeps an open dialog; any other pick, 決定 included,
  // closes it before the item is handled.
  if (!conditionItem && T != "要素特性" && ui.IsSelectDialogOpen()) ui.CloseSelectDialog();
  if (conditionItem) ui.OpenSelectDialog(3);
  if (T == "要素特性") {
    if (P == "ﾓﾃﾞﾙ作成") {
      ui.OpenSelectDialog(2);
    } else if (P == "ﾓﾃﾞﾙ編集") {
      if (acoustic) EditMedia(*acoustic);
      ui.SelectParentTreeItem();
    }
  }
  if (T == "観測点") ui.OpenSelectDialog(1);
  if (T == "決定") {
    if (acoustic && (P == "音圧" || P == "粒子変位" || P == "ｱﾄﾞﾐﾀﾝｽ")) InputAcousticBC(*acoustic, P);
    if (acoustic && P == "要素特性") InputMedium(*acoustic);
    if (acoustic && P == "観測点") InputObservationPoint(*acoustic);
    FinishModelInput();
  }
  if (T == "計算条件") {
    if (acoustic) EditCalcConditions(*acoustic);
    ui.SelectParentTreeItem();
  }
  const int kind = ResultKindOf(T);
  OnSharedTreeItems(T, P, kind);
  if (T == "基準音圧") {
    if (acoustic) EditRefPressure(*acoustic);
    MarkDocumentModified();
    // A new reference pressure changes the levels, so the result on display is prepared again
    // before the views are redrawn.
    if (g_pAnalysis) g_pAnalysis->PrepareResult(g_displayKind);
    ui.SelectParentTreeItem();
  }
  if (T == "周波数ｽﾃｯﾌﾟ" && !(acoustic && ShowFreqStepResult(*acoustic))) ui.SelectParentTreeItem();
  if (T == "編集") {
    if (acoustic && P == "境界条件") EditAcousticBC(*acoustic);
    MarkDocumentModified();
    ui.SelectParentTreeItem();
  }
  if (T == "削除") {
    if (P == "境界条件") {
      DeleteSelectedConditions();
    } else if (g_pAnalysis) {
      if (P == "観測点") g_pAnalysis->SetObservationFlag(0, "");  // the results stay valid
      // Category 10 reaches the condition lists too (see CAnalysisAcoustic::SetSelection), so the
      // value 0 deselects them along with what the base class handles.
      g_pAnalysis->SetSelection(10, 0);
      MarkDocumentModified();
    }
    ui.SelectParentTreeItem();
  }
  // 基準音圧 and 凡例編集 belong to a result already shown and keep it; any other item that is no contour
  // result, such as 計算条件 or 周波数ｽﾃｯﾌﾟ, switches the contour off.
  if (kind == 0 && T != "基準音圧" && T != "凡例編集") g_displayKind = 0;
  ui.UpdateAllViews();
}
