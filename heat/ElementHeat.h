#pragma once
#include "Element.h"

// The element of the heat mode. Its material set holds the thermal
// conductivity k (constant 1) and its thickness set is a heat-generating
// definition whose value is the generation rate Q per unit area. Without a
// material k = 0, without a definition Q = 0. Like the base element, a
// zero-area element gives non-finite conduction coefficients.
class CElementHeat : public CElement {
 public:
  // k times the Laplace matrix of the base element.
  CMatrix ElementMatrix() override;
  // The plain element; one with a heat-generating definition (a thickness
  // id) is filled in the condition colour instead of the element colour.
  void Draw(const CDisplaySettings& settings) override;

  double Conductivity() const;
  double GetHeatGeneration() const;
};
