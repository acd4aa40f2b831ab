#include "SparseSystem.h"

#include <dlfcn.h>

#include <cholmod.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <mutex>
#include <thread>

#include "AmgSolver.h"
#include "StepTimer.h"
#include "MemoryLimit.h"
#include "ProgressBar.h"
#include "SolveCheck.h"
#include "SolveStats.h"
#include "SolverChoice.h"
#include "SolverPhases.h"
#include "SparseLU.h"
#include "WorkCancel.h"

void ConfigureSolverThreads() {
  static std::once_flag once;
  std::call_once(once, [] {
    using SetThreads = void (*)(int);
    if (auto f = reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "openblas_set_num_threads"))) f(1);
    if (auto f = reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "goto_set_num_threads"))) f(1);
    // CHOLMOD runs some loops on four OpenMP threads whatever the machine has;
    // on two cores their spinning costs more than half again of the wall
    // time. No parallel level at all keeps every region on the calling thread.
    if (auto f = reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "omp_set_max_active_levels"))) f(0);
    // The pool OpenBLAS started at load time keeps its idle threads spinning
    // on sched_yield even with one thread set; stop it (a later call that
    // wanted threads would start it again).
    using Shutdown = int (*)();
    if (auto f = reinterpret_cast<Shutdown>(dlsym(RTLD_DEFAULT, "blas_thread_shutdown_"))) f();
  });
}

CSparseSystem::CSparseSystem(std::shared_ptr<const CSparsePattern> pattern)
    : m_pattern(std::move(pattern)), m_values(m_pattern->NonZeros(), 0.0) {}

int CSparseSystem::Position(int r, int c) const { return m_pattern->Find(r, c); }

void CSparseSystem::Add(int r, int c, double v) {
  int pos = Position(r, c);
  if (pos >= 0) m_values[pos] += v;
}

double CSparseSystem::At(int r, int c) const {
  int pos = Position(r, c);
  return pos >= 0 ? m_values[pos] : 0.0;
}

void CSparseSystem::AddElement(const int* dofs, int count, const CMatrix& e) {
  // Locate each entry once; the order of the additions is that of the base
  // class (row by row), which matters only when an element repeats a node.
  constexpr int kMax = 8;
  if (count > kMax) {
    CSystemMatrix::AddElement(dofs, count, e);
    return;
  }
  int pos[kMax][kMax];
  for (int b = 0; b < count; ++b)
    for (int a = 0; a < count; ++a) pos[a][b] = Position(dofs[a], dofs[b]);
  for (int a = 0; a < count; ++a)
    for (int b = 0; b < count; ++b)
      if (pos[a][b] >= 0) m_values[pos[a][b]] += e.At(a, b);
}

void CSparseSystem::AddElements(int elements, int size, const ElementSource& element) {
  constexpr int kBlock = 1 << 15;  // elements a block: a few MB of matrices and positions
  const int threads = std::min<int>({8, static_cast<int>(std::thread::hardware_concurrency()),
                                     (elements + kBlock - 1) / kBlock});
  if (threads < 2 || size > 8) {
    CSystemMatrix::AddElements(elements, size, element);
    return;
  }
  const int entries = size * size;
  std::vector<double> blockValues(static_cast<size_t>(kBlock) * entries);
  std::vector<int> blockPositions(blockValues.size());
  for (int first = 0; first < elements; first += kBlock) {
    const int count = std::min(kBlock, elements - first);
    auto make = [&](int from, int to) {
      int dofs[8];
      CMatrix e;
      for (int j = from; j < to; ++j) {
        element(first + j, dofs, e);
        const size_t at = static_cast<size_t>(j) * entries;
        for (int a = 0; a < size; ++a)
          for (int b = 0; b < size; ++b) {
            blockPositions[at + a * size + b] = Position(dofs[a], dofs[b]);
            blockValues[at + a * size + b] = e.At(a, b);
          }
      }
    };
    std::vector<std::thread> workers;
    for (int t = 1; t < threads; ++t) workers.emplace_back(make, count * t / threads, count * (t + 1) / threads);
    make(0, count / threads);
    for (auto& w : workers) w.join();
    // Row by row within each element, as AddElement adds.
    const size_t n = static_cast<size_t>(count) * entries;
    for (size_t k = 0; k < n; ++k)
      if (blockPositions[k] >= 0) m_values[blockPositions[k]] += blockValues[k];
  }
}

