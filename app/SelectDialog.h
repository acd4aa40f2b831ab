#pragma once
#include <QDialog>

#include "SelectDlg.h"

class QCheckBox;
class QComboBox;

// The window of the modeless selection dialog "ｵﾌﾞｼﾞｪｸﾄ選択"; its
// behaviour is CSelectDlg's. It stores its position when it is destroyed.
class CSelectDialog : public QDialog {
  Q_OBJECT
 public:
  CSelectDialog(int category, QWidget* parent);
  ~CSelectDialog() override;

  QComboBox* Combo() const { return m_combo; }
  QComboBox* LineNames() const { return m_lineNames; }  // null when no line has a name
  CSelectDlg& Logic() { return m_logic; }

 protected:
  void accept() override;
  void reject() override;

 private:
  void OnDisplayCheck();
  void SavePlacement();

  CSelectDlg m_logic;
  QComboBox* m_combo = nullptr;  // owned by the widget tree
  QComboBox* m_lineNames = nullptr;  // owned by the widget tree
  QCheckBox* m_display[4] = {};  // nodes, elements, lines, conditions
  bool m_placementSaved = false;
};
