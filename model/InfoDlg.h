#pragma once
#include "UserInterface.h"

// "情報": a multi-line text, for the memo (edited) and for information and
// data texts (read only).
class CInfoDlg : public CDialogData {
 public:
  std::string Title() const override { return "情報"; }
  void Exchange(CDataExchange& dx) override {
    if (m_readOnly)
      dx.ReadOnlyText(m_text);
    else
      dx.Text(m_text);
  }

  std::string m_text;
  bool m_readOnly = false;
};
