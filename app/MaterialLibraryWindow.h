#pragma once
#include <QDialog>

class CDialogData;
class CMaterialDlg;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
struct CMaterialFields;

// The window of the structural material dialog ("材料特性設定"): the
// material's fields on the left, and on the right the material library
// ("ﾗｲﾌﾞﾗﾘ") with the chosen entry's information, its "OK" that takes the
// entry over into the fields and its "削除"; "ﾗｲﾌﾞﾗﾘに追加→" adds the typed
// material to the library or overwrites the entry of its name. The library
// is read when the window opens and written when it closes, if it changed.
// Choosing a library line leaves what the user typed as it is.
class CMaterialLibraryWindow : public QDialog {
  Q_OBJECT
 public:
  // data: borrowed for the window's lifetime; its library is opened here.
  CMaterialLibraryWindow(CMaterialDlg& data, QWidget* parent);

 private:
  // The fields as typed; false (after a message) for a number that is not one.
  bool ReadFields(CMaterialFields& fields);
  void ShowFields(const CMaterialFields& fields);
  void RefillList();
  void OnChoose();
  void OnTakeOver();
  void OnDelete();
  void OnAdd();
  void OnOk();

  CMaterialDlg& m_data;  // borrowed
  // Owned by the window's widget tree.
  QLineEdit* m_name = nullptr;
  QLineEdit* m_youngsModulus = nullptr;
  QLineEdit* m_poissonsRatio = nullptr;
  QLineEdit* m_density = nullptr;
  QPlainTextEdit* m_description = nullptr;
  QListWidget* m_list = nullptr;
  QPlainTextEdit* m_info = nullptr;
};

// Runs the material dialog in its window and writes the library back when
// it changed; true for OK (the dialog's fields then hold the material).
bool RunMaterialLibraryWindow(CDialogData& data, QWidget* parent);
