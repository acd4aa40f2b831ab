#pragma once
#include <vector>

#include "Matrix.h"
#include "SparsePattern.h"
#include "SystemMatrix.h"

class CProgressBar;

// UMFPACK's pivoting LU of a matrix on a fixed pattern, split into its two
// phases: the symbolic analysis (the fill-reducing ordering, which depends on
// the pattern alone) made once, and the numeric factorisation and solve made
// for every set of values. Many systems on one pattern, such as the Helmholtz
// systems of a frequency sweep, pay the analysis once.
//
// After Analyse the object is only read: several threads may factorise and
// solve with one analysis at the same time (each solve makes its own numeric
// factor). Singular: UMFPACK reports a singular matrix, its reciprocal
// condition estimate is not above kSingularPivotRatio, or the solution is not
// finite.
class CSparseLU {
 public:
  // The pattern is borrowed and must outlive the object.
  explicit CSparseLU(const CSparsePattern& pattern) : m_pattern(pattern) {}
  ~CSparseLU();
  CSparseLU(const CSparseLU&) = delete;
  CSparseLU& operator=(const CSparseLU&) = delete;

  // The symbolic analysis; false when UMFPACK refuses the pattern. The bar
  // (or, without one, a bar of its own in pane 1 where bars show) moves
  // with the phases of Analyse and FactoriseAndSolve.
  bool Analyse(CProgressBar* bar = nullptr);
  bool IsAnalysed() const { return m_symbolic != nullptr; }
  double AnalyseSeconds() const { return m_analyseSeconds; }

  // Factorises the values (one per pattern entry, both triangles) and solves
  // K x = F; false for a singular matrix (x is then undefined). Records the
  // factorise and solve times, the condition estimate and the peak memory
  // of the factorisation in stats. (UMFPACK's own estimate of that memory,
  // known after the analysis, is a bound many times too large to plan with.)
  // Also false, before factorising or before solving, when the user has
  // cancelled the work (work_cancel::Stopped() tells).
  bool FactoriseAndSolve(const std::vector<double>& values, const CMatrix& F, CMatrix& x, CSolveStats& stats,
                         CProgressBar* bar = nullptr) const;

 private:
  const CSparsePattern& m_pattern;  // borrowed
  void* m_symbolic = nullptr;       // owned UMFPACK symbolic object; null before Analyse
  double m_analyseSeconds = 0;
};
