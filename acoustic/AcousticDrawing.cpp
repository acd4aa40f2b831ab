// How the acoustic mode draws its conditions and its legend.
#include "AnalysisAcoustic.h"
#include "Legend.h"

void CBCSoundPressure::Draw(const CDisplaySettings& settings) { DrawOnLines(settings, Label()); }

void CBCParticleDisplacement::Draw(const CDisplaySettings& settings) { DrawOnLines(settings, Label()); }

void CBCAdmittance::Draw(const CDisplaySettings& settings) { DrawOnLines(settings, Label()); }

void CAnalysisAcoustic::DrawConditions(const CDisplaySettings& settings) {
  for (auto& bc : m_displacementBCs) bc.Draw(settings);
  for (auto& bc : m_pressureBCs) bc.Draw(settings);
  for (auto& bc : m_admittanceBCs) bc.Draw(settings);
}

void CAnalysisAcoustic::DrawLegendTitle(int kind) {
  const std::string title = LegendTitle(kind);
  if (title.empty()) return;
  CLegend(m_resultMax, m_resultMin).DrawNarrow(title);
}
