#pragma once
#include <cmath>

#include "UserInterface.h"

// "凡例編集": the range of the legend.
class CLegendDlg : public CDialogData {
 public:
  std::string Title() const override { return "凡例編集"; }
  void Exchange(CDataExchange& dx) override {
    dx.Double("最大値", m_maximum);
    dx.Double("最小値", m_minimum);
  }

  // A range the legend can show: both ends finite and the maximum above the
  // minimum (a reversed range draws the scale upside down, an empty one all
  // in one colour).
  bool RangeUsable() const { return std::isfinite(m_maximum) && std::isfinite(m_minimum) && m_maximum > m_minimum; }

  double m_maximum = 0.0;
  double m_minimum = 0.0;
};
