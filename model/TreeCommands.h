#pragma once
#include <functional>

class CAnalysis;
class CMaterialProperty;

// The commands that the operation trees of all modes share.

// Sets the document's modified flag (when there is a document).
void MarkDocumentModified();
// "計算を実行します" with OK and Cancel; OK calculates. Either way the
// document is marked modified.
void RunCalculation();
// A result item of the kind: with a calculated model the range is prepared
// (only when another kind was shown) and the kind shown; otherwise
// "計算が実行されていません" and false (the caller then selects the parent).
bool ShowResultKind(int kind);
// "凡例編集": the legend range of the current analysis object.
void EditLegend();
// "ﾒﾓ情報": the memo of the model; OK stores it and marks the document
// modified.
void EditMemo();
// The list of the material sets ("No Name" for an empty name), shown again
// after every round until the user closes it: "編集" runs edit on the chosen
// set, "削除" deletes it (its elements lose it), and without a chosen entry
// "ﾘｽﾄから選択してください". Every round clears the calculated flag and marks
// the document modified.
void EditMaterialList(CAnalysis& analysis, const std::function<void(CMaterialProperty&)>& edit);
