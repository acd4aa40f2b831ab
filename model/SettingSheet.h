#pragma once
#include "DisplaySettings.h"
#include "SolverSettingsPage.h"
#include "UserInterface.h"

// "表示設定", the page of the display settings: colours, sizes (1...20) and
// switches. Constructed, it holds the settings file's values; its OK takes
// the controls into the record and writes the settings file.
class CSettingCommon {
 public:
  CSettingCommon();
  static std::string Title() { return "表示設定"; }

  // Takes the record's values into the page's controls.
  void OnInitDialog();
  void Exchange(CDataExchange& dx);
  void OnOK();

  CDisplaySettings m_record;
  int m_nodeSize = 5;
  int m_lineSize = 3;
  int m_showEdge = 1;
  int m_paintFill = 1;
  double m_bcOffset = 0.0;
  int m_showBCText = 1;
};

// "設定", the property sheet: the display settings, then the solver's.
class CSettingSheet : public CDialogData {
 public:
  std::string Title() const override { return "設定"; }
  void Exchange(CDataExchange& dx) override {
    m_common.Exchange(dx);
    m_solver.Exchange(dx);
  }

  CSettingCommon m_common;
  CSettingSolver m_solver;
};

// The settings command: the sheet with the current analysis object's
// display settings and the solver settings; OK stores them there and in the
// settings file and redraws, Cancel changes nothing.
void RunSettingsCommand();
