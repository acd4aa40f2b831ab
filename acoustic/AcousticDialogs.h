#pragma once
#include <string>
#include <vector>

#include "UserInterface.h"

// The acoustic mode's dialogs as plain data; the shell shows them.

// "計算条件の設定": the frequency of a single run, the range and step of a
// frequency-step analysis, and the switch between the two.
class CCalcConditionDlg : public CDialogData {
 public:
  std::string Title() const override { return "計算条件の設定"; }
  void Exchange(CDataExchange& dx) override {
    dx.Check("周波数ｽﾃｯﾌﾟ解析を実行", m_stepAnalysis);
    dx.Row("周波数");
    dx.Double("", m_frequency);
    dx.Caption("[Hz]");
    dx.Row("周波数範囲");
    dx.Double("", m_lower);
    dx.Caption("～");
    dx.Double("", m_upper);
    dx.Caption("[Hz]");
    dx.Row("周波数間隔");
    dx.Double("", m_step);
  }

  int m_stepAnalysis = 0;
  double m_frequency = 0.0;
  double m_lower = 0.0;
  double m_upper = 0.0;
  double m_step = 0.0;
};

// "観測点の設定": the name of the nodes marked as observation points.
class CObservationPointDlg : public CDialogData {
 public:
  std::string Title() const override { return "観測点の設定"; }
  void Exchange(CDataExchange& dx) override { dx.String("観測点名", m_name); }

  std::string m_name;
};

// "音響ｱﾄﾞﾐﾀﾝｽの定義": an admittance given by its value (m_byShape 0) or
// by the open end of a pipe (1: diameter, flange, sound speed). The fields
// of the other choice stay shown, read-only, and are kept as well.
class CAdmittanceDlg : public CDialogData {
 public:
  static constexpr const char* kByValue = "値で指定";
  static constexpr const char* kValue = "音響ｱﾄﾞﾐﾀﾝｽ";
  static constexpr const char* kDiameter = "管直径";
  static constexpr const char* kEndCorrection = "開放端補正";
  static constexpr const char* kSoundSpeed = "音速";

  std::string Title() const override { return "音響ｱﾄﾞﾐﾀﾝｽの定義"; }
  void Exchange(CDataExchange& dx) override {
    dx.Radio({kByValue, "形状で指定"}, m_byShape);
    dx.Double(kValue, m_value);
    dx.Double(kDiameter, m_pipeDiameter);
    dx.Combo(kEndCorrection, {"ﾌﾗﾝｼﾞ無し", "ﾌﾗﾝｼﾞ有り"}, m_endCorrection);
    dx.Double(kSoundSpeed, m_soundSpeed);
  }
  // The value edit is writable by value, the pipe's controls by shape; any
  // other choice leaves the states alone.
  void UpdateControls(CDialogControls& controls) override {
    const int choice = controls.Choice(kByValue);
    if (choice != 0 && choice != 1) return;
    const bool byShape = choice == 1;
    controls.SetEditable(kValue, !byShape);
    controls.SetEditable(kDiameter, byShape);
    controls.SetEditable(kSoundSpeed, byShape);
    controls.SetEditable(kEndCorrection, byShape);
  }

  int m_byShape = 0;
  double m_value = 0.0;         // the admittance coefficient y
  double m_pipeDiameter = 0.0;
  int m_endCorrection = 0;      // 0 no flange, 1 flange, -1 none chosen
  double m_soundSpeed = 0.0;
};

// "媒体特性": a medium of the acoustic mode, a material set with the
// density as constant 1 and the sound speed as constant 4.
class CAcousticMediumDlg : public CDialogData {
 public:
  std::string Title() const override { return "媒体特性"; }
  void Exchange(CDataExchange& dx) override {
    dx.String("名前", m_name);
    dx.Double("密度", m_density);
    dx.Double("音速", m_soundSpeed);
  }

  std::string m_name;
  double m_density = 0.0;
  double m_soundSpeed = 0.0;
};
