// The acoustic system at one frequency: prescribed pressures, the vibrating
// boundary's load, the Helmholtz and admittance matrices, elimination and
// solve. Everything that does not change with the frequency is gathered once
// into a CHelmholtzSetup; the per-frequency steps only read the model.
#include <algorithm>

#include "AnalysisAcoustic.h"
#include "ConditionLists.h"
#include "HelmholtzSetup.h"
#include "LineEdgeIndex.h"
#include "ProgressBar.h"
#include "SparseSystem.h"
#include "SolveCheck.h"
#include "StepTimer.h"
#include "WorkCancel.h"

namespace {

// The factor is the rounded 2 pi that PipeEndAdmittance also uses; changing it in one place alone
// would give the pipe ends a slightly different wave number from the rest of the system.
double AngularFrequency(double f) { return f * 6.283184; }

}  // namespace

// The flags must arrive with one zeroed entry per node, as PrepareSetup hands them over; P and the
// flags are then filled together, first from the lines, then from the pressure conditions.
CMatrix CAnalysisAcoustic::BuildPrescribed(std::vector<int>& flags) {
  CMatrix P(NodeCount());
  PrescribeOnLines(P, flags);
  condition_lists::AccumulateOnNodes(*this, m_pressureBCs, P, flags);
  return P;
}

void CAnalysisAcoustic::ApplyPrescribed(CSystemMatrix& A, const CMatrix& P, CMatrix& F, const std::vector<int>& flags) {
  A.EliminatePrescribed(P, F, flags);
}

void CAnalysisAcoustic::CollectConditionEdges(CHelmholtzSetup& setup) {
  auto collect = [this](std::vector<CHelmholtzSetup::CConditionEdge>& into) {
    return [this, &into](const COutlineLine& line, const CBoundaryCondition& bc, const CElement&,
                         const CLineEdge& edge, double length) {
      // The line index comes from pointer subtraction, which needs the reference to point into
      // m_lines itself. The condition is kept as a bare pointer, so a setup must not be used after
      // the lines or conditions change.
      into.push_back({static_cast<int>(&line - m_lines.data()), &bc, edge, length});
    };
  };
  ForEachConditionLineEdge(1, collect(setup.displacementEdges));
  // Admittances by value and by pipe shape, in one line order as a single
  // walk over both kinds gives them.
  auto& admittance = setup.admittanceEdges;
  ForEachConditionLineEdge(2, collect(admittance));
  ForEachConditionLineEdge(3, collect(admittance));
  // AssembleAdmittance casts these conditions without a check, so anything that is not a
  // CBCAdmittance has to go here.
  std::erase_if(admittance, [](const auto& e) { return !dynamic_cast<const CBCAdmittance*>(e.condition); });
  std::stable_sort(admittance.begin(), admittance.end(), [](const auto& a, const auto& b) { return a.line < b.line; });
}

bool CAnalysisAcoustic::PrepareSetup(CHelmholtzSetup& setup, CCalculationTimings* timings) {
  CStepTimer t;
  CollectConditionEdges(setup);
  // Added rather than assigned, because Calculate has already stored the time of its edge index
  // here.
  if (timings) timings->index += t.Lap();
  setup.flags.assign(NodeCount(), 0);
  setup.prescribed = BuildPrescribed(setup.flags);
  if (timings) timings->prescribed = t.Lap();
  setup.prototype = NewSystemMatrix();
  if (!setup.prototype) return false;
  if (timings) timings->assemble = t.Lap();
  // From here on a non-null lu means that the prototype is a CSparseSystem; BytesPerSolve and
  // SolveFrequency rely on this for their unchecked casts.
  if (auto* sparse = dynamic_cast<CSparseSystem*>(setup.prototype.get())) {
    ConfigureSolverThreads();
    // The pattern is the same at each frequency, so it is analysed once and only the values are
    // factorised anew.
    setup.lu = std::make_unique<CSparseLU>(sparse->Pattern());
    setup.lu->Analyse();  // a refused analysis makes every solve fail as singular
    if (timings) timings->analyse = setup.lu->AnalyseSeconds();
  }
  return true;
}

