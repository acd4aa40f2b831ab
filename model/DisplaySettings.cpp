/*
 * Moves colours, switches and sizes between a settings object and the profile, one section for
 * each kind of item. Load and Save have to agree on section and key names, or a saved value is not
 * found again.
 */
#include "DisplaySettings.h"

#include "Profile.h"

namespace {

// The current channels are the defaults, so a missing key keeps just its own channel: with
// 0x7D7DFF current and only G = 0 stored, the result is 0x7D00FF. MakeColour keeps the low eight
// bits, so a stored 256 becomes 0.
int LoadColour(const CProfile& p, const char* section, int current) {
  return MakeColour(p.GetInt(section, "R", ColourRed(current)), p.GetInt(section, "G", ColourGreen(current)),
                    p.GetInt(section, "B", ColourBlue(current)));
}

void SaveColour(CProfile& p, const char* section, int colour) {
  p.WriteInt(section, "R", ColourRed(colour));
  p.WriteInt(section, "G", ColourGreen(colour));
  p.WriteInt(section, "B", ColourBlue(colour));
}

}  // namespace

void CDisplaySettings::Load(const CProfile& p) {
  m_nodeColour = LoadColour(p, "Node", m_nodeColour);
  m_elementColour = LoadColour(p, "Elm", m_elementColour);
  m_lineColour = LoadColour(p, "Line", m_lineColour);
  m_bcColour = LoadColour(p, "BC", m_bcColour);
  m_selectColour = LoadColour(p, "Sel", m_selectColour);
  m_undeformedColour = LoadColour(p, "Undeformed", m_undeformedColour);
  m_showBCText = p.GetInt("BC", "ShowBCText", m_showBCText);
  m_showEdge = p.GetInt("Elm", "ShowEdge", m_showEdge);
  m_paintFill = p.GetInt("Elm", "PaintFill", m_paintFill);
  m_nodeSize = p.GetInt("Node", "Size", m_nodeSize);
  m_lineSize = p.GetInt("Line", "Size", m_lineSize);
}

void CDisplaySettings::Save(CProfile& p) const {
  SaveColour(p, "Node", m_nodeColour);
  SaveColour(p, "Elm", m_elementColour);
  SaveColour(p, "Line", m_lineColour);
  SaveColour(p, "BC", m_bcColour);
  SaveColour(p, "Sel", m_selectColour);
  SaveColour(p, "Undeformed", m_undeformedColour);
  p.WriteInt("BC", "ShowBCText", m_showBCText);
  p.WriteInt("Elm", "ShowEdge", m_showEdge);
  p.WriteInt("Elm", "PaintFill", m_paintFill);
  p.WriteInt("Node", "Size", m_nodeSize);
  p.WriteInt("Line", "Size", m_lineSize);
}
