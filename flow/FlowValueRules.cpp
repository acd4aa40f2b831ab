// The flow mode's rules for the values its equations use: the potential
// needs none beyond the shared ones, the dynamic pressure 0.5 rho speed^2
// needs a medium density that is a number and not negative.
#include <cmath>

#include "AnalysisFlow.h"
#include "FlowMessages.h"
#include "Format.h"

std::string CAnalysisFlow::ModeUnusableValue() const {
  return FirstRefusedMaterial([](const CMaterialProperty& m) {
    const double rho = m.m_constant1;
    return std::isfinite(rho) && rho >= 0 ? std::string()
                                           : Format(msg::kUnusableFlowDensity, m.m_name.c_str(), m.m_id, rho);
  });
}
