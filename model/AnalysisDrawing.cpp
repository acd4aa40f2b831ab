// The drawing slots that all modes share: the plain model, the result
// contour and its legend.
#include "Analysis.h"
#include "DrawContext.h"
#include "Legend.h"
#include "Messages.h"
#include "UserInterface.h"

void CAnalysis::DrawModel(const CDrawSwitches& switches) {
  const CDisplaySettings& s = m_displaySettings;
  if (switches.elements)
    for (int i = 0; i < ElementCount(); ++i) Element(i).Draw(s);
  if (switches.lines)
    for (const auto& line : m_lines) line.Draw(s);
  if (switches.nodes)
    for (const auto& node : m_nodes) node.Draw(s);
  if (switches.conditions) DrawConditions(s);
}

// Every element gets the same m_resultMax and m_resultMin, the pair the legend also shows, so a
// value reads alike across the model.
void CAnalysis::DrawResult(int kind) {
  const CDisplaySettings settings = m_displaySettings;
  for (int i = 0; i < ElementCount(); ++i) Element(i).DrawContour(m_resultMax, m_resultMin, kind, settings);
}

void CAnalysis::DrawRangeLegend(const std::string& title) {
  // Leaving before PushMatrix keeps the matrix stack balanced when there are no results.
  if (m_calculated == 0) return;
  CDrawContext& dc = DrawContext();
  dc.PushMatrix();
  dc.Scale(0.1, 1, 1);
  CLegend(m_resultMax, m_resultMin).DrawLegend(title);
  dc.PopMatrix();
}

// True means the caller must stop. Only elements may be selected: 3 elements plus 1 node brings
// the message, clears the whole selection (10 is every category) and returns true.
bool CAnalysis::RequireElementSelection() {
  if (CountSelectedElements() > 0 && CountSelectedLines() == 0 && CountSelectedNodes() == 0) return false;
  ShowMessage(msg::kSelectElements);
  SetSelection(10, 0);
  return true;
}

// Same reversed sense as RequireElementSelection; a null message falls back to the general one.
bool CAnalysis::RequireLineSelection(const char* message) {
  if (CountSelectedLines() > 0 && CountSelectedElements() == 0 && CountSelectedNodes() == 0) return false;
  ShowMessage(message ? message : msg::kSelectLines);
  SetSelection(10, 0);
  return true;
}
