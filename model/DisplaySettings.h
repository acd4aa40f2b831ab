#pragma once

class CProfile;

// Colours (0x00BBGGRR), sizes and switches of all drawing. Each analysis
// object holds a copy, initialised from the settings file.
class CDisplaySettings {
 public:
  virtual ~CDisplaySettings() = default;

  // Replaces every stored field by the settings file's value; a missing key
  // keeps the current value.
  void Load(const CProfile& profile);
  // Writes every stored field (colours as R, G, B; switches; sizes).
  void Save(CProfile& profile) const;

  int m_showUndeformed = 0;  // not stored
  int m_showBCText = 1;      // BC/ShowBCText
  int m_showVectors = 1;     // not stored
  double m_bcOffset = 0.0;   // not stored
  int m_nodeColour = 0x00FFFF;     // Node/R,G,B
  int m_elementColour = 0x7D7D7D;  // Elm/R,G,B
  int m_lineColour = 0xFFFF00;     // Line/R,G,B
  int m_bcColour = 0x7D7DFF;       // BC/R,G,B
  int m_selectColour = 0x0000FF;   // Sel/R,G,B
  // The undeformed outline over a structural result, apart from the grey
  // edges of the deformed mesh.
  int m_undeformedColour = 0xFFFFFF;  // Undeformed/R,G,B
  int m_showEdge = 1;   // Elm/ShowEdge
  int m_paintFill = 1;  // Elm/PaintFill
  int m_nodeSize = 5;   // Node/Size
  int m_lineSize = 3;   // Line/Size
};

inline int ColourRed(int c) { return c & 0xFF; }
inline int ColourGreen(int c) { return (c >> 8) & 0xFF; }
inline int ColourBlue(int c) { return (c >> 16) & 0xFF; }
inline int MakeColour(int r, int g, int b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }
