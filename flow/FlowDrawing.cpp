// How the flow mode draws its conditions and results.
#include "AnalysisFlow.h"
#include "DrawContext.h"
#include "Format.h"
#include "Legend.h"

namespace {

// The line marker and the label of a condition on each line that carries it.
void DrawOnLines(const CBoundaryCondition& bc, const CDisplaySettings& settings, const char* labelFormat) {
  if (!g_pAnalysis || g_pAnalysis->OutlinePointCount() < 2) return;
  for (int i = 0; i < g_pAnalysis->LineCount(); ++i) {
    const COutlineLine& line = g_pAnalysis->Line(i);
    if (line.m_bcId != bc.m_id) continue;
    bc.DrawLineMarker(line, settings);
    bc.DrawBCText(settings, line.Midpoint(), Format(labelFormat, bc.m_values.At(0)));
  }
}

}  // namespace

void CBCVelocityPotential::Draw(const CDisplaySettings& settings) { DrawOnLines(*this, settings, "   VP=%g"); }

void CBCVelocity::Draw(const CDisplaySettings& settings) { DrawOnLines(*this, settings, "   V=%g"); }

void CAnalysisFlow::DrawConditions(const CDisplaySettings& settings) {
  for (auto& bc : m_potentialBCs) bc.Draw(settings);
  for (auto& bc : m_velocityBCs) bc.Draw(settings);
}

void CAnalysisFlow::DrawLegendTitle(int kind) {
  if (m_calculated == 0) return;
  const char* title = kind == 1 ? "VP" : kind == 2 ? "PRESSURE" : kind == 3 || kind == 4 ? "VELOCITY" : "---";
  CDrawContext& dc = DrawContext();
  dc.PushMatrix();
  dc.Scale(0.1, 1, 1);
  CLegend(m_resultMax, m_resultMin).DrawLegend(title);
  dc.PopMatrix();
}

void CAnalysisFlow::DrawResult(int kind) {
  if (m_vectorScale == 0) m_vectorScale = ComputeVectorScale();
  CAnalysis::DrawResult(kind);
}
