/*
 * Turns cost ratios relative to the analysis into bar positions and expected durations, and checks
 * for cancellation before the bar enters the second or third phase.
 */
#include "SolverPhases.h"

#include <cmath>

#include "ProgressBar.h"
#include "WorkCancel.h"

CSolverPhases::CSolverPhases(CProgressBar& bar, Method method) : m_bar(bar) {
  const bool cholesky = method == Method::Cholesky;
  m_analysePerEntry = cholesky ? 6e-8 : 1.5e-7;
  m_factoriseRatio = cholesky ? 5.0 : 3.5;
  m_solveRatio = cholesky ? 0.5 : 0.75;
  // Cholesky: whole is 6.5, so the factorisation starts at 15 and the solves at 92; LU: 5.25, 19
  // and 86.
  const double whole = 1 + m_factoriseRatio + m_solveRatio;
  m_factoriseAt = static_cast<int>(std::lround(100 / whole));
  m_solveAt = static_cast<int>(std::lround(100 * (1 + m_factoriseRatio) / whole));
}

void CSolverPhases::Analysing(size_t entries) {
  m_bar.SetPhase(0, m_factoriseAt, static_cast<double>(entries) * m_analysePerEntry);
}

bool CSolverPhases::Factorising(double analyseSeconds) {
  if (work_cancel::StopHere()) return false;
  m_bar.SetPhase(m_factoriseAt, m_solveAt, analyseSeconds * m_factoriseRatio);
  return true;
}

bool CSolverPhases::Solving(double analyseSeconds) {
  if (work_cancel::StopHere()) return false;
  m_bar.SetPhase(m_solveAt, 100, analyseSeconds * m_solveRatio);
  return true;
}
