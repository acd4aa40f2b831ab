// The flow calculation: prescribed potentials, the line-flux load, the
// Laplace matrix, elimination and solve.
#include <chrono>
#include <ctime>

#include "AnalysisFlow.h"
#include "LineEdgeIndex.h"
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

CMatrix CAnalysisFlow::BuildPrescribed(std::vector<int>& flags) {
  const int n = NodeCount();
  CMatrix u(n);
  // Lines: assignment, so a later line or element overwrites an earlier one.
  ForEachConditionEdge(0, [&](const CBoundaryCondition& bc, const CElement& e, const CLineEdge& edge, double) {
    for (int corner : {edge.first(), edge.second()}) {
      const int node = e.m_nodeNumbers[corner] - 1;
      u.At(node) = bc.m_values.At(0);
      flags[node] = bc.m_flag1;
    }
  });
  // Nodes: accumulation on top of the lines.
  for (int i = 0; i < n; ++i) {
    const int bcId = Node(i).m_bcId;
    if (bcId == 0) continue;
    for (const auto& bc : m_potentialBCs)
      if (bc.m_id == bcId) {
        u.At(i) += bc.m_values.At(0);
        flags[i] += bc.m_flag1;
      }
  }
  return u;
}

void CAnalysisFlow::Calculate() {
  if (RefuseIncompleteModel()) return;
  const long start = static_cast<long>(std::time(nullptr));
  m_timings = {};
  auto begin = std::chrono::steady_clock::now();
  auto t = begin;

  CEdgeIndexScope scope(*this);
  m_timings.index = Since(t);
  std::vector<int> flags(NodeCount(), 0);
  CMatrix u = BuildPrescribed(flags);
  m_timings.prescribed = Since(t);
  bool anyPrescribed = false;
  for (int f : flags) anyPrescribed = anyPrescribed || f != 0;
  if (!anyPrescribed) {
    m_calculated = 0;
    ShowMessage(msg::kNoPrescribedValue);
    return;
  }
  CMatrix F = BuildLoadVector();
  m_timings.load = Since(t);
  std::unique_ptr<CSystemMatrix> K = AssembleMatrix();
  if (!K) return;
  m_timings.assemble = Since(t);
  ApplyPrescribed(*K, u, F, flags);
  m_timings.eliminate = Since(t);

  CMatrix phi;
  if (!SolveSystem(*K, F, MatrixKind::SymmetricPositiveDefinite, phi)) {
    m_calculated = 0;
    ShowMessage(msg::kSingularSystem);
    return;
  }
  K.reset();
  Since(t);
  for (int i = 0; i < NodeCount(); ++i) {
    CMatrix& values = Node(i).m_values;
    values.At(0) = phi.At(i);
    values.At(1) = 0.0;
    values.At(2) = 0.0;
  }
  m_vectorScale = 0.0;
  m_calculated = 1;
  m_timings.store = Since(t);
  m_timings.total = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  ReportElapsed(start);
}
