// How the acoustic mode draws its conditions and its legend.
#include "AnalysisAcoustic.h"

// The text is built anew at each draw, so an edited value shows the next time without a stored
// label to update.
void CBCSoundPressure::Draw(const CDisplaySettings& settings) { DrawOnCarryingLines(settings, Label()); }

void CBCParticleDisplacement::Draw(const CDisplaySettings& settings) { DrawOnCarryingLines(settings, Label()); }

void CBCAdmittance::Draw(const CDisplaySettings& settings) { DrawOnCarryingLines(settings, Label()); }

void CAnalysisAcoustic::DrawConditions(const CDisplaySettings& settings) {
  for (auto& bc : m_displacementBCs) bc.Draw(settings);
  for (auto& bc : m_pressureBCs) bc.Draw(settings);
  for (auto& bc : m_admittanceBCs) bc.Draw(settings);
}

void CAnalysisAcoustic::DrawLegendTitle(int kind) {
  // LegendTitle gives an empty title while m_calculated is 0.
  DrawRangeLegend(LegendTitle(kind));
}
