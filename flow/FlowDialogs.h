#pragma once
#include "UserInterface.h"

// "媒体特性": a medium of the flow mode, a material set whose first
// constant is the density.
class CFlowMediumDlg : public CDialogData {
 public:
  std::string Title() const override { return "媒体特性"; }
  void Exchange(CDataExchange& dx) override {
    dx.String("名前", m_name);
    dx.Double("密度", m_density);
  }

  std::string m_name;
  double m_density = 0.0;
};

// "流体解析結果表示設定": the velocity arrows of the results.
class CFlowResultDlg : public CDialogData {
 public:
  std::string Title() const override { return "流体解析結果表示設定"; }
  void Exchange(CDataExchange& dx) override {
    dx.Check("速度ﾍﾞｸﾄﾙを表示", m_showVectors);
    dx.Double("ﾍﾞｸﾄﾙ倍率", m_vectorScale);
  }

  int m_showVectors = 1;
  double m_vectorScale = 0.0;
};
