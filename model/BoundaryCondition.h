#pragma once
#include <string>

#include "Entity.h"
#include "Matrix.h"

class CDisplaySettings;
class COutlineLine;

// A named value object that acts on every outline line and node whose BC id
// equals its id. Each mode derives its kinds from it; the kind says how it
// enters the equations (0 a prescribed value of the unknown, 1 a flux or load,
// higher kinds the mode's own).
class CBoundaryCondition : public CEntity {
 public:
  CBoundaryCondition() { SetDefaults(); }
  // After the entity part: name, kind, value count and values, flag count
  // (3 when written) and the flags.
  void Serialize(CArchive& ar) override;
  virtual void SetDefaults();
  // Draws the condition where it acts; nothing in the base class.
  virtual void Draw(const CDisplaySettings& settings) {}

  // Glyphs that every condition kind draws with, in the glyph colour (the
  // selection colour while selected, else the condition colour) and under
  // the condition's id as pick name.
  // A label at the position, when the settings show condition texts.
  void DrawBCText(const CDisplaySettings& settings, const CMatrix& position, const std::string& text) const;
  // A point of 10 pixels at the position.
  void DrawPointMarker(const CDisplaySettings& settings, const CMatrix& position) const;
  // An arrow of length 1 along +x ending at the origin, in the caller's
  // colour and transformation.
  void DrawArrow(bool solid) const;
  // A wire tube along the line, 0.5 % of the model diagonal thick.
  void DrawLineMarker(const COutlineLine& line, const CDisplaySettings& settings) const;
  // The labels of the lines of the current model that carry the condition:
  // one for each run of consecutive lines, at its middle.
  void DrawRunLabels(const CDisplaySettings& settings, const std::string& text) const;
  // The line marker of every outline line of the current model that carries
  // the condition, and its run labels: how a condition that acts on lines
  // shows where it acts.
  void DrawOnCarryingLines(const CDisplaySettings& settings, const std::string& label) const;
  // The colour of the glyphs.
  int GlyphColour(const CDisplaySettings& settings) const;

  int m_kind = -1;
  std::string m_name;
  CMatrix m_values;  // (v0, v1, v2)
  int m_flag1 = 0;
  int m_flag2 = 0;
  int m_flag3 = 0;
};
