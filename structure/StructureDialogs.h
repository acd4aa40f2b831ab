#pragma once
#include <string>

#include "MaterialLibrary.h"
#include "UserInterface.h"

// "境界条件の入力": a support ("拘束", the two check boxes say which
// directions are held) or a forced displacement ("強制変位", both
// directions by the two values). The radio buttons switch the controls:
// a support's values cannot be typed, and a forced displacement's check
// boxes cannot be clicked.
class CBCInputDlg : public CDialogData {
 public:
  static constexpr int kSupport = 0, kForcedDisplacement = 1;

  std::string Title() const override { return "境界条件の入力"; }
  void Exchange(CDataExchange& dx) override {
    dx.Caption("拘束・強制変位");
    dx.Radio({"拘束", "強制変位"}, m_mode);
    dx.Check("x方向拘束", m_fixX);
    dx.Check("y方向拘束", m_fixY);
    dx.Double("x方向変位", m_x);
    dx.Double("y方向変位", m_y);
  }
  void UpdateControls(CDialogControls& controls) override {
    const bool forced = controls.Choice("拘束") == kForcedDisplacement;
    controls.SetEditable("x方向拘束", !forced);
    controls.SetEditable("y方向拘束", !forced);
    controls.SetEditable("x方向変位", forced);
    controls.SetEditable("y方向変位", forced);
  }

  int m_mode = kSupport;
  int m_fixX = 0;
  int m_fixY = 0;
  double m_x = 0.0;
  double m_y = 0.0;
};

// "荷重条件の設定": a named force (Fx, Fy).
class CLoadDlg : public CDialogData {
 public:
  std::string Title() const override { return "荷重条件の設定"; }
  void Exchange(CDataExchange& dx) override {
    dx.String("荷重名", m_name);
    dx.Double("x方向", m_fx);
    dx.Double("y方向", m_fy);
  }

  std::string m_name;
  double m_fx = 0.0;
  double m_fy = 0.0;
};

// "板厚特性": a named plate thickness.
class CThicknessDlg : public CDialogData {
 public:
  std::string Title() const override { return "板厚特性"; }
  void Exchange(CDataExchange& dx) override {
    dx.String("板厚名", m_name);
    dx.Double("板厚", m_thickness);
  }

  std::string m_name;
  double m_thickness = 0.0;
};

// "結果表示設定": the magnification of the deformed shape and whether the
// undeformed outline is drawn under it.
class CStructResultDlg : public CDialogData {
 public:
  std::string Title() const override { return "結果表示設定"; }
  void Exchange(CDataExchange& dx) override {
    dx.Double("変形表示倍率", m_magnification);
    dx.Check("ｵﾘｼﾞﾅﾙ形状を表示", m_showUndeformed);
  }

  double m_magnification = 0.0;
  int m_showUndeformed = 0;
};

// "材料特性設定": a structural material (name, Young's modulus, Poisson's
// ratio, mass density, description). Its window also shows the material
// library, from which values are taken over and to which the typed material
// is added; without that window the form shows the fields alone.
class CMaterialDlg : public CDialogData {
 public:
  CMaterialDlg() = default;
  // A library other than the data folder's (for tests).
  explicit CMaterialDlg(std::string libraryPath) : m_library(std::move(libraryPath)) {}

  static constexpr const char* kTitle = "材料特性設定";
  std::string Title() const override { return kTitle; }
  void Exchange(CDataExchange& dx) override {
    dx.String("材料名", m_fields.name);
    dx.Double("弾性率", m_fields.youngsModulus);
    dx.Double("ﾎﾟｱｿﾝ比", m_fields.poissonsRatio);
    dx.Double("質量密度", m_fields.density);
    dx.Caption("説明");
    dx.Text(m_fields.description);
  }

  // Reads the library when the window opens; where there is no library
  // file yet, one with common engineering materials is written first.
  void OpenLibrary();
  // Writes the library back when it changed, whether the dialog ends with
  // OK or Cancel; a file that cannot be written is reported.
  void CloseLibrary();

  CMaterialFields m_fields;
  CMaterialLibrary m_library;
};
