#pragma once
#include <string>

#include "Entity.h"
#include "Matrix.h"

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

  int m_kind = -1;
  std::string m_name;
  CMatrix m_values;  // (v0, v1, v2)
  int m_flag1 = 0;
  int m_flag2 = 0;
  int m_flag3 = 0;
};
