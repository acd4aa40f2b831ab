#include "AmgSolver.h"

#include <HYPRE.h>
#include <HYPRE_krylov.h>
#include <HYPRE_parcsr_ls.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>

#include "NodeOrder.h"
#include "OutputCapture.h"
#include "StepTimer.h"
#include "ProcessGroup.h"
#include "ProgressBar.h"
#include "WorkCancel.h"

namespace {

// What every process must know of a solve before it takes part.
struct CAmgHeader {
  int32_t rows = 0, dofsPerNode = 1, maxIterations = 0;
  double tolerance = 0;

  void Broadcast() {
    int32_t ints[3] = {rows, dofsPerNode, maxIterations};
    BroadcastInts(ints, 3);
    BroadcastDoubles(&tolerance, 1);
    rows = ints[0];
    dofsPerNode = ints[1];
    maxIterations = ints[2];
  }
};

// One process's rows: global rows first ... first + count - 1; row i holds
// the columns cols[start[Source(i)] - start[0] ...] with their values. In
// the solver's own order of the nodes (process 0 only, NodeOrder.h) the
// arrays keep the pattern's numbering: Source maps a row to the pattern's
// and Column a pattern's column to the solver's; rhs is in the solver's.
struct CRowBlock {
  int first = 0, count = 0;
  const int* start = nullptr;  // count + 1 entries, or the whole pattern's when reordered
  const int* cols = nullptr;
  const double* values = nullptr;
  const double* rhs = nullptr;  // count entries
  const int* order = nullptr;     // the solver's node k is the pattern's node order[k]
  const int* position = nullptr;  // the pattern's node m is the solver's node position[m]
  int dofsPerNode = 1;

