// The acoustic system at one frequency: prescribed pressures, the vibrating
// boundary's load, the Helmholtz and admittance matrices, elimination and
// solve. Everything that does not change with the frequency is gathered once
// into a CHelmholtzSetup; the per-frequency steps only read the model.
#include <chrono>

#include "AnalysisAcoustic.h"
#include "HelmholtzSetup.h"
#include "LineEdgeIndex.h"
#include "ProgressBar.h"
#include "SparseSystem.h"

namespace {

double Since(std::chrono::steady_clock::time_point& t) {
  const auto now = std::chrono::steady_clock::now();
  const double s = std::chrono::duration<double>(now - t).count();
  t = now;
  return s;
}

double EdgeLength(const CElement& e, CLineEdge::Side side) {
  return side == CLineEdge::IJ ? e.EdgeLengthIJ() : side == CLineEdge::JK ? e.EdgeLengthJK() : e.EdgeLengthKI();
}

double AngularFrequency(double f) { return f * 6.283184; }

}  // namespace

CMatrix CAnalysisAcoustic::BuildPrescribed(std::vector<int>& flags) {
  const int n = NodeCount();
  CMatrix P(n);
  const auto index = EdgeIndex();
  std::vector<CLineEdge> edges;
  // Lines: assignment, so the line visited last wins at a shared node.
  for (int l = 0; l < LineCount(); ++l) {
    const COutlineLine& line = Line(l);
    if (line.m_bcId == 0) continue;
    const auto* bc = dynamic_cast<const CBCSoundPressure*>(FindBC(line.m_bcId));
    if (!bc || bc->m_kind != 0) continue;
    const double v = bc->m_values.At(0);
    const int g = bc->m_flag1;
    index->EdgesOnLine(l, edges);
    for (const CLineEdge& edge : edges) {
      const CElement& e = Element(edge.element);
      for (int corner : {edge.first(), edge.second()}) {
        const int node = e.m_nodeNumbers[corner] - 1;
        P.At(node) = v;
        flags[node] = g;
      }
    }
  }
  // Nodes: accumulation on top of the lines.
  for (int i = 0; i < n; ++i) {
    const int bcId = Node(i).m_bcId;
    if (bcId == 0) continue;
    for (const auto& bc : m_pressureBCs)
      if (bc.m_id == bcId) {
        P.At(i) += bc.m_values.At(0);
        flags[i] += bc.m_flag1;
      }
  }
  return P;
}

void CAnalysisAcoustic::ApplyPrescribed(CSystemMatrix& A, const CMatrix& P, CMatrix& F, const std::vector<int>& flags) {
  A.EliminatePrescribed(P, F, flags);
}

void CAnalysisAcoustic::CollectBoundaryLines(CHelmholtzSetup& setup) {
  const auto index = EdgeIndex();
  for (int l = 0; l < LineCount(); ++l) {
    const COutlineLine& line = Line(l);
    if (line.m_bcId == 0) continue;
    CBoundaryCondition* bc = FindBC(line.m_bcId);
    if (const auto* admittance = dynamic_cast<const CBCAdmittance*>(bc);
        admittance && (admittance->m_kind == 2 || admittance->m_kind == 3)) {
      auto& entry = setup.admittanceLines.emplace_back();
      entry.condition = admittance;
      index->EdgesOnLine(l, entry.edges);
    } else if (const auto* vibrating = dynamic_cast<const CBCParticleDisplacement*>(bc);
               vibrating && vibrating->m_kind == 1) {
      auto& entry = setup.displacementLines.emplace_back();
      entry.displacement = vibrating->m_values.At(0);
      index->EdgesOnLine(l, entry.edges);
    }
  }
}

