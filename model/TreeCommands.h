#pragma once
#include <functional>
#include <string>
#include <vector>

// The commands that the operation trees of all modes share.

// Sets the document's modified flag (when there is a document).
void MarkDocumentModified();
// "計算を実行します" with OK and Cancel; OK calculates as long work (in the
// window on a worker thread, with progress and a cancel button). Either
// way the document is marked modified, unless the user cancelled the
// running calculation: that leaves the model, its results and the flags as
// they were.
void RunCalculation();
// A result item of the kind: with a calculated model the range is prepared
// (only when another kind was shown) and the kind shown; otherwise
// "計算が実行されていません" and false (the caller then selects the parent).
bool ShowResultKind(int kind);
// "凡例編集": the legend range of the current analysis object.
void EditLegend();
// The end of every "決定" under "ﾓﾃﾞﾙ作成": the model changed, so a stored
// result is no longer current; the document is marked modified and the tree
// goes back to the parent item.
void FinishModelInput();
// The items that every mode's tree treats alike: "計算実行", a result item of
// the given kind (0: the item is none), "凡例編集", and "境界条件" under
// "ﾓﾃﾞﾙ編集" (the selection dialog of the conditions).
void OnSharedTreeItems(const std::string& T, const std::string& P, int resultKind);
// "ﾒﾓ情報": the memo of the model; OK stores it and marks the document
// modified.
void EditMemo();
// "削除" under "境界条件": the current mode deletes its selected conditions
// (asking first), everything is deselected and the document marked modified.
// When conditions went, the calculated flag is cleared too: the stored
// result belongs to conditions that no longer exist, so no result item may
// show it as current.
void DeleteSelectedConditions();

// The list dialog ("ﾘｽﾄﾀﾞｲｱﾛｸﾞ") of a mode's property sets, shown again after
// every round until the user closes it. names() gives the lines; "編集" of
// line i calls edit(i) and "削除" remove(i); either without a chosen line
// tells "ﾘｽﾄから選択してください". A round after which changed() holds clears
// the calculated flag and marks the document modified; a round that changed
// nothing (a cancelled or unchanged edit, no chosen line) keeps the results.
void EditPropertyList(const std::function<std::vector<std::string>()>& names, const std::function<void(int)>& edit,
                      const std::function<void(int)>& remove, const std::function<bool()>& changed);
// That list over a vector of material or thickness sets: a round changed
// something when the sets differ from what they were before it.
template <class Sets>
void EditPropertySets(Sets& sets, const std::function<void(int)>& edit, const std::function<void(int)>& remove);
// The lines of that list for material or thickness sets: their names,
// "No Name" for an empty one.
template <class Sets>
std::vector<std::string> PropertyNames(const Sets& sets) {
  std::vector<std::string> names;
  for (const auto& set : sets) names.push_back(set.m_name.empty() ? "No Name" : set.m_name);
  return names;
}

template <class Sets>
void EditPropertySets(Sets& sets, const std::function<void(int)>& edit, const std::function<void(int)>& remove) {
  Sets before;
  EditPropertyList(
      [&] {
        before = sets;
        return PropertyNames(sets);
      },
      edit, remove, [&] { return sets != before; });
}