// The sweep passes 0 before the first solve and the measured solver memory afterwards. Counting in
// double keeps n * n from overflowing int, which 50000 nodes would do. A dense system of 1000
// nodes comes to 16 MB plus 64 kB of vectors.
double CAnalysisAcoustic::BytesPerSolve(const CHelmholtzSetup& setup, double factorisationBytes) const {
  const double n = NodeCount();
  const double vectors = 8.0 * n * sizeof(double);  // load, pressures, solution and the solvers' copies
  if (!setup.lu) return 2.0 * n * n * sizeof(double) + vectors;  // the dense A and B
  const double entries = static_cast<const CSparseSystem&>(*setup.prototype).Pattern().NonZeros();
  return factorisationBytes + 2.0 * entries * sizeof(double) + vectors;  // A and B besides the factor
}

std::unique_ptr<CSystemMatrix> CAnalysisAcoustic::AssembleAdmittance(const CHelmholtzSetup& setup, double f) const {
  auto B = setup.prototype->NewLike();
  const double omega = AngularFrequency(f);
  // No line has index -1, so the first edge computes y.
  int line = -1;
  double y = 0;
  CMatrix E(3, 3);
  for (const auto& on : setup.admittanceEdges) {
    if (on.line != line) {  // once per line
      line = on.line;
      y = static_cast<const CBCAdmittance*>(on.condition)->AdmittanceAt(f);
    }
    const CElementAcoustic& e = AcousticElement(on.edge.element);
    const int a = on.edge.first(), b = on.edge.second();
    E.Zero();
    E.At(a, a) = E.At(b, b) = 2;
    E.At(a, b) = E.At(b, a) = 1;
    // This gives the edge matrix length * y / 6 * [2 1; 1 2]: for length 0.6 and y = 1 it has 0.2
    // on the diagonal and 0.1 beside it. The row and column of the corner off the edge stay zero.
    E = E * (on.length * y * 0.16666666666666666);
    E = E * (omega / e.SoundSpeed());
    // Node numbers count from 1, matrix rows from 0.
    const int dofs[3] = {e.m_nodeNumbers[0] - 1, e.m_nodeNumbers[1] - 1, e.m_nodeNumbers[2] - 1};
    B->AddElement(dofs, 3, E);
  }
  return B;
}

// The result still holds the equations of nodes with prescribed pressure; ApplyPrescribed has to
// follow before a solve.
std::unique_ptr<CSystemMatrix> CAnalysisAcoustic::AssembleSystem(const CHelmholtzSetup& setup, double f) const {
  auto A = setup.prototype->NewLike();
  for (int i = 0; i < ElementCount(); ++i) {
    const CElementAcoustic& e = AcousticElement(i);
    const int dofs[3] = {e.m_nodeNumbers[0] - 1, e.m_nodeNumbers[1] - 1, e.m_nodeNumbers[2] - 1};
    A->AddElement(dofs, 3, e.HelmholtzMatrix(f));
  }
  A->Accumulate(*AssembleAdmittance(setup, f), -1.0);
  return A;
}

CMatrix CAnalysisAcoustic::DisplacementLoad(const CHelmholtzSetup& setup, double f) const {
  CMatrix F(NodeCount());
  for (const auto& on : setup.displacementEdges) {
    const CElementAcoustic& e = AcousticElement(on.edge.element);
    // Half the edge's load goes to each end: length 0.2, amplitude 0.001 and density 1.2 give
    // 0.00012 per node, before the factor omega squared that is applied once to the finished sum.
    // At 0 Hz the load vanishes.
    const double load = (on.length * on.condition->m_values.At(0)) * e.Density() * 0.5;
    F.At(e.m_nodeNumbers[on.edge.first()] - 1) += load;
    F.At(e.m_nodeNumbers[on.edge.second()] - 1) += load;
  }
  const double omega = AngularFrequency(f);
  for (int i = 0; i < F.Count(); ++i) F.At(i) = F.At(i) * (omega * omega);
  return F;
}

