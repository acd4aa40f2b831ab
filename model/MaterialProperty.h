#pragma once
#include <string>

class CArchive;

// A material set; each mode gives the four constants its own meaning (flow:
// constant 1 density; structural: 1 density, 2 Young's modulus, 3 Poisson's
// ratio; acoustic: 1 density, 4 sound speed; heat: 1 conductivity).
class CMaterialProperty {
 public:
  virtual ~CMaterialProperty() = default;
  // Stored as id, name, constant 3, constant 2, constant 1, constant 4,
  // description (the third constant first); the colour is not stored.
  virtual void Serialize(CArchive& ar);
  bool operator==(const CMaterialProperty&) const = default;

  int m_id = 0;
  std::string m_name;
  double m_constant1 = 0;
  double m_constant2 = 0;
  double m_constant3 = 0;
  double m_constant4 = 0;
  std::string m_description;
  int m_colour = 0x00FFFF;
};
