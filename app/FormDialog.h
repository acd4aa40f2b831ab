#pragma once
#include <QDialog>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CDialogData;
class CFormBuilder;
class CFormControls;
class QButtonGroup;
class QGridLayout;
class QLineEdit;

// A modal window built from a dialog's controls (CDialogData::Exchange):
// edits for numbers and strings, check boxes, colour swatches with their
// "変更" buttons, a list box, radio groups, combo boxes, a multi-line edit,
// and the dialog's buttons. The dialog sets its controls' states when the
// window opens and after each radio or combo change (UpdateControls).
// An OK button first reads every control; a text that is not a number, or
// an int outside its range, keeps the window open with a message and
// changes no member. Only then the members are written and the dialog told
// which button closed it.
class CFormDialog : public QDialog {
  Q_OBJECT
 public:
  // data: borrowed for the dialog's lifetime.
  CFormDialog(CDialogData& data, QWidget* parent);
  ~CFormDialog() override;
  // The edit of the n-th number or string field (for tests).
  QLineEdit* Edit(int n) const { return n < static_cast<int>(m_edits.size()) ? m_edits[n] : nullptr; }
  // The edit, check box or combo box of the label; null when there is none.
  QWidget* NamedControl(const std::string& label) const;

 private:
  friend class CFormBuilder;
  friend class CFormControls;
  void OnOkButton(int button);
  // Lets the dialog set its controls' states from the choices shown.
  void UpdateControls();

  CDialogData& m_data;  // borrowed
  // Each field checks its control (a message when it cannot be read) and
  // then writes its member.
  std::vector<std::function<bool(bool write)>> m_fields;
  std::vector<QLineEdit*> m_edits;  // owned by the dialog's widget tree, as are the controls below
  std::map<std::string, QWidget*> m_named;             // edits, check boxes and combos by label
  std::map<std::string, QButtonGroup*> m_radioGroups;  // by the first label of the group
  bool m_building = true;  // no state updates until every control exists
  std::unique_ptr<CFormBuilder> m_builder;  // owned; the fields' checks call it
};

// The number in an edit of a dialog window: the whole text must be a number
// (blanks around it are allowed). Otherwise false, after a message over the
// window and with the text selected for typing again.
bool ReadDoubleEdit(QWidget* dialog, QLineEdit* edit, double& value);

// Runs a dialog's members in a CFormDialog; true for OK.
bool RunFormDialog(CDialogData& data, QWidget* parent);
