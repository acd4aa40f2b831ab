#include "AmgSolver.h"

#include <HYPRE.h>
#include <HYPRE_krylov.h>
#include <HYPRE_parcsr_ls.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>

#include "ProcessGroup.h"
#include "ProgressBar.h"
#include "WorkCancel.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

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
// the columns cols[start[i] - start[0] ...] with their values.
struct CRowBlock {
  int first = 0, count = 0;
  const int* start = nullptr;  // count + 1 entries
  const int* cols = nullptr;
  const double* values = nullptr;
  const double* rhs = nullptr;  // count entries
};

struct CAmgFigures {
  int iterations = 0;
  double residual = 0, setup = 0, solve = 0;
  bool converged = false, cancelled = false;
};

// Seconds per unknown of the set-up and of the iterations, for the bar, as
// measured at 1M nodes (bench/README.md): two unknowns per node cost about
// twice as much to set up and four times as much to iterate.
double SetupSeconds(int rows, int dofsPerNode) { return rows * 1.0e-6 * dofsPerNode; }
double IterationSeconds(int rows, int dofsPerNode) { return rows * 2.6e-6 * dofsPerNode * dofsPerNode; }

// hypre's objects of one solve, destroyed in reverse order.
class CHypreObjects {
 public:
  ~CHypreObjects() {
    if (m_amg) HYPRE_BoomerAMGDestroy(m_amg);
    if (m_pcg) HYPRE_ParCSRPCGDestroy(m_pcg);
    if (m_x) HYPRE_IJVectorDestroy(m_x);
    if (m_b) HYPRE_IJVectorDestroy(m_b);
    if (m_A) HYPRE_IJMatrixDestroy(m_A);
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
// classical interpolation (at most 4 entries per row), which on these 2D
// meshes took the fewest iterations for its cost of the variants measured
// (bench/README.md); the l1 Gauss-Seidel sweeps run forward on the way down
// and backward on the way up, so that the cycle is symmetric as conjugate
// gradients need.
void ConfigurePreconditioner(HYPRE_Solver amg, int dofsPerNode) {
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

// Solves this process's rows together with the other processes; xLocal
// gets the solution of the rows. release() is called once hypre holds the
// rows; iterate() between the set-up and the iterations, which do not run
// when it returns false.
CAmgFigures SolveRows(const CRowBlock& block, const CAmgHeader& h, const std::function<void()>& release,
                      const std::function<bool()>& iterate, std::vector<double>& xLocal) {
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
  auto kept = [&block](int i, int k) {
    const int at = k - block.start[0];
    return block.values[at] != 0.0 || block.cols[at] == block.first + i;
  };
  {
    // Exact sizes of the local (diagonal) and remote (off-diagonal) parts of
    // every row: hypre then writes the rows straight into its own storage.
    std::vector<int> diag(block.count), offd(block.count);
    for (int i = 0; i < block.count; ++i) {
      for (int k = block.start[i]; k < block.start[i + 1]; ++k) {
        if (!kept(i, k)) continue;
        const int c = block.cols[k - block.start[0]];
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
      for (int i = 0; i < m; ++i) {
        counts[i] = 0;
        for (int k = block.start[i0 + i]; k < block.start[i0 + i + 1]; ++k) {
          if (!kept(i0 + i, k)) continue;
          cols.push_back(block.cols[k - block.start[0]]);
          values.push_back(block.values[k - block.start[0]]);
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

  HYPRE_ParCSRPCGCreate(MPI_COMM_WORLD, &o.m_pcg);
  HYPRE_PCGSetMaxIter(o.m_pcg, h.maxIterations);
  HYPRE_PCGSetTol(o.m_pcg, h.tolerance);
  HYPRE_PCGSetAbsoluteTol(o.m_pcg, 0.0);
  HYPRE_PCGSetTwoNorm(o.m_pcg, 1);  // the residual itself, not its preconditioned norm
  HYPRE_PCGSetPrintLevel(o.m_pcg, 0);
  HYPRE_PCGSetLogging(o.m_pcg, 1);
  HYPRE_BoomerAMGCreate(&o.m_amg);
  ConfigurePreconditioner(o.m_amg, h.dofsPerNode);
  HYPRE_PCGSetPrecond(o.m_pcg, reinterpret_cast<HYPRE_PtrToSolverFcn>(HYPRE_BoomerAMGSolve),
                      reinterpret_cast<HYPRE_PtrToSolverFcn>(HYPRE_BoomerAMGSetup), o.m_amg);
  HYPRE_ParCSRPCGSetup(o.m_pcg, A, b, x);
  figures.setup = Seconds(t);
  if (!iterate()) {
    figures.cancelled = true;
    return figures;
  }

  t = std::chrono::steady_clock::now();
  HYPRE_ParCSRPCGSolve(o.m_pcg, A, b, x);
  HYPRE_ClearAllErrors();  // a solve that stopped at the limit sets hypre's error flag
  HYPRE_PCGGetNumIterations(o.m_pcg, &figures.iterations);
  HYPRE_PCGGetFinalRelativeResidualNorm(o.m_pcg, &figures.residual);
  // hypre's own flag stays unset when F = 0, which needs no iteration (x = 0).
  figures.converged = figures.residual <= h.tolerance;
  HYPRE_IJVectorGetValues(o.m_x, block.count, rows.data(), xLocal.data());
  figures.solve = Seconds(t);
  return figures;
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
  std::vector<double> x;
  SolveRows(
      block, h,
      [&] {
        std::vector<int>().swap(cols);
        std::vector<double>().swap(values);
      },
      [] { return true; }, x);
  SendDoubles(0, x.data(), x.size());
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
                      int maxIterations, CMatrix& x, CSolveStats& stats, CProgressBar* bar) {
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
  const std::vector<int> blocks = RowBlocks(h.rows, h.dofsPerNode, processes);
  for (int r = 1; r < processes; ++r) {
    const int first = blocks[r], count = blocks[r + 1] - blocks[r];
    const int64_t from = p.colStart[first], to = p.colStart[first + count];
    SendInts(r, p.colStart.data() + first, count + 1);
    SendInts(r, p.rowIndex.data() + from, to - from);
    SendDoubles(r, values.data() + from, to - from);
    SendDoubles(r, F.Data() + first, count);
  }
  CRowBlock block;
  block.first = 0;
  block.count = blocks[1];
  block.start = p.colStart.data();
  block.cols = p.rowIndex.data();
  block.values = values.data();
  block.rhs = F.Data();
  std::vector<double> mine;
  // Once the others take part, process 0 goes through with them.
  auto iterate = [&] {
    if (processes == 1 && work_cancel::StopHere()) return false;
    shown.SetPhase(kIterationsFrom, 100, IterationSeconds(p.size, p.dofsPerNode));
    return true;
  };
  const CAmgFigures figures = SolveRows(block, h, [&values] { std::vector<double>().swap(values); }, iterate, mine);
  if (figures.cancelled) return AmgOutcome::Cancelled;

  x.Resize(h.rows);
  std::copy(mine.begin(), mine.end(), x.Data());
  for (int r = 1; r < processes; ++r) ReceiveDoubles(r, x.Data() + blocks[r], blocks[r + 1] - blocks[r]);
  stats.factorise += figures.setup;
  stats.solve += figures.solve;
  stats.iterations = figures.iterations;
  stats.residual = figures.residual;
  bool finite = true;
  for (int i = 0; i < x.Count() && finite; ++i) finite = std::isfinite(x.At(i));
  return figures.converged && finite ? AmgOutcome::Converged : AmgOutcome::NotConverged;
}
