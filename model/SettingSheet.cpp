/*
 * Moves display settings between the settings file, the current analysis and the controls of the
 * settings sheet. The page keeps a record beside separate control members: OnInitDialog copies
 * record to controls, and OnOK copies them back and saves. The settings command runs both pages on
 * a local sheet, so a cancelled dialog drops every edit with it.
 */
#include "SettingSheet.h"

#include "Analysis.h"
#include "Profile.h"

CSettingCommon::CSettingCommon() {
  m_record.Load(AppProfile());
  OnInitDialog();
}

void CSettingCommon::OnInitDialog() {
  m_nodeSize = m_record.m_nodeSize;
  m_lineSize = m_record.m_lineSize;
  m_showEdge = m_record.m_showEdge;
  m_paintFill = m_record.m_paintFill;
  m_bcOffset = m_record.m_bcOffset;
  m_showBCText = m_record.m_showBCText;
}

void CSettingCommon::Exchange(CDataExchange& dx) {
  dx.Row("");
  dx.Caption("表示色設定");
  dx.Caption("表示設定");
  dx.Row("○節点");
  // Colours are edited in the record itself, while sizes, switches and the offset go through the
  // members that OnOK copies back.
  dx.Colour("", m_record.m_nodeColour);
  dx.Int("ｻｲｽﾞ", m_nodeSize, 1, 20);
  dx.Row("○要素");
  dx.Colour("", m_record.m_elementColour);
  dx.Check("境界線", m_showEdge);
  dx.Check("塗り潰し", m_paintFill);
  dx.Row("○外形ﾗｲﾝ");
  dx.Colour("", m_record.m_lineColour);
  dx.Int("ｻｲｽﾞ", m_lineSize, 1, 20);
  dx.Row("○境界条件");
  dx.Colour("", m_record.m_bcColour);
  dx.Double("ｵﾌｾｯﾄ", m_bcOffset);
  dx.Check("ﾃｷｽﾄを表示", m_showBCText);
  dx.Row("○ｼﾞｵﾒﾄﾘ選択");
  dx.Colour("", m_record.m_selectColour);
  dx.Row("○ｵﾘｼﾞﾅﾙ形状");
  dx.Colour("", m_record.m_undeformedColour);
}

void CSettingCommon::OnOK() {
  m_record.m_paintFill = m_paintFill;
  m_record.m_showEdge = m_showEdge;
  m_record.m_lineSize = m_lineSize;
  m_record.m_nodeSize = m_nodeSize;
  m_record.m_bcOffset = m_bcOffset;
  m_record.m_showBCText = m_showBCText;
  m_record.Save(AppProfile());
}

void RunSettingsCommand() {
  if (!g_pAnalysis) return;
  CSettingSheet sheet;
  sheet.m_common.m_record = g_pAnalysis->GetDisplaySettings();
  // The constructor filled the controls from the settings file; they must be refilled now that the
  // record comes from the analysis.
  sheet.m_common.OnInitDialog();
  sheet.m_solver.OnInitDialog(GetSolverSettings());
  if (!UserInterface().RunDialog(sheet)) return;
  sheet.m_common.OnOK();
  // Starting from the current settings lets a refused tolerance keep its old value.
  CSolverSettings solver = GetSolverSettings();
  sheet.m_solver.OnOK(solver);
  SetSolverSettings(solver);
  WriteSolverSettings(AppProfile(), solver);
  g_pAnalysis->SetDisplaySettings(sheet.m_common.m_record);
  UserInterface().UpdateAllViews();
}
