/*
 * Takes k and Q from the element's material and thickness sets, 0 where none is assigned, and
 * scales the base matrix by k.
 */
#include "ElementHeat.h"

#include "MaterialProperty.h"
#include "ThicknessProperty.h"

CMatrix CElementHeat::ElementMatrix() { return Conductivity() * CElement::ElementMatrix(); }

double CElementHeat::Conductivity() const {
  const CMaterialProperty* material = GetMaterial();
  return material ? material->m_constant1 : 0.0;
}

double CElementHeat::GetHeatGeneration() const {
  const CThicknessProperty* source = GetThickness();
  return source ? source->m_thickness : 0.0;
}