void CSparseSystem::Accumulate(const CSystemMatrix& other, double sign) {
  const auto& o = static_cast<const CSparseSystem&>(other);
  for (size_t k = 0; k < m_values.size(); ++k) m_values[k] = m_values[k] + sign * o.m_values[k];
}

void CSparseSystem::EliminatePrescribed(const CMatrix& u, CMatrix& F, const std::vector<int>& flags) {
  // The same arithmetic as the dense loop: entries outside the pattern are 0
  // and subtracting u(i) * 0 leaves F unchanged.
  const CSparsePattern& p = *m_pattern;
  for (int i = 0; i < p.size; ++i) {
    if (flags[i] == 0) continue;
    const double ui = u.At(i);
    for (int k = p.colStart[i]; k < p.colStart[i + 1]; ++k) {
      int j = p.rowIndex[k];
      F.At(j) = F.At(j) - ui * m_values[k];
    }
    for (int k = p.colStart[i]; k < p.colStart[i + 1]; ++k) {
      int j = p.rowIndex[k];
      m_values[k] = 0.0;                       // K(j, i)
      int mirror = p.Find(i, j);               // K(i, j); the pattern is symmetric
      if (mirror >= 0) m_values[mirror] = 0.0;
    }
    m_values[p.Find(i, i)] = 1.0;
    F.At(i) = ui;
  }
}

std::unique_ptr<CSystemMatrix> CSparseSystem::NewLike() const {
  return std::make_unique<CSparseSystem>(m_pattern);
}

namespace {

// Scales K in place to D K D with D = diag(1/sqrt(K(i,i))): a unit diagonal,
// so that the factor's condition estimate does not depend on the units of
// the model (prescribed rows hold 1, stiffness rows may hold 1e11). False,
// with the values untouched, when a diagonal entry is not positive.
bool ScaleToUnitDiagonal(const CSparsePattern& p, std::vector<double>& values, std::vector<double>& scale) {
  const int n = p.size;
  scale.resize(n);
  for (int c = 0; c < n; ++c) {
    const double diag = values[p.Find(c, c)];
    if (!(diag > 0) || !std::isfinite(diag)) return false;
    scale[c] = 1.0 / std::sqrt(diag);
  }
  for (int c = 0; c < n; ++c)
    for (int k = p.colStart[c]; k < p.colStart[c + 1]; ++k) values[k] *= scale[p.rowIndex[k]] * scale[c];
  return true;
}

}  // namespace

namespace {

// CHOLMOD's supernodal Cholesky with AMD ordering, in its two steps: the
// symbolic analysis tells the size of the factor before any of it is made.
// Reads the upper triangle of the borrowed matrix. The phases move the bar
// and are where the work stops when the user cancels it.
class CCholesky {
 public:
  CCholesky(const CSparsePattern& p, const std::vector<double>& values, CProgressBar& bar)
      : m_phases(bar, CSolverPhases::Method::Cholesky) {
    cholmod_start(&m_common);
    m_common.print = 0;
    m_common.nmethods = 1;
    m_common.method[0].ordering = CHOLMOD_AMD;
    m_common.postorder = 1;
    m_common.supernodal = CHOLMOD_SUPERNODAL;
    m_A.nrow = m_A.ncol = p.size;
    m_A.nzmax = values.size();
    m_A.p = const_cast<int*>(p.colStart.data());
    m_A.i = const_cast<int*>(p.rowIndex.data());
    m_A.x = const_cast<double*>(values.data());
    m_A.stype = 1;
    m_A.itype = CHOLMOD_INT;
    m_A.xtype = CHOLMOD_REAL;
    m_A.dtype = CHOLMOD_DOUBLE;
    m_A.sorted = 1;
    m_A.packed = 1;
  }
  ~CCholesky() {
    if (m_L) cholmod_free_factor(&m_L, &m_common);
    cholmod_finish(&m_common);
  }
  CCholesky(const CCholesky&) = delete;
  CCholesky& operator=(const CCholesky&) = delete;