  int Source(int i) const {
    if (!order) return i;
    const int row = first + i, d = dofsPerNode;
    return order[row / d] * d + row % d;
  }
  int Column(int c) const { return position ? position[c / dofsPerNode] * dofsPerNode + c % dofsPerNode : c; }
};

struct CAmgFigures {
  int iterations = 0;
  double residual = 0, setup = 0, solve = 0;
  bool converged = false, cancelled = false;
  int error = 0;  // hypre's error flag, beyond the stop at the iteration limit
};

// hypre's error flag without the bit a solve sets when it stops at its
// iteration limit (which the residual tells anyway); cleared for the next call.
int TakeHypreError() {
  const int flag = HYPRE_GetError();
  HYPRE_ClearAllErrors();
  return flag & ~HYPRE_ERROR_CONV;
}

// Seconds per unknown of the set-up and of the iterations, for the bar, as
// measured at 1M nodes (bench/README.md): two unknowns per node cost about
// twice as much to set up and four times as much to iterate.
double SetupSeconds(int rows, int dofsPerNode) { return rows * 1.0e-6 * dofsPerNode; }
double IterationSeconds(int rows, int dofsPerNode) { return rows * 2.6e-6 * dofsPerNode * dofsPerNode; }

// hypre's objects of one solve, destroyed in reverse order.
class CHypreObjects {
 public:
  ~CHypreObjects() {
    ReleaseSolvers();
    if (m_x) HYPRE_IJVectorDestroy(m_x);
    if (m_b) HYPRE_IJVectorDestroy(m_b);
    if (m_A) HYPRE_IJMatrixDestroy(m_A);
  }
  void ReleaseSolvers() {
    if (m_amg) HYPRE_BoomerAMGDestroy(m_amg);
    if (m_pcg) HYPRE_ParCSRPCGDestroy(m_pcg);
    m_amg = m_pcg = nullptr;
  }
  HYPRE_IJMatrix m_A = nullptr;
  HYPRE_IJVector m_b = nullptr, m_x = nullptr;
  HYPRE_Solver m_pcg = nullptr, m_amg = nullptr;
};

HYPRE_IJVector MakeVector(int first, int last, const std::vector<int>& rows, const double* values) {
  HYPRE_IJVector v;
  HYPRE_IJVectorCreate(MPI_COMM_WORLD, first, last, &v);
  HYPRE_IJVectorSetObjectType(v, HYPRE_PARCSR);
  HYPRE_IJVectorInitialize(v);
  HYPRE_IJVectorSetValues(v, static_cast<int>(rows.size()), rows.data(), values);
  HYPRE_IJVectorAssemble(v);
  return v;
}

// The BoomerAMG V-cycle as preconditioner: Falgout coarsening with
// classical interpolation (at most 4 entries a row). For one unknown per
// node, first with aggressive coarsening on the first level (a coarse grid
// of about a tenth of the nodes instead of a half) and two-stage standard
// interpolation there: on the 2D Laplace systems of flow and heat it took
// a few more iterations than the plain hierarchy but 60 % of its operator
// complexity, so about two thirds of the time (bench/README.md). The l1
// Gauss-Seidel sweeps run forward on the way down and backward on the way
// up, so that the cycle is symmetric as conjugate gradients need.
void ConfigurePreconditioner(HYPRE_Solver amg, int dofsPerNode, bool aggressive) {
  HYPRE_BoomerAMGSetPrintLevel(amg, 0);
  HYPRE_BoomerAMGSetCoarsenType(amg, 6);
  HYPRE_BoomerAMGSetInterpType(amg, 0);
  HYPRE_BoomerAMGSetPMaxElmts(amg, 4);
  HYPRE_BoomerAMGSetRelaxType(amg, 13);
  HYPRE_BoomerAMGSetCycleRelaxType(amg, 14, 2);
  HYPRE_BoomerAMGSetCycleRelaxType(amg, 9, 3);
  HYPRE_BoomerAMGSetNumSweeps(amg, 1);
  HYPRE_BoomerAMGSetTol(amg, 0.0);
  HYPRE_BoomerAMGSetMaxIter(amg, 1);
  if (dofsPerNode == 1) {
    HYPRE_BoomerAMGSetStrongThreshold(amg, 0.25);
    if (aggressive) {
      HYPRE_BoomerAMGSetAggNumLevels(amg, 1);
      HYPRE_BoomerAMGSetAggInterpType(amg, 2);
      HYPRE_BoomerAMGSetAggPMaxElmts(amg, 4);
    }
  } else {
    // The displacements of a node are interleaved (row d k + j is unknown j
    // of node k), hypre's default order of functions. Coarsening by node
    // on the row sums of the nodes' blocks, with the stronger threshold
    // usual for elasticity, took the fewest iterations.
    HYPRE_BoomerAMGSetNumFunctions(amg, dofsPerNode);
    HYPRE_BoomerAMGSetNodal(amg, 4);
    HYPRE_BoomerAMGSetStrongThreshold(amg, 0.5);
  }
}

// Iterations the aggressive hierarchy gets before the plain one takes over.
// It converged within 17 to 27 iterations on the generated squares of 1M
// to 10M nodes and within 26 to 56 on Gmsh meshes of 0.3M to 4.7M nodes;
// on some strongly varying coefficients it converges slowly, by a factor
// of about 0.9 an iteration, where the plain hierarchy does much better.
constexpr int kAggressiveIterations = 100;

// Solves this process's rows together with the other processes; xLocal
// gets the solution of the rows and rLocal their residual. release() is called once hypre holds the
// rows; iterate() between the set-up and the iterations, which do not run
// when it returns false.
CAmgFigures SolveRows(const CRowBlock& block, const CAmgHeader& h, const std::function<void()>& release,
                      const std::function<bool()>& iterate, std::vector<double>& xLocal,
                      std::vector<double>& rLocal) {
  CAmgFigures figures;
  CHypreObjects o;
  const int first = block.first, last = block.first + block.count - 1;
  auto t = std::chrono::steady_clock::now();

  HYPRE_IJMatrixCreate(MPI_COMM_WORLD, first, last, first, last, &o.m_A);
  HYPRE_IJMatrixSetObjectType(o.m_A, HYPRE_PARCSR);
  // The pattern's entries that hold 0 (couplings that cancel, such as
  // across the long edge of right triangles, and the rows and columns of
  // prescribed values) do nothing in a product: hypre gets the others and
  // the diagonal, so that its cycles do not read them.
  auto kept = [&block](int i, int at) { return block.values[at] != 0.0 || block.Column(block.cols[at]) == block.first + i; };
  auto entries = [&block](int i, int& from, int& to) {
    const int source = block.Source(i);
    from = block.start[source] - block.start[0];
    to = block.start[source + 1] - block.start[0];
  };
  {
    // Exact sizes of the local (diagonal) and remote (off-diagonal) parts of
    // every row: hypre then writes the rows straight into its own storage.
    std::vector<int> diag(block.count), offd(block.count);
    for (int i = 0, from, to; i < block.count; ++i) {
      entries(i, from, to);
      for (int at = from; at < to; ++at) {
        if (!kept(i, at)) continue;
        const int c = block.Column(block.cols[at]);
        ++(c >= first && c <= last ? diag[i] : offd[i]);
      }
    }
    HYPRE_IJMatrixSetDiagOffdSizes(o.m_A, diag.data(), offd.data());
  }
  HYPRE_IJMatrixInitialize(o.m_A);
  {
    constexpr int kChunk = 8192;
    std::vector<int> counts(kChunk), rows(kChunk), cols;
    std::vector<double> values;
    for (int i0 = 0; i0 < block.count; i0 += kChunk) {
      const int m = std::min(kChunk, block.count - i0);
      cols.clear();
      values.clear();
      for (int i = 0, from, to; i < m; ++i) {
        counts[i] = 0;
        entries(i0 + i, from, to);
        for (int at = from; at < to; ++at) {
          if (!kept(i0 + i, at)) continue;
          cols.push_back(block.Column(block.cols[at]));
          values.push_back(block.values[at]);
          ++counts[i];
        }
        rows[i] = first + i0 + i;
      }
      HYPRE_IJMatrixSetValues(o.m_A, m, counts.data(), rows.data(), cols.data(), values.data());
    }
  }
  HYPRE_IJMatrixAssemble(o.m_A);

  std::vector<int> rows(block.count);
  for (int i = 0; i < block.count; ++i) rows[i] = first + i;
  o.m_b = MakeVector(first, last, rows, block.rhs);
  xLocal.assign(block.count, 0.0);
  o.m_x = MakeVector(first, last, rows, xLocal.data());
  release();

  HYPRE_ParCSRMatrix A;
  HYPRE_ParVector b, x;
  HYPRE_IJMatrixGetObject(o.m_A, reinterpret_cast<void**>(&A));
  HYPRE_IJVectorGetObject(o.m_b, reinterpret_cast<void**>(&b));
  HYPRE_IJVectorGetObject(o.m_x, reinterpret_cast<void**>(&x));

  // The hierarchy with aggressive coarsening first (one unknown per node);
  // where it has not converged within its share of the iterations, the
  // plain one goes on from the solution reached, with the rest of them.
  const bool aggressiveFirst = h.dofsPerNode == 1;
  for (const bool aggressive : {true, false}) {
    if (aggressive && !aggressiveFirst) continue;
    const int iterations = aggressive ? std::min(h.maxIterations, kAggressiveIterations)
                                      : h.maxIterations - figures.iterations;
    if (iterations <= 0) break;
    const bool first = aggressive || !aggressiveFirst;  // the first set-up also counts hypre's copy of the rows
    const auto setupStart = first ? t : std::chrono::steady_clock::now();
    o.ReleaseSolvers();
    HYPRE_ParCSRPCGCreate(MPI_COMM_WORLD, &o.m_pcg);
    HYPRE_PCGSetMaxIter(o.m_pcg, iterations);
    HYPRE_PCGSetTol(o.m_pcg, h.tolerance);
    HYPRE_PCGSetAbsoluteTol(o.m_pcg, 0.0);
    HYPRE_PCGSetTwoNorm(o.m_pcg, 1);  // the residual itself, not its preconditioned norm
    HYPRE_PCGSetPrintLevel(o.m_pcg, 0);
    HYPRE_PCGSetLogging(o.m_pcg, 1);
    HYPRE_BoomerAMGCreate(&o.m_amg);
    ConfigurePreconditioner(o.m_amg, h.dofsPerNode, aggressive);
    HYPRE_PCGSetPrecond(o.m_pcg, reinterpret_cast<HYPRE_PtrToSolverFcn>(HYPRE_BoomerAMGSolve),
                        reinterpret_cast<HYPRE_PtrToSolverFcn>(HYPRE_BoomerAMGSetup), o.m_amg);
    HYPRE_ParCSRPCGSetup(o.m_pcg, A, b, x);
    figures.setup += SecondsSince(setupStart);
    if ((figures.error = TakeHypreError()) != 0) break;
    if (first && !iterate()) {
      figures.cancelled = true;
      return figures;
    }

    const auto solveStart = std::chrono::steady_clock::now();
    HYPRE_ParCSRPCGSolve(o.m_pcg, A, b, x);
    // Infinities in its norms (a right-hand side whose squares overflow),
    // a breakdown: the iteration gave up, whatever its figures say.
    figures.error = TakeHypreError();
    int done = 0;
    HYPRE_PCGGetNumIterations(o.m_pcg, &done);
    figures.iterations += done;
    HYPRE_PCGGetFinalRelativeResidualNorm(o.m_pcg, &figures.residual);
    // hypre's own flag stays unset when F = 0, which needs no iteration (x = 0).
    figures.converged = figures.residual <= h.tolerance;
    figures.solve += SecondsSince(solveStart);
    // The residual and the error flag are global figures: every process
    // decides alike.
    if (figures.error || figures.converged || !std::isfinite(figures.residual)) break;
  }
  t = std::chrono::steady_clock::now();
  HYPRE_IJVectorGetValues(o.m_x, block.count, rows.data(), xLocal.data());
  // The residual b - A x of the rows, for the program's own check.
  rLocal.assign(block.rhs, block.rhs + block.count);
  if (!figures.error) {
    HYPRE_IJVector r = MakeVector(first, last, rows, block.rhs);
    HYPRE_ParVector rp;
    HYPRE_IJVectorGetObject(r, reinterpret_cast<void**>(&rp));
    HYPRE_ParCSRMatrixMatvec(-1.0, A, x, 1.0, rp);
    HYPRE_IJVectorGetValues(r, block.count, rows.data(), rLocal.data());
    HYPRE_IJVectorDestroy(r);
    figures.error = TakeHypreError();
  }
  figures.solve += SecondsSince(t);
  return figures;
}

// What hypre said of an error: its description of the flag and the lines
// it printed, one line.
std::string HypreErrorText(int flag, const std::string& printed) {
  char description[512] = {};
  HYPRE_DescribeError(flag, description);
  std::string text = std::string("hypre ") + std::to_string(flag) + ": " + description;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  std::string line;
  for (char c : printed + "\n") {
    if (c != '\n') {
      line += c;
      continue;
    }
    const size_t from = line.find_first_not_of(" \t\r"), to = line.find_last_not_of(" \t\r");
    // hypre's frame around the text and its note on itself say nothing here.
    const bool frame = line.find("ERROR detected by Hypre") != std::string::npos ||
                       line.find("Returning error flag") != std::string::npos;
    if (from != std::string::npos && !frame)
      text += " / " + line.substr(from, to - from + 1);
    line.clear();
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) text.pop_back();
  return text;
}

// Process 0: sends process `to` its rows first ... first + count - 1 as
// ServeAmgSolve receives them, in the solver's numbering.
void SendRows(const CRowBlock& whole, int first, int count, int to) {
  if (!whole.order) {
    const int64_t from = whole.start[first], end = whole.start[first + count];
    SendInts(to, whole.start + first, count + 1);
    SendInts(to, whole.cols + from, end - from);
    SendDoubles(to, whole.values + from, end - from);
    SendDoubles(to, whole.rhs + first, count);
    return;
  }
  std::vector<int> start(count + 1, 0), cols;
  std::vector<double> values;
  for (int i = 0; i < count; ++i) {
    const int source = whole.Source(first + i);
    for (int k = whole.start[source]; k < whole.start[source + 1]; ++k) {
      cols.push_back(whole.Column(whole.cols[k]));
      values.push_back(whole.values[k]);
    }
    start[i + 1] = static_cast<int>(cols.size());
  }
  SendInts(to, start.data(), count + 1);
  SendInts(to, cols.data(), cols.size());
  SendDoubles(to, values.data(), values.size());
  SendDoubles(to, whole.rhs + first, count);
}

// The other processes' part of a solve, run when process 0 starts one.
void ServeAmgSolve() {
  CAmgHeader h;
  h.Broadcast();
  const std::vector<int> blocks = RowBlocks(h.rows, h.dofsPerNode, ProcessCount());
  const int rank = ProcessRank();
  CRowBlock block;
  block.first = blocks[rank];
  block.count = blocks[rank + 1] - blocks[rank];
  std::vector<int> start(block.count + 1);
  ReceiveInts(0, start.data(), start.size());
  std::vector<int> cols(start.back() - start.front());
  std::vector<double> values(cols.size()), rhs(block.count);
  ReceiveInts(0, cols.data(), cols.size());
  ReceiveDoubles(0, values.data(), values.size());
  ReceiveDoubles(0, rhs.data(), rhs.size());
  block.start = start.data();
  block.cols = cols.data();
  block.values = values.data();
  block.rhs = rhs.data();
  std::vector<double> x, r;
  COutputCapture quiet;  // process 0 reports what matters
  SolveRows(
      block, h,
      [&] {
        std::vector<int>().swap(cols);
        std::vector<double>().swap(values);
      },
      [] { return true; }, x, r);
  quiet.Finish();
  SendDoubles(0, x.data(), x.size());
  SendDoubles(0, r.data(), r.size());
}

const bool kServed = (RegisterRemoteJob(RemoteJob::AmgSolve, ServeAmgSolve), true);

}  // namespace

