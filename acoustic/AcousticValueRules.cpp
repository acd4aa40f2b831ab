// The acoustic mode's rules for the values its equations use.
#include <cmath>
#include <unordered_set>

#include "AcousticMessages.h"
#include "AnalysisAcoustic.h"
#include "Format.h"
#include "Messages.h"

namespace {

// NaN and infinity are refused; 0 is accepted, as it merely removes the omega^2 term from the
// system.
bool UsableFrequency(double f) { return std::isfinite(f) && f >= 0; }

}  // namespace

// Returns the message for the first value refused, or "" when all pass. The order is frequencies,
// then media, then pipes, so one problem is reported at a time.
std::string CAnalysisAcoustic::ModeUnusableValue() const {
  if (!UsableFrequency(m_frequency)) return Format(msg::kUnusableFrequency, "周波数", m_frequency);
  if (m_analysisType == 2 && !UsableFrequency(m_freqLower))
    return Format(msg::kUnusableFrequency, "周波数範囲の下限", m_freqLower);
  const std::string medium = FirstRefusedMaterial([](const CMaterialProperty& m) {
    if (!(std::isfinite(m.m_constant1) && m.m_constant1 >= 0))
      return Format(msg::kUnusableDensity, m.m_name.c_str(), m.m_id, m.m_constant1);
    // 0 is refused here though allowed for the density: the element mass matrix divides by the
    // sound speed twice.
    if (!(std::isfinite(m.m_constant4) && m.m_constant4 > 0))
      return Format(msg::kUnusableSoundSpeed, m.m_name.c_str(), m.m_id, m.m_constant4);
    return std::string();
  });
  if (!medium.empty()) return medium;
  // Only a pipe on a line enters the equations, as only used media do.
  std::unordered_set<int> onLines;
  for (const COutlineLine& l : m_lines) onLines.insert(l.m_bcId);
  for (const CBCAdmittance& bc : m_admittanceBCs) {
    if (bc.m_kind != 3 || !onLines.count(bc.m_id)) continue;
    // Finiteness is tested for both values before their signs, because an infinite diameter would
    // pass the "> 0" test below.
    for (double v : {bc.m_pipeDiameter, bc.m_soundSpeed})
      if (!std::isfinite(v)) return Format(msg::kUnusableConditionValue, bc.m_name.c_str(), bc.m_id, v);
    if (!(bc.m_pipeDiameter > 0))
      return Format(msg::kUnusablePipeDiameter, bc.m_name.c_str(), bc.m_id, bc.m_pipeDiameter);
    if (!(bc.m_soundSpeed > 0))
      return Format(msg::kUnusablePipeSoundSpeed, bc.m_name.c_str(), bc.m_id, bc.m_soundSpeed);
  }
  return "";
}
