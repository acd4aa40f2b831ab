#pragma once
#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

class CDialogData;
class CFormBuilder;
class QGridLayout;
class QLineEdit;

// A modal window built from a dialog's controls (CDialogData::Exchange):
// edits for numbers and strings, check boxes, colour swatches with their
// "変更" buttons, a list box, a multi-line edit, and the dialog's buttons.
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

 private:
  friend class CFormBuilder;
  void OnOkButton(int button);

  CDialogData& m_data;  // borrowed
  // Each field checks its control (a message when it cannot be read) and
  // then writes its member.
  std::vector<std::function<bool(bool write)>> m_fields;
  std::vector<QLineEdit*> m_edits;  // owned by the dialog's widget tree
  std::unique_ptr<CFormBuilder> m_builder;  // owned; the fields' checks call it
};

// Runs a dialog's members in a CFormDialog; true for OK.
bool RunFormDialog(CDialogData& data, QWidget* parent);