std::vector<int> RowBlocks(int rows, int dofsPerNode, int processes) {
  const int64_t nodes = rows / dofsPerNode;
  std::vector<int> starts(processes + 1);
  for (int r = 0; r <= processes; ++r) starts[r] = static_cast<int>(nodes * r / processes) * dofsPerNode;
  return starts;
}

AmgOutcome SolveByAmg(const CSparsePattern& p, std::vector<double>& values, const CMatrix& F, double tolerance,
                      int maxIterations, CMatrix& x, CSolveStats& stats, CProgressBar* bar, CMatrix* residual,
                      std::string* libraryText) {
  (void)kServed;
  stats.method = "AMG";
  if (work_cancel::StopHere()) return AmgOutcome::Cancelled;
  if (!EnsureMpiStarted()) return AmgOutcome::Unavailable;
  CProgressBar silent;
  CProgressBar& shown = bar ? *bar : silent;
  constexpr int kIterationsFrom = 30;
  shown.SetPhase(0, kIterationsFrom, SetupSeconds(p.size, p.dofsPerNode));
  CAmgHeader h;
  h.rows = p.size;
  h.dofsPerNode = p.dofsPerNode;
  h.maxIterations = maxIterations;
  h.tolerance = tolerance;
  const int processes = ProcessCount();
  if (processes > 1) {
    StartRemoteJob(RemoteJob::AmgSolve);
    h.Broadcast();
  }
  // A scattered numbering goes to hypre in a banded order of the nodes.
  std::vector<int> order, position;
  std::vector<double> rhs;
  const auto ordering = std::chrono::steady_clock::now();
  if (NodeOrderIsScattered(p)) {
    order = BandedNodeOrder(p);
    position.resize(order.size());
    for (size_t k = 0; k < order.size(); ++k) position[order[k]] = static_cast<int>(k);
  }
  CRowBlock whole;
  whole.start = p.colStart.data();
  whole.cols = p.rowIndex.data();
  whole.values = values.data();
  whole.rhs = F.Data();
  whole.count = h.rows;
  whole.dofsPerNode = p.dofsPerNode;
  if (!order.empty()) {
    whole.order = order.data();
    whole.position = position.data();
    rhs.resize(h.rows);
    for (int i = 0; i < h.rows; ++i) rhs[i] = F.At(whole.Source(i));
    whole.rhs = rhs.data();
  }
  stats.factorise += SecondsSince(ordering);  // part of the set-up
  const std::vector<int> blocks = RowBlocks(h.rows, h.dofsPerNode, processes);
  for (int r = 1; r < processes; ++r) SendRows(whole, blocks[r], blocks[r + 1] - blocks[r], r);
  CRowBlock block = whole;
  block.count = blocks[1];
  std::vector<double> mine, mineResidual;
  // Once the others take part, process 0 goes through with them.
  auto iterate = [&] {
    if (processes == 1 && work_cancel::StopHere()) return false;
    shown.SetPhase(kIterationsFrom, 100, IterationSeconds(p.size, p.dofsPerNode));
    return true;
  };
  COutputCapture said;
  const CAmgFigures figures =
      SolveRows(block, h, [&values] { std::vector<double>().swap(values); }, iterate, mine, mineResidual);
  const std::string text = said.Finish();
  if (figures.cancelled) return AmgOutcome::Cancelled;

  mine.resize(h.rows);
  mineResidual.resize(h.rows);
  for (int r = 1; r < processes; ++r) {
    ReceiveDoubles(r, mine.data() + blocks[r], blocks[r + 1] - blocks[r]);
    ReceiveDoubles(r, mineResidual.data() + blocks[r], blocks[r + 1] - blocks[r]);
  }
  x.Resize(h.rows);
  for (int i = 0; i < h.rows; ++i) x.At(whole.Source(i)) = mine[i];
  if (residual) {
    residual->Resize(h.rows);
    for (int i = 0; i < h.rows; ++i) residual->At(whole.Source(i)) = mineResidual[i];
  }
  stats.factorise += figures.setup;
  stats.solve += figures.solve;
  stats.iterations = figures.iterations;
  stats.residual = figures.residual;
  if (figures.error) {
    if (libraryText) *libraryText = HypreErrorText(figures.error, text);
    return AmgOutcome::LibraryError;
  }
  bool finite = true;
  for (int i = 0; i < x.Count() && finite; ++i) finite = std::isfinite(x.At(i));
  return figures.converged && finite ? AmgOutcome::Converged : AmgOutcome::NotConverged;
}
