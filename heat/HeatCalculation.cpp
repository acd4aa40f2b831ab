// The heat calculation: prescribed temperatures, the flux, convection and
// generation loads, the conduction and convection matrices, elimination and
// solve.
#include <chrono>
#include <ctime>

#include "AnalysisHeat.h"
#include "HeatMessages.h"
#include "Messages.h"
#include "UserInterface.h"

namespace {

double Since(std::chrono::steady_clock::time_point& t) {
  auto now = std::chrono::steady_clock::now();
  double s = std::chrono::duration<double>(now - t).count();
  t = now;
  return s;
}

}  // namespace

CMatrix CAnalysisHeat::BuildPrescribed(std::vector<int>& flags) {
  CMatrix u(NodeCount());
  ForEachConditionEdge(0, [&](const CBoundaryCondition& bc, const CElement& e, const CLineEdge& edge, double) {
    for (int corner : {edge.first(), edge.second()}) {
      const int node = e.m_nodeNumbers[corner] - 1;
      u.At(node) = bc.m_values.At(0);
      flags[node] = bc.m_flag1;
    }
  });
  return u;
}

// The flux load is the shared line load of kind 1: q L / 2 at both ends of
// every edge.
CMatrix CAnalysisHeat::BuildHeatFluxVector() { return BuildLoadVector(); }

CMatrix CAnalysisHeat::BuildConvectionVector() {
  CMatrix fc(NodeCount());
  ForEachConditionEdge(2, [&](const CBoundaryCondition& bc, const CElement& e, const CLineEdge& edge, double L) {
    const int a = edge.first(), b = edge.second();
    const double tc = bc.m_values.At(0), alpha = bc.m_values.At(1);
    fc.At(e.m_nodeNumbers[a] - 1) += alpha * tc * L * 0.5;
    fc.At(e.m_nodeNumbers[b] - 1) += alpha * tc * L * 0.5;
  });
  return fc;
}

CMatrix CAnalysisHeat::BuildHeatGenerationVector() {
  CMatrix fg(NodeCount());
  for (int i = 0; i < ElementCount(); ++i) {
    const CElementHeat& e = HeatElement(i);
    const double share = e.Area() * e.GetHeatGeneration() * 0.3333333333333333;
    for (int c = 0; c < 3; ++c) fg.At(e.m_nodeNumbers[c] - 1) += share;
  }
  return fg;
}

std::unique_ptr<CSystemMatrix> CAnalysisHeat::BuildConductionMatrix() { return AssembleMatrix(); }

std::unique_ptr<CSystemMatrix> CAnalysisHeat::BuildConvectionMatrix(const CSystemMatrix& like) {
  auto H = like.NewLike();
  CMatrix h(3, 3);
  ForEachConditionEdge(2, [&](const CBoundaryCondition& bc, const CElement& e, const CLineEdge& edge, double L) {
    const int a = edge.first(), b = edge.second();
    const double alpha = bc.m_values.At(1);
    h.Zero();
    h.At(a, a) = h.At(b, b) = L * 0.3333333333333333 * alpha;
    h.At(a, b) = h.At(b, a) = L * 0.16666666666666666 * alpha;
    const int dofs[3] = {e.m_nodeNumbers[0] - 1, e.m_nodeNumbers[1] - 1, e.m_nodeNumbers[2] - 1};
    H->AddElement(dofs, 3, h);
  });
  return H;
}

bool CAnalysisHeat::NoElementConducts() {
  for (int i = 0; i < ElementCount(); ++i)
    if (HeatElement(i).Conductivity() != 0.0) return false;
  return true;
}

bool CAnalysisHeat::AnyConvectingEdge() {
  bool any = false;
  ForEachConditionEdge(2, [&](const CBoundaryCondition& bc, const CElement&, const CLineEdge&, double) {
    any = any || bc.m_values.At(1) != 0.0;
  });
  return any;
}

void CAnalysisHeat::Calculate() {
  if (RefuseIncompleteModel()) return;
  const long start = static_cast<long>(std::time(nullptr));
  m_timings = {};
  auto begin = std::chrono::steady_clock::now();
  auto t = begin;
  if (NoElementConducts()) {
    m_calculated = 0;
    ShowMessage(msg::kNoConductivity);
    return;
  }

  CEdgeIndexScope scope(*this);
  m_timings.index = Since(t);
  std::vector<int> flags(NodeCount(), 0);
  CMatrix u = BuildPrescribed(flags);
  m_timings.prescribed = Since(t);
  bool anyPrescribed = false;
  for (int f : flags) anyPrescribed = anyPrescribed || f != 0;
  // Without a temperature or a convecting line nothing fixes the level of
  // the temperatures.
  if (!anyPrescribed && !AnyConvectingEdge()) {
    m_calculated = 0;
    ShowMessage(msg::kSingularSystem);
    return;
  }
  const CMatrix fq = BuildHeatFluxVector();
  const CMatrix fc = BuildConvectionVector();
  const CMatrix fg = BuildHeatGenerationVector();
  CMatrix F = (fg - fq) + fc;
  m_timings.load = Since(t);
  std::unique_ptr<CSystemMatrix> K = BuildConductionMatrix();
  if (!K) return;
  K->Accumulate(*BuildConvectionMatrix(*K), +1.0);
  m_timings.assemble = Since(t);
  ApplyPrescribed(*K, u, F, flags);
  m_timings.eliminate = Since(t);

  CMatrix T;
  if (!SolveSystem(*K, F, MatrixKind::SymmetricPositiveDefinite, T)) {
    m_calculated = 0;
    ShowMessage(msg::kSingularSystem);
    return;
  }
  K.reset();
  Since(t);
  for (int i = 0; i < NodeCount(); ++i) {
    CMatrix& values = Node(i).m_values;
    values.At(0) = T.At(i);
    values.At(1) = 0.0;
    values.At(2) = 0.0;
  }
  m_calculated = 1;
  m_timings.store = Since(t);
  m_timings.total = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  ReportElapsed(start);
}
