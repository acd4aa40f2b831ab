#pragma once
#include "UserInterface.h"

// "情報": a multi-line text, for the memo and for information texts.
class CInfoDlg : public CDialogData {
 public:
  std::string Title() const override { return "情報"; }
  void Exchange(CDataExchange& dx) override { dx.Text(m_text); }

  std::string m_text;
};