  bool Analyse(CSolveStats& stats) {
    m_phases.Analysing(m_A.nzmax);
    const auto t = std::chrono::steady_clock::now();
    m_L = cholmod_analyze(&m_A, &m_common);
    m_analyseSeconds = SecondsSince(t);
    stats.analyse += m_analyseSeconds;
    return m_L != nullptr;
  }

  // Bytes of the numeric factor and of the largest update matrix the
  // supernodal factorisation works in, as the analysis plans them.
  double FactorBytes() const {
    if (!m_L) return 0;
    return 8.0 * (static_cast<double>(m_L->xsize) + static_cast<double>(m_L->maxcsize)) +
           4.0 * static_cast<double>(m_L->ssize);
  }

  // False for a singular matrix, one that is not positive definite
  // (notPositiveDefinite then) or a cancelled solve; records the condition
  // estimate.
  bool FactoriseAndSolve(const CMatrix& F, CMatrix& x, bool& notPositiveDefinite, CSolveStats& stats) {
    notPositiveDefinite = false;
    if (!m_phases.Factorising(m_analyseSeconds)) return false;
    auto t = std::chrono::steady_clock::now();
    cholmod_factorize(&m_A, m_L, &m_common);
    stats.factorise += SecondsSince(t);
    if (m_common.status == CHOLMOD_NOT_POSDEF) {
      notPositiveDefinite = true;
      return false;
    }
    if (m_common.status < 0) stats.libraryError = LibraryStatusText("CHOLMOD", m_common.status, CHOLMOD_OUT_OF_MEMORY);
    if (m_common.status != CHOLMOD_OK) return false;
    stats.rcond = cholmod_rcond(m_L, &m_common);
    if (!(stats.rcond > kSingularPivotRatio) || !m_phases.Solving(m_analyseSeconds)) return false;
    t = std::chrono::steady_clock::now();
    const int n = static_cast<int>(m_A.nrow);
    bool ok = false;
    cholmod_dense* b = cholmod_allocate_dense(n, 1, n, CHOLMOD_REAL, &m_common);
    auto* bx = static_cast<double*>(b->x);
    for (int i = 0; i < n; ++i) bx[i] = F.At(i);
    if (cholmod_dense* y = cholmod_solve(CHOLMOD_A, m_L, b, &m_common)) {
      x.Resize(n);
      auto* yx = static_cast<double*>(y->x);
      for (int i = 0; i < n; ++i) x.At(i) = yx[i];
      ok = true;
      cholmod_free_dense(&y, &m_common);
    } else {
      stats.libraryError = LibraryStatusText("CHOLMOD", m_common.status, CHOLMOD_OUT_OF_MEMORY);
    }
    cholmod_free_dense(&b, &m_common);
    stats.solve += SecondsSince(t);
    return ok;
  }

 private:
  CSolverPhases m_phases;
  cholmod_common m_common;
  cholmod_sparse m_A{};
  cholmod_factor* m_L = nullptr;
  double m_analyseSeconds = 0;
};

}  // namespace

