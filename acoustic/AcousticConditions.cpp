/*
 * Turns the stored fields of the acoustic conditions into line labels and into the admittance
 * coefficient that the system assembly asks for at each frequency.
 */
#include "AcousticConditions.h"

#include <climits>
#include <cmath>

#include "Archive.h"
#include "Format.h"

std::string CBCSoundPressure::Label() const { return Format("   P=%g", m_values.At(0)); }

std::string CBCParticleDisplacement::Label() const { return Format("   U=%g", m_values.At(0)); }

void CBCAdmittance::Serialize(CArchive& ar) {
  CBoundaryCondition::Serialize(ar);
  if (ar.IsStoring())
    ar << m_pipeDiameter << m_flange << m_soundSpeed;
  else
    ar >> m_pipeDiameter >> m_flange >> m_soundSpeed;
}

int CBCAdmittance::FlangeIndex() const {
  const double whole = std::trunc(m_flange);
  // NaN fails both comparisons and gives 0; converting a double beyond int's range would be
  // undefined. A field of 1.9 counts as 1.
  if (!(whole >= INT_MIN && whole <= INT_MAX)) return 0;
  return static_cast<int>(whole);
}

double CBCAdmittance::AdmittanceAt(double f) const {
  if (m_kind == 3) return PipeEndAdmittance(f, FlangeIndex(), m_pipeDiameter, m_soundSpeed);
  return m_values.At(0);
}

std::string CBCAdmittance::Label() const {
  if (m_kind == 2) return Format("   G=%g", m_values.At(0));
  if (m_kind == 3) return Format("   %g PIPE", m_pipeDiameter);
  return "";
}

double PipeEndAdmittance(double f, int flange, double d, double c) {
  const double r = d * 0.5;
  const double k = f * 6.283184 / c;
  const double e = flange == 1 ? 0.82 : 0.61;
  // With d = 0.1, a flange, f = 100 and c = 340, k is about 1.848, x about 0.0758 and the result
  // about -13.2.
  const double x = (r * e) * k;
  return -1 / std::tan(x);
}
