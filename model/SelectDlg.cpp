/*
 * Turns the selection dialog's events into the global picking and drawing switches and into
 * selection calls on the current analysis, then tells the views. The stored category drives the
 * handlers: it decides what select all and clear all act on and which names are offered. OK and
 * Cancel both end picking by setting g_selectKind and g_rectSelect to 0.
 */
#include "SelectDlg.h"

#include "Analysis.h"
#include "AppState.h"
#include "ElementGroups.h"
#include "InfoDlg.h"
#include "LineGroups.h"
#include "Profile.h"
#include "UserInterface.h"

const std::vector<std::string>& CSelectDlg::CategoryNames() {
  static const std::vector<std::string> names = {"節点", "要素", "外形ﾗｲﾝ", "境界条件", "すべてのｵﾌﾞｼﾞｪｸﾄ"};
  return names;
}

int CSelectDlg::OnInitDialog() {
  g_selectKind = m_category;
  return PositionOfCategory(m_category);
}

void CSelectDlg::OnCategoryChanged(int position) {
  // Position 1 gives category 2, but the last position, 4, gives 10, so a position must not be
  // used as a category directly.
  m_category = CategoryOfPosition(position);
  g_selectKind = m_category;
}

void CSelectDlg::OnDisplayChecks(int nodes, int elements, int lines, int conditions) {
  g_showNodes = nodes;
  g_showElements = elements;
  g_showLines = lines;
  g_showBCs = conditions;
  UserInterface().UpdateAllViews();
}

void CSelectDlg::OnSelectAll() {
  if (g_pAnalysis) g_pAnalysis->SetSelection(m_category, 1);
  UserInterface().SelectionChanged();
}

void CSelectDlg::OnClearAll() {
  if (g_pAnalysis) g_pAnalysis->SetSelection(m_category, 0);
  UserInterface().SelectionChanged();
}

void CSelectDlg::OnRectSelect(int checked) {
  g_rectSelect = checked;
  if (checked) UserInterface().FitView();
}

void CSelectDlg::OnShowInfo() {
  CInfoDlg info;
  info.m_readOnly = true;
  if (g_pAnalysis) info.m_text = g_pAnalysis->GetInfoText();
  UserInterface().RunDialog(info);
}

std::vector<std::string> CSelectDlg::LineNameChoices() {
  return g_pAnalysis ? LineGroupNames(*g_pAnalysis) : std::vector<std::string>{};
}

std::vector<std::string> CSelectDlg::ElementGroupChoices() {
  return g_pAnalysis ? ElementGroupNames(*g_pAnalysis) : std::vector<std::string>{};
}

std::vector<std::string> CSelectDlg::NameChoices() const {
  return m_category == 2 ? ElementGroupChoices() : LineNameChoices();
}

void CSelectDlg::OnSelectName(int position) {
  const std::vector<std::string> names = NameChoices();
  // Without an analysis the list is empty and every position returns here, which is what makes the
  // dereferences below valid.
  if (position < 0 || position >= static_cast<int>(names.size())) return;
  if (m_category == 2)
    SelectElementsOfGroup(*g_pAnalysis, names[position]);
  else
    SelectLinesOfGroup(*g_pAnalysis, names[position]);
  UserInterface().SelectionChanged();
}

void CSelectDlg::OnOK() {
  g_selectKind = 0;
  g_rectSelect = 0;
}

void CSelectDlg::OnCancel() {
  // Category 10 is the combo's last item, all objects, so the deselection does not depend on the
  // category chosen at the time.
  if (g_pAnalysis) g_pAnalysis->SetSelection(10, 0);
  g_selectKind = 0;
  g_rectSelect = 0;
  UserInterface().SelectionChanged();
}

CSelectDlg::CPlacement CSelectDlg::LoadPlacement() {
  const CProfile& p = AppProfile();
  // A default-constructed placement supplies the fallback for each value: 100, 100, 321 and 390.
  CPlacement d;
  return {p.GetInt("SelDlgPos", "left", d.left), p.GetInt("SelDlgPos", "top", d.top),
          p.GetInt("SelDlgPos", "right", d.right), p.GetInt("SelDlgPos", "bottom", d.bottom)};
}

void CSelectDlg::SavePlacement(const CPlacement& placement) {
  CProfile& p = AppProfile();
  p.WriteInt("SelDlgPos", "left", placement.left);
  p.WriteInt("SelDlgPos", "top", placement.top);
  p.WriteInt("SelDlgPos", "right", placement.right);
  p.WriteInt("SelDlgPos", "bottom", placement.bottom);
}
