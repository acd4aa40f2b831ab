/*
 * Copies the sweep results out of the analysis, then rebuilds curve and scales on each redraw; the
 * listing shows the last rebuilt curve, so Load and Redraw come first.
 */
#include "FreqStepResultDlg.h"

#include "AnalysisAcoustic.h"
#include "InfoDlg.h"

void CFreqStepResultDlg::Load(const CAnalysisAcoustic& analysis) {
  m_graph.m_table = analysis.m_freqResults;
  m_graph.m_refPressure = analysis.m_refPressure;
  m_graph.SetObservationPoints(analysis);
  // With both on the first point, a difference taken before another choice is zero throughout.
  m_pointIndex = m_differenceIndex = 0;
}

bool CFreqStepResultDlg::Redraw(int width, int height) {
  m_graph.BuildGraphData(m_pointIndex, m_differenceIndex);
  return m_graph.Scale(width, height);
}

void CFreqStepResultDlg::ShowDataListing() {
  CInfoDlg listing;
  listing.m_readOnly = true;
  listing.m_text = m_graph.DataListing();
  UserInterface().RunDialog(listing);
}
