/*
 * Solves sparse linear systems with UMFPACK in two steps. Analyse works from the pattern alone and
 * keeps the symbolic result in the object; FactoriseAndSolve then combines it with one set of
 * values, and can be repeated for others without a new analysis. The numeric factor lives only
 * within one such call. Without a successful Analyse, FactoriseAndSolve returns false at once.
 */
#include "SparseLU.h"

#include <umfpack.h>

#include <chrono>
#include <cmath>

#include "ProgressBar.h"
#include "SolveCheck.h"
#include "StepTimer.h"
#include "SolverPhases.h"

namespace {

// The same controls for the analysis and every factorisation: the symmetric
// strategy suits the structurally symmetric systems of the element meshes.
void Controls(double control[UMFPACK_CONTROL]) {
  // Fills the whole array, so the settings that differ have to follow it.
  umfpack_di_defaults(control);
  control[UMFPACK_PRL] = 0;
  control[UMFPACK_STRATEGY] = UMFPACK_STRATEGY_SYMMETRIC;
}

}  // namespace

CSparseLU::~CSparseLU() {
  if (m_symbolic) umfpack_di_free_symbolic(&m_symbolic);
}

bool CSparseLU::Analyse(CProgressBar* bar) {
  // A repeated call drops the earlier analysis first, which would otherwise leak when the pointer
  // is overwritten.
  if (m_symbolic) umfpack_di_free_symbolic(&m_symbolic);
  double control[UMFPACK_CONTROL], info[UMFPACK_INFO];
  Controls(control);
  // Declared at function level so that a bar created here stays up during the analysis and goes
  // away on return.
  CProgressBar own;
  if (!bar && own.Create(1)) bar = &own;
  CProgressBar silent;
  CSolverPhases(bar ? *bar : silent, CSolverPhases::Method::LU).Analysing(m_pattern.rowIndex.size());
  const auto t = std::chrono::steady_clock::now();
  // Without values: UMFPACK would use them for statistics only, and leaving
  // them out makes plain that one analysis serves every value set.
  const int status = umfpack_di_symbolic(m_pattern.size, m_pattern.size, m_pattern.colStart.data(),
                                         m_pattern.rowIndex.data(), nullptr, &m_symbolic, control, info);
  // Kept because FactoriseAndSolve passes it to the later phases as their measure of time.
  m_analyseSeconds = SecondsSince(t);
  if (status != UMFPACK_OK) {
    if (m_symbolic) umfpack_di_free_symbolic(&m_symbolic);
    m_symbolic = nullptr;
    return false;
  }
  return true;
}

// The values must be in the order of the pattern's row indices. False can mean a missing analysis,
// a cancelled run, a pivot ratio too small, a library error or a non-finite solution; only library
// errors leave a text in stats.
bool CSparseLU::FactoriseAndSolve(const std::vector<double>& values, const CMatrix& F, CMatrix& x,
                                  CSolveStats& stats, CProgressBar* bar) const {
  if (!m_symbolic) return false;
  const CSparsePattern& p = m_pattern;
  const int n = p.size;
  double control[UMFPACK_CONTROL], info[UMFPACK_INFO];
  Controls(control);
  CProgressBar own, silent;
  if (!bar && own.Create(1)) bar = &own;
  CSolverPhases phases(bar ? *bar : silent, CSolverPhases::Method::LU);
  if (!phases.Factorising(m_analyseSeconds)) return false;

  void* numeric = nullptr;
  bool ok = false;
  auto t = std::chrono::steady_clock::now();
  int status = umfpack_di_numeric(p.colStart.data(), p.rowIndex.data(), values.data(), m_symbolic, &numeric,
                                  control, info);
  stats.factorise = SecondsSince(t);
  stats.rcond = info[UMFPACK_RCOND];
  stats.memory = info[UMFPACK_PEAK_MEMORY] * info[UMFPACK_SIZE_OF_UNIT];
  // UMFPACK's errors are negative and its warnings positive, so a singular matrix, a warning, sets
  // no text here but still fails the UMFPACK_OK test below.
  if (status < 0) stats.libraryError = LibraryStatusText("UMFPACK", status, UMFPACK_ERROR_out_of_memory);
  if (status == UMFPACK_OK && stats.rcond > kSingularPivotRatio && phases.Solving(m_analyseSeconds)) {
    t = std::chrono::steady_clock::now();
    // Copied before x is resized, so the load survives even if F and x are the same object.
    std::vector<double> b(F.Data(), F.Data() + n);
    x.Resize(n);
    status = umfpack_di_solve(UMFPACK_A, p.colStart.data(), p.rowIndex.data(), values.data(), x.Data(), b.data(),
                              numeric, control, info);
    ok = status == UMFPACK_OK;
    if (status < 0) stats.libraryError = LibraryStatusText("UMFPACK", status, UMFPACK_ERROR_out_of_memory);
    for (int i = 0; ok && i < n; ++i) ok = std::isfinite(x.At(i));
    stats.solve = SecondsSince(t);
  }
  // Reached after success, failure and cancelling alike; a singular matrix can also leave a factor
  // to free.
  if (numeric) umfpack_di_free_numeric(&numeric);
  return ok;
}