// Load, assembly and elimination run in this order because elimination changes both A and F, and
// the checks below must see the values that are really solved. The matrix and load are local to
// the call while the setup is const, which lets a sweep share one setup among its jobs. The three
// pointers at the end may be null.
bool CAnalysisAcoustic::SolveFrequency(const CHelmholtzSetup& setup, double f, CMatrix& p,
                                       CCalculationTimings* timings, double* solverBytes, CSolveResult* outcome) {
  CStepTimer t;
  CMatrix F = DisplacementLoad(setup, f);
  if (timings) timings->load = t.Lap();
  std::unique_ptr<CSystemMatrix> A = AssembleSystem(setup, f);
  // PrepareSetup has already put the time for the prototype here, so this adds to it.
  if (timings) timings->assemble += t.Lap();
  ApplyPrescribed(*A, setup.prescribed, F, setup.flags);
  if (timings) timings->eliminate = t.Lap();

  CSolveResult result;
  CSolveStats stats;
  if (setup.lu) {
    const CSparseSystem& sparse = static_cast<CSparseSystem&>(*A);
    const std::vector<double>& values = sparse.Values();
    stats.method = "UMFPACK";
    // A NaN or infinity is caught before the factorisation, where its row can still be named; k
    // indexes the stored entries, and rowIndex turns it into the matrix row.
    if (const int k = FirstNonFinite(values.data(), values.size()); k >= 0) {
      result.fault = SolveFault::MatrixNotFinite;
      result.faultRow = sparse.Pattern().rowIndex[k];
      result.faultValue = values[k];
    } else if (CheckLoadFinite(F, result)) {
      CProgressBar bar;
      bar.Create(1);
      bar.SetPos(0);
      result.solved = setup.lu->FactoriseAndSolve(values, F, result.u, stats, &bar);
      if (result.solved)
        CheckSolution(result, RelativeResidual(sparse.Pattern(), values, {}, F, result.u), kDirectResidualBound);
      else if (!work_cancel::Stopped())
        result.fault = stats.libraryError.empty() ? SolveFault::Singular : SolveFault::LibraryError;
      // A solve ended by the user's cancel stays unsolved with no fault set, so callers test
      // work_cancel::Stopped() before reporting one.
      result.libraryText = stats.libraryError;
    }
  } else {
    result = A->Solve(F, MatrixKind::SymmetricIndefinite);
    // Fetched straight after the solve, since these are the figures of the latest one.
    stats = LastSolveStats();
  }
  const bool solved = result.solved;
  // The pressures move to p first, so an outcome handed back carries the fault and its details but
  // no longer the solution. This happens after a failed solve too, so p counts only when true is
  // returned.
  p = std::move(result.u);
  if (outcome) *outcome = std::move(result);
  if (solverBytes) *solverBytes = stats.memory;
  if (timings) {
    timings->factorise = stats.factorise;
    timings->solve = stats.solve;
    timings->method = stats.method;
  }
  return solved;
}

// ---- The steps one by one ----

std::unique_ptr<CSystemMatrix> CAnalysisAcoustic::BuildAdmittanceMatrix(double f) {
  CHelmholtzSetup setup;
  CollectConditionEdges(setup);
  setup.prototype = NewSystemMatrix();
  return setup.prototype ? AssembleAdmittance(setup, f) : nullptr;
}

// Neither flags nor a factorisation is prepared here, as assembly reads only the prototype and the
// admittance edges; null means that no system matrix could be made.
std::unique_ptr<CSystemMatrix> CAnalysisAcoustic::BuildSystemMatrix(double f) {
  CHelmholtzSetup setup;
  CollectConditionEdges(setup);
  setup.prototype = NewSystemMatrix();
  return setup.prototype ? AssembleSystem(setup, f) : nullptr;
}

// The load needs only the displacement edges, so no matrix is created.
CMatrix CAnalysisAcoustic::BuildDisplacementLoad(double f) {
  CHelmholtzSetup setup;
  CollectConditionEdges(setup);
  return DisplacementLoad(setup, f);
}

// The nodes receive pressures only after a successful solve; m_calculated is left to the caller.
bool CAnalysisAcoustic::SolveAtFrequency(double f) {
  CHelmholtzSetup setup;
  CMatrix p;
  if (!PrepareSetup(setup, nullptr) || !SolveFrequency(setup, f, p, nullptr)) return false;
  StoreNodeResults(p);
  return true;
}
