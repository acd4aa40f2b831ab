#pragma once
#include "SystemMatrix.h"

// Sets the solver settings for one test and restores the defaults at its end.
class CSolverSettingsScope {
 public:
  explicit CSolverSettingsScope(SolverKind kind, int maxIterations = 1000, double memoryLimit = 0) {
    CSolverSettings s;
    s.kind = kind;
    s.maxIterations = maxIterations;
    s.memoryLimit = memoryLimit;
    SetSolverSettings(s);
  }
  ~CSolverSettingsScope() { SetSolverSettings({}); }
  CSolverSettingsScope(const CSolverSettingsScope&) = delete;
  CSolverSettingsScope& operator=(const CSolverSettingsScope&) = delete;
};
