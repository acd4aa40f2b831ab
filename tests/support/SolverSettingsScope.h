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

// Selects a solver for the scope of a test and brings back the one chosen
// before it.
class CSolverScope {
 public:
  explicit CSolverScope(SolverKind kind) : m_previous(GetSolverKind()) { SetSolverKind(kind); }
  ~CSolverScope() { SetSolverKind(m_previous); }
  CSolverScope(const CSolverScope&) = delete;
  CSolverScope& operator=(const CSolverScope&) = delete;

 private:
  SolverKind m_previous;
};
