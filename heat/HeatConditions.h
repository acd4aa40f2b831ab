#pragma once
#include <string>

#include "BoundaryCondition.h"

// The heat conditions act on outline lines only (the BC ids of nodes play no
// part in the heat mode). They add no data to the base; the kind tells how
// they enter the equations.

// A prescribed temperature (kind 0): values (T, 0, 0); flag 1 = 1 marks the
// temperature as prescribed.
class CBCTemperature : public CBoundaryCondition {
 public:
  // "   T=<T>", the text drawn at the middle of each of its lines.
  std::string Label() const;
  // The line marker and the label on every line that carries it.
  void Draw(const CDisplaySettings& settings) override;
};

// A heat flux through the boundary (kind 1): values (q, 0, 0), q > 0 when
// heat leaves the body.
class CBCHeatFlux : public CBoundaryCondition {
 public:
  std::string Label() const;  // "   q=<q>"
  void Draw(const CDisplaySettings& settings) override;
};

// Convection to the surroundings (kind 2): values (Tc, Alpha, 0), the ambient
// temperature and the heat transfer coefficient. Alpha = 0 leaves the line
// insulated.
class CBCConvection : public CBoundaryCondition {
 public:
  std::string Label() const;  // "   Tc=<Tc>,Alpha=<Alpha>"
  void Draw(const CDisplaySettings& settings) override;
};
