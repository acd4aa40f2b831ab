#pragma once
#include "UserInterface.h"

// "ﾘｽﾄﾀﾞｲｱﾛｸﾞ": a list of names; "編集" and "削除" both close with OK and
// say which in m_action, with the chosen line (-1 for none).
class CListDlg : public CDialogData {
 public:
  static constexpr int kEdit = 0, kDelete = 1;

  std::string Title() const override { return "ﾘｽﾄﾀﾞｲｱﾛｸﾞ"; }
  void Exchange(CDataExchange& dx) override { dx.List(m_items, m_chosen); }
  std::vector<std::string> OkButtons() const override { return {"編集", "削除"}; }
  std::string CancelButton() const override { return "ｷｬﾝｾﾙ/終了"; }
  void OnOkButton(int button) override { m_action = button == 1 ? kDelete : kEdit; }

  std::vector<std::string> m_items;
  int m_chosen = 0;
  int m_action = kEdit;
};