bool CAnalysisAcoustic::PrepareSetup(CHelmholtzSetup& setup, CCalculationTimings* timings) {
  auto t = std::chrono::steady_clock::now();
  CollectBoundaryLines(setup);
  if (timings) timings->index += Since(t);
  setup.flags.assign(NodeCount(), 0);
  setup.prescribed = BuildPrescribed(setup.flags);
  if (timings) timings->prescribed = Since(t);
  setup.prototype = NewSystemMatrix();
  if (!setup.prototype) return false;
  if (timings) timings->assemble = Since(t);
  if (auto* sparse = dynamic_cast<CSparseSystem*>(setup.prototype.get())) {
    ConfigureSolverThreads();
    setup.lu = std::make_unique<CSparseLU>(sparse->Pattern());
    setup.lu->Analyse();  // a refused analysis makes every solve fail as singular
    if (timings) timings->analyse = setup.lu->AnalyseSeconds();
  }
  return true;
}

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
  for (const auto& line : setup.admittanceLines) {
    const double y = line.condition->AdmittanceAt(f);
    for (const CLineEdge& edge : line.edges) {
      const CElementAcoustic& e = AcousticElement(edge.element);
      const int a = edge.first(), b = edge.second();
      CMatrix E(3, 3);
      E.At(a, a) = 2;
      E.At(b, b) = 2;
      E.At(a, b) = 1;
      E.At(b, a) = 1;
      E = E * (EdgeLength(e, edge.side) * y * 0.16666666666666666);
      E = E * (omega / e.SoundSpeed());
      const int dofs[3] = {e.m_nodeNumbers[0] - 1, e.m_nodeNumbers[1] - 1, e.m_nodeNumbers[2] - 1};
      B->AddElement(dofs, 3, E);
    }
  }
  return B;
}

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
  for (const auto& line : setup.displacementLines) {
    const double U = line.displacement;
    for (const CLineEdge& edge : line.edges) {
      const CElementAcoustic& e = AcousticElement(edge.element);
      const double load = (EdgeLength(e, edge.side) * U) * e.Density() * 0.5;
      F.At(e.m_nodeNumbers[edge.first()] - 1) += load;
      F.At(e.m_nodeNumbers[edge.second()] - 1) += load;
    }
  }
  const double omega = AngularFrequency(f);
  for (int i = 0; i < F.Count(); ++i) F.At(i) = F.At(i) * (omega * omega);
  return F;
}

bool CAnalysisAcoustic::SolveFrequency(const CHelmholtzSetup& setup, double f, CMatrix& p,
                                       CCalculationTimings* timings, double* solverBytes) {
  auto t = std::chrono::steady_clock::now();
  CMatrix F = DisplacementLoad(setup, f);
  if (timings) timings->load = Since(t);
  std::unique_ptr<CSystemMatrix> A = AssembleSystem(setup, f);
  if (timings) timings->assemble += Since(t);
  ApplyPrescribed(*A, setup.prescribed, F, setup.flags);
  if (timings) timings->eliminate = Since(t);

  bool solved = false;
  CSolveStats stats;
  if (setup.lu) {
    CProgressBar bar;
    bar.Create(1);
    bar.SetPos(0);
    stats.method = "UMFPACK";
    solved = setup.lu->FactoriseAndSolve(static_cast<CSparseSystem&>(*A).Values(), F, p, stats);
  } else {
    CSolveResult result = A->Solve(F, MatrixKind::SymmetricIndefinite);
    stats = LastSolveStats();
    solved = result.solved;
    p = std::move(result.u);
  }
  if (solverBytes) *solverBytes = stats.memory;
  if (timings) {
    timings->factorise = stats.factorise;
    timings->solve = stats.solve;
    timings->method = stats.method;
  }
  return solved;
}

void CAnalysisAcoustic::StoreNodeResults(const CMatrix& p) {
  for (int i = 0; i < NodeCount(); ++i) {
    CMatrix& values = Node(i).m_values;
    values.At(0) = p.At(i);
    values.At(1) = 0.0;
    values.At(2) = 0.0;
  }
}

// ---- The steps one by one ----

std::unique_ptr<CSystemMatrix> CAnalysisAcoustic::BuildAdmittanceMatrix(double f) {
  CHelmholtzSetup setup;
  CollectBoundaryLines(setup);
  setup.prototype = NewSystemMatrix();
  return setup.prototype ? AssembleAdmittance(setup, f) : nullptr;
}

std::unique_ptr<CSystemMatrix> CAnalysisAcoustic::BuildSystemMatrix(double f) {
  CHelmholtzSetup setup;
  CollectBoundaryLines(setup);
  setup.prototype = NewSystemMatrix();
  return setup.prototype ? AssembleSystem(setup, f) : nullptr;
}

CMatrix CAnalysisAcoustic::BuildDisplacementLoad(double f) {
  CHelmholtzSetup setup;
  CollectBoundaryLines(setup);
  return DisplacementLoad(setup, f);
}

bool CAnalysisAcoustic::SolveAtFrequency(double f) {
  CHelmholtzSetup setup;
  CMatrix p;
  if (!PrepareSetup(setup, nullptr) || !SolveFrequency(setup, f, p, nullptr)) return false;
  StoreNodeResults(p);
  return true;
}
