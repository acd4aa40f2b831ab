#pragma once
#include "UserInterface.h"

// "値の入力": one number under a description, optionally with a check box.
class CValueDlg : public CDialogData {
 public:
  std::string Title() const override { return "値の入力"; }
  void Exchange(CDataExchange& dx) override {
    dx.Caption(m_description);
    dx.Double("", m_value);
    if (m_showCheck) dx.Check(m_checkLabel, m_checked);
  }

  std::string m_checkLabel;
  int m_showCheck = 0;
  double m_value = 0.0;
  std::string m_description;
  int m_checked = 0;
};

// The value dialog with the description, preset with value; on OK value
// takes what was typed. True for OK.
inline bool AskValue(const std::string& description, double& value) {
  CValueDlg dlg;
  dlg.m_description = description;
  dlg.m_value = value;
  if (!UserInterface().RunDialog(dlg)) return false;
  value = dlg.m_value;
  return true;
}
