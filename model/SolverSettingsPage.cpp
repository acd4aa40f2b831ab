/*
 * Moves the solver kind and the AMG tolerance between the settings file, CSolverSettings and the
 * settings page. File and page both hold the kind as an index into kKinds, and a kind or tolerance
 * out of range leaves the one in CSolverSettings unchanged.
 */
#include "SolverSettingsPage.h"

#include <cmath>
#include <cstdlib>

#include "DataExchange.h"
#include "Format.h"
#include "Messages.h"
#include "Profile.h"
#include "UserInterface.h"

namespace {

constexpr const char* kSection = "Solver";
// The kinds in the order of the file's numbers and of the choice.
constexpr SolverKind kKinds[] = {SolverKind::Automatic, SolverKind::Sparse, SolverKind::Amg};

int KindIndex(SolverKind kind) {
  for (int i = 0; i < 3; ++i)
    if (kKinds[i] == kind) return i;
  return 0;
}

}  // namespace

// NaN fails both comparisons and is refused too.
bool UsableTolerance(double t) { return t > 0 && t < 1; }

CSolverSettings ReadSolverSettings(const CProfile& profile) {
  CSolverSettings s;
  const int kind = profile.GetInt(kSection, "Kind", 0);
  if (kind >= 0 && kind < 3) s.kind = kKinds[kind];
  const std::string text = profile.GetString(kSection, "AmgTolerance", "");
  char* end = nullptr;
  const double tolerance = std::strtod(text.c_str(), &end);
  // Text after the number, as in "1e-8x", leaves *end non-zero, and the default stays.
  if (!text.empty() && *end == '\0' && UsableTolerance(tolerance)) s.tolerance = tolerance;
  return s;
}

void WriteSolverSettings(CProfile& profile, const CSolverSettings& settings) {
  profile.WriteInt(kSection, "Kind", KindIndex(settings.kind));
  // Seventeen significant digits let strtod bring back exactly the same double.
  profile.WriteString(kSection, "AmgTolerance", Format("%.17g", settings.tolerance));
}

const std::vector<std::string>& CSettingSolver::KindNames() {
  // Must keep the order of kKinds, because the combo's position is used as an index into it.
  static const std::vector<std::string> names = {"自動", "直接法", "AMG法(反復解法)"};
  return names;
}

void CSettingSolver::OnInitDialog(const CSolverSettings& settings) {
  m_kind = KindIndex(settings.kind);
  m_tolerance = settings.tolerance;
}

void CSettingSolver::Exchange(CDataExchange& dx) {
  dx.Row("");
  dx.Caption("計算設定");
  dx.Row("○計算");
  dx.Combo("ｿﾙﾊﾞｰ", KindNames(), m_kind);
  dx.Double("AMG許容残差", m_tolerance);
}

void CSettingSolver::OnOK(CSolverSettings& settings) const {
  if (m_kind >= 0 && m_kind < 3) settings.kind = kKinds[m_kind];
  // A refused tolerance does not undo the kind taken above.
  if (UsableTolerance(m_tolerance))
    settings.tolerance = m_tolerance;
  else
    ShowMessage(msg::kBadTolerance);
}
