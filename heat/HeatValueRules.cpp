// The heat mode's rules for the values its equations use.
#include <cmath>

#include "AnalysisHeat.h"
#include "Format.h"
#include "HeatMessages.h"

std::string CAnalysisHeat::ModeUnusableValue() const {
  const std::string material = FirstRefusedMaterial([](const CMaterialProperty& m) {
    const double k = m.m_constant1;
    // The empty string means accepted. Zero passes, while -1, infinity and NaN are refused.
    return std::isfinite(k) && k >= 0 ? std::string() : Format(msg::kUnusableConductivity, m.m_name.c_str(), m.m_id, k);
  });
  if (!material.empty()) return material;
  return FirstRefusedThickness([](const CThicknessProperty& t) {
    // The thickness field holds the heat generation here, so a negative value is allowed and just
    // a non-finite one is refused.
    return std::isfinite(t.m_thickness)
               ? std::string()
               : Format(msg::kUnusableHeatGeneration, t.m_name.c_str(), t.m_id, t.m_thickness);
  });
}