CSolveResult CSparseSystem::Solve(const CMatrix& F, MatrixKind kind) {
  ConfigureSolverThreads();
  MutableSolveStats() = {};
  CSolveStats& stats = MutableSolveStats();
  const CSolverSettings settings = GetSolverSettings();
  CProgressBar bar;
  bar.Create(1);
  bar.SetPos(0);
  CSolveResult result;
  if (work_cancel::StopHere()) {
    result.cancelled = true;
    return result;
  }
  // No solver is given a system that is not finite.
  if (const int k = FirstNonFinite(m_values.data(), m_values.size()); k >= 0) {
    result.fault = SolveFault::MatrixNotFinite;
    result.faultRow = m_pattern->rowIndex[k];
    result.faultValue = m_values[k];
    return result;
  }
  if (!CheckLoadFinite(F, result)) return result;
  // Positive definite systems are solved scaled, D K D y = D F, x = D y.
  std::vector<double> scale;
  const bool scaled =
      kind == MatrixKind::SymmetricPositiveDefinite && ScaleToUnitDiagonal(*m_pattern, m_values, scale);
  CMatrix rhs = F;
  if (scaled)
    for (int i = 0; i < rhs.Count(); ++i) rhs.At(i) *= scale[i];

  // Multigrid only for a positive diagonal: anything else is no positive
  // definite system, and the direct solvers take it as before.
  const bool automatic = settings.kind == SolverKind::Automatic;
  bool amg = scaled && (settings.kind == SolverKind::Amg ||
                        (automatic && AmgFasterThanDirect(m_pattern->size, m_pattern->dofsPerNode)));
  if (amg && automatic) stats.choice = SolverChoice::AmgForSize;
  bool notPositiveDefinite = true;
  if (scaled && !amg) {
    CCholesky cholesky(*m_pattern, m_values, bar);
    stats.method = "CHOLMOD";
    const bool analysed = cholesky.Analyse(stats);
    stats.factorBytes = cholesky.FactorBytes();
    if (analysed && automatic) {
      stats.availableBytes = MemoryTheProcessMayUse();
      if (settings.memoryLimit > 0) stats.availableBytes = std::min(stats.availableBytes, settings.memoryLimit);
      amg = !FactorFits(stats.factorBytes, stats.availableBytes);
      if (amg) stats.choice = SolverChoice::AmgForMemory;
    }
    if (analysed && !amg) result.solved = cholesky.FactoriseAndSolve(rhs, result.u, notPositiveDefinite, stats);
  }
  CMatrix amgResidual;  // of the scaled system, AMG's
  if (amg) {
    const AmgOutcome outcome = SolveByAmg(*m_pattern, m_values, rhs, settings.tolerance, settings.maxIterations,
                                          result.u, stats, &bar, &amgResidual, &result.libraryText);
    result.solved = outcome == AmgOutcome::Converged;
    result.notConverged = outcome == AmgOutcome::NotConverged;
    if (result.notConverged) result.fault = SolveFault::NotConverged;
    if (outcome == AmgOutcome::LibraryError) result.fault = SolveFault::LibraryError;
    notPositiveDefinite = outcome == AmgOutcome::Unavailable;  // without MPI the LU still solves it
  }
  if (notPositiveDefinite && !work_cancel::Stopped()) {
    amg = false;
    result.solved = SolveByLU(*m_pattern, m_values, rhs, result.u, &bar);
  }
  result.cancelled = !result.solved && work_cancel::Stopped();
  if (!result.solved) {
    if (result.fault == SolveFault::None && !result.cancelled && !stats.libraryError.empty()) {
      result.fault = SolveFault::LibraryError;
      result.libraryText = stats.libraryError;
    }
    if (result.fault == SolveFault::None && !result.cancelled) result.fault = SolveFault::Singular;
    result.u.Free();
    return result;
  }
  // The residual of the system as assembled: the scaling divided out again.
  const std::vector<double> none;
  const double residual = amg ? RelativeResidualNorm(amgResidual, scaled ? scale : none, F)
                              : RelativeResidual(*m_pattern, m_values, scaled ? scale : none, F, result.u);
  if (scaled)
    for (int i = 0; i < result.u.Count(); ++i) result.u.At(i) *= scale[i];
  CheckSolution(result, residual, amg ? AmgResidualBound(settings.tolerance) : kDirectResidualBound);
  return result;
}

bool SolveByLU(const CSparsePattern& p, const std::vector<double>& values, const CMatrix& F, CMatrix& x,
               CProgressBar* bar) {
  CSolveStats& stats = MutableSolveStats();  // adds to the time of a failed Cholesky
  stats.method = "UMFPACK";
  CSparseLU lu(p);
  const bool analysed = lu.Analyse(bar);
  stats.analyse += lu.AnalyseSeconds();
  if (!analysed) return false;
  CSolveStats phases;
  const bool ok = lu.FactoriseAndSolve(values, F, x, phases, bar);
  stats.factorise += phases.factorise;
  stats.solve += phases.solve;
  stats.rcond = phases.rcond;
  stats.memory = phases.memory;
  stats.libraryError = phases.libraryError;
  return ok;
}
