#pragma once
#include <string>
#include <vector>

// "ｵﾌﾞｼﾞｪｸﾄ選択", the modeless selection dialog: which entities a click in
// the view toggles (g_selectKind), select or clear a whole category, the
// four draw switches, the rectangle option and the information text of the
// selection. This is its behaviour; the shell owns the one window and calls
// these handlers from its controls.
class CSelectDlg {
 public:
  struct CPlacement {
    int left = 100, top = 100, right = 321, bottom = 390;
  };

  explicit CSelectDlg(int category) : m_category(category) {}

  static std::string Title() { return "ｵﾌﾞｼﾞｪｸﾄ選択"; }
  // The combo items; position i is category i + 1, the last one is 10.
  static const std::vector<std::string>& CategoryNames();
  static int CategoryOfPosition(int position) { return position == 4 ? 10 : position + 1; }
  static int PositionOfCategory(int category) { return category == 10 ? 4 : category - 1; }

  // Takes the category over into g_selectKind; returns the combo position.
  int OnInitDialog();
  void OnCategoryChanged(int position);
  void OnDisplayChecks(int nodes, int elements, int lines, int conditions);
  void OnSelectAll();
  void OnClearAll();
  void OnRectSelect(int checked);
  void OnShowInfo();
  // What "名前で選択" offers for the category: the element groups (Gmsh's
  // physical surfaces) for elements, the names of outline lines (its
  // physical curves) for every other category; and selecting every element
  // or line of the name at a position of that list.
  std::vector<std::string> NameChoices() const;
  void OnSelectName(int position);
  static std::vector<std::string> LineNameChoices();
  static std::vector<std::string> ElementGroupChoices();
  // OK keeps the selection, Cancel clears it; both stop picking.
  void OnOK();
  void OnCancel();

  // The window rectangle in section SelDlgPos of the settings file.
  static CPlacement LoadPlacement();
  static void SavePlacement(const CPlacement& placement);

  int Category() const { return m_category; }

 private:
  int m_category = 1;
};
