#pragma once
#include <string>

#include "UserInterface.h"

// The members of the heat mode's three input dialogs; the shell shows them,
// the commands read them after OK.

// Convection to the surroundings: "外気温度" and "熱伝達係数".
class CConvectionDlg : public CDialogData {
 public:
  std::string Title() const override { return "外気への熱伝達"; }
  void Exchange(CDataExchange& dx) override {
    dx.Double("外気温度", m_ambientTemperature);
    dx.Double("熱伝達係数", m_alpha);
  }

  double m_ambientTemperature = 0.0;  // Tc
  double m_alpha = 0.0;               // heat transfer coefficient
};

// A heat material: "材料名" and "熱伝導率".
class CHeatMaterialDlg : public CDialogData {
 public:
  std::string Title() const override { return "材料特性"; }
  void Exchange(CDataExchange& dx) override {
    dx.String("材料名", m_name);
    dx.Double("熱伝導率", m_conductivity);
  }

  std::string m_name;
  double m_conductivity = 0.0;  // k
};

// A heat-generating definition: "発熱要素名" and "発熱量".
class CHeatSourceDlg : public CDialogData {
 public:
  std::string Title() const override { return "発熱要素の設定"; }
  void Exchange(CDataExchange& dx) override {
    dx.String("発熱要素名", m_name);
    dx.Double("発熱量", m_generation);
  }

  std::string m_name;
  double m_generation = 0.0;  // Q per unit area
};
