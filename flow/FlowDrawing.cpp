// How the flow mode draws its conditions and results.
#include "AnalysisFlow.h"
#include "Format.h"

void CBCVelocityPotential::Draw(const CDisplaySettings& settings) {
  DrawOnCarryingLines(settings, Format("   VP=%g", m_values.At(0)));
}

void CBCVelocity::Draw(const CDisplaySettings& settings) { DrawOnCarryingLines(settings, Format("   V=%g", m_values.At(0))); }

void CAnalysisFlow::DrawConditions(const CDisplaySettings& settings) {
  for (auto& bc : m_potentialBCs) bc.Draw(settings);
  for (auto& bc : m_velocityBCs) bc.Draw(settings);
}

void CAnalysisFlow::DrawLegendTitle(int kind) {
  // Kinds 3 and 4 share a title because both show the speed; 4 adds the arrows.
  DrawRangeLegend(kind == 1 ? "VP" : kind == 2 ? "PRESSURE" : kind == 3 || kind == 4 ? "VELOCITY" : "---");
}

void CAnalysisFlow::DrawResult(int kind) {
  // Zero means not yet computed. Calculate resets it, while a scale entered in the settings is
  // kept until then.
  if (m_vectorScale == 0) m_vectorScale = ComputeVectorScale();
  CAnalysis::DrawResult(kind);
}
