#pragma once
#include <QDialog>

class CDialogData;
class CFreqStepResultDlg;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSlider;

// The window of the frequency-step result (CFreqStepResultDlg): the
// observation point and the one subtracted from it, the point's
// coordinates, the reference pressure of the levels, the switches "SPL表示",
// "差を表示" and "値の参照", the graph with its read-out slider, and the
// buttons "ﾃﾞｰﾀ表示" and "再描画". Every change repaints the graph from the
// controls: black ground, the curve in red, the read-out cursor in grey with
// its frequency and value in white.
class CFreqStepResultWindow : public QDialog {
  Q_OBJECT
 public:
  // data: borrowed for the window's lifetime.
  CFreqStepResultWindow(CFreqStepResultDlg& data, QWidget* parent);

  QWidget* GraphArea() const { return m_graphArea; }
  QSlider* Slider() const { return m_slider; }
  QComboBox* PointCombo() const { return m_point; }
  QComboBox* DifferenceCombo() const { return m_difference; }
  QLineEdit* NodeInfo() const { return m_nodeInfo; }
  QLineEdit* RefPressure() const { return m_refPressure; }

 private:
  friend class CFreqStepGraphArea;
  // The members from the controls; a reference pressure that is no number
  // greater than 0 is refused with a message and the last one shown again.
  void ReadControls();
  void ShowNodeInfo();
  void Repaint();

  CFreqStepResultDlg& m_data;  // borrowed
  // Owned by the window's widget tree:
  QWidget* m_graphArea = nullptr;
  QSlider* m_slider = nullptr;
  QComboBox* m_point = nullptr;
  QComboBox* m_difference = nullptr;
  QLineEdit* m_nodeInfo = nullptr;
  QLineEdit* m_refPressure = nullptr;
  QCheckBox* m_level = nullptr;
  QCheckBox* m_differenceSwitch = nullptr;
  QCheckBox* m_readOut = nullptr;
};

// Runs a CFreqStepResultDlg in its window (the generic form for any other
// dialog); true for OK.
bool RunFreqStepResultWindow(CDialogData& data, QWidget* parent);
