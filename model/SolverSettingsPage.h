#pragma once
#include <string>
#include <vector>

#include "SystemMatrix.h"

class CDataExchange;
class CProfile;

// The solver settings in the settings file, section "Solver": "Kind" (0
// automatic, 1 the direct solver, 2 AMG) and "AmgTolerance" (the relative
// residual at which AMG stops). Missing or unusable values read as the
// defaults.
CSolverSettings ReadSolverSettings(const CProfile& profile);
// An AMG tolerance the solver can take: above 0 and below 1.
bool UsableTolerance(double tolerance);
void WriteSolverSettings(CProfile& profile, const CSolverSettings& settings);

// "計算設定", the settings sheet's part for the solver: a choice of the
// three kinds and the AMG tolerance.
class CSettingSolver {
 public:
  static const std::vector<std::string>& KindNames();

  // Takes the settings into the controls.
  void OnInitDialog(const CSolverSettings& settings);
  void Exchange(CDataExchange& dx);
  // Takes the controls into the settings. A tolerance outside (0, 1) is
  // refused with a message and the settings keep their old tolerance.
  void OnOK(CSolverSettings& settings) const;

  int m_kind = 0;
  double m_tolerance = 1e-10;
};
