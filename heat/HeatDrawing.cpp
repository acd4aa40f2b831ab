// How the heat mode draws its conditions, its heat-generating elements and
// the legend of the temperatures.
#include "AnalysisHeat.h"
#include "DisplaySettings.h"

void CBCTemperature::Draw(const CDisplaySettings& settings) { DrawOnCarryingLines(settings, Label()); }

void CBCHeatFlux::Draw(const CDisplaySettings& settings) { DrawOnCarryingLines(settings, Label()); }

void CBCConvection::Draw(const CDisplaySettings& settings) { DrawOnCarryingLines(settings, Label()); }

void CElementHeat::Draw(const CDisplaySettings& settings) {
  // The heat mode keeps its heat-generating definitions in the thickness sets, so a nonzero
  // m_thicknessId marks a generating element, filled in m_bcColour; id 0 means none and gives the
  // plain element colour.
  DrawFilled(settings, m_thicknessId != 0 ? settings.m_bcColour : settings.m_elementColour);
}

void CAnalysisHeat::DrawConditions(const CDisplaySettings& settings) {
  for (auto& bc : m_convectionBCs) bc.Draw(settings);
  for (auto& bc : m_heatFluxBCs) bc.Draw(settings);
  for (auto& bc : m_temperatureBCs) bc.Draw(settings);
}

// Kind 1 is the temperature; another kind gets dashes for a title.
void CAnalysisHeat::DrawLegendTitle(int kind) { DrawRangeLegend(kind == 1 ? "TEMPERATURE" : "---"); }
