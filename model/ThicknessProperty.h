#pragma once
#include <string>

class CArchive;

// A plate thickness set ("板厚特性"); the heat mode uses it as a heat
// generation definition whose value is the generation rate.
class CThicknessProperty {
 public:
  virtual ~CThicknessProperty() = default;
  // Stored as id, name, thickness; the colour is not stored.
  virtual void Serialize(CArchive& ar);
  bool operator==(const CThicknessProperty&) const = default;

  int m_id = 0;
  double m_thickness = 0;
  std::string m_name;
  int m_colour = 0x00FFFF;
};
