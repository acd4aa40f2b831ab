#pragma once
#include <QDialog>

#include "SelectDlg.h"

class QCheckBox;
class QComboBox;
class QLabel;

// The window of the modeless selection dialog "ｵﾌﾞｼﾞｪｸﾄ選択"; its
// behaviour is CSelectDlg's. It stores its position when it is destroyed.
class CSelectDialog : public QDialog {
  Q_OBJECT
 public:
  CSelectDialog(int category, QWidget* parent);
  ~CSelectDialog() override;

  QComboBox* Combo() const { return m_combo; }
  // The names "名前で選択" offers for the category; null when no line or
  // element has a name.
  QComboBox* Names() const { return m_names; }
  CSelectDlg& Logic() { return m_logic; }

 protected:
  void accept() override;
  void reject() override;

 private:
  void OnDisplayCheck();
  void FillNames();
  void SavePlacement();

  CSelectDlg m_logic;
  QComboBox* m_combo = nullptr;  // owned by the widget tree
  QWidget* m_nameRow = nullptr;  // these three owned by the widget tree
  QLabel* m_nameLabel = nullptr;
  QComboBox* m_names = nullptr;
  QCheckBox* m_display[4] = {};  // nodes, elements, lines, conditions
  bool m_placementSaved = false;
};
