#pragma once
#include <cstddef>

class CProgressBar;

// The progress of one direct solve through its three phases: the symbolic
// analysis, the numeric factorisation and the triangular solves. Each phase
// gets the share of the bar that its time takes (relative to the analysis,
// as measured for these meshes on the development machine: the Cholesky
// factorisation about 5 analyses, its solves half of one; UMFPACK 3.5 and
// 0.75), and the bar moves on during the phase, so that it does not wait at
// the start of the factorisation, the longest phase. Between the phases the
// work may stop when the user has cancelled it (work_cancel).
class CSolverPhases {
 public:
  enum class Method { Cholesky, LU };
  // bar: borrowed; when it shows nothing, only the cancel points remain.
  CSolverPhases(CProgressBar& bar, Method method);

  // Before the analysis of a matrix of this many stored entries.
  void Analysing(size_t entries);
  // After the analysis, which took the seconds; false when the work stops
  // here instead of factorising.
  bool Factorising(double analyseSeconds);
  // After the factorisation; false when the work stops here.
  bool Solving(double analyseSeconds);

 private:
  CProgressBar& m_bar;  // borrowed
  double m_analysePerEntry, m_factoriseRatio, m_solveRatio;
  int m_factoriseAt, m_solveAt;
};
