// The flow calculation: prescribed potentials, the line-flux load, the
// Laplace matrix, elimination and solve.
#include <ctime>

#include "AnalysisFlow.h"
#include "LineEdgeIndex.h"
#include "Messages.h"
#include "StepTimer.h"
#include "UserInterface.h"

CMatrix CAnalysisFlow::BuildPrescribed(std::vector<int>& flags) {
  const int n = NodeCount();
  CMatrix u(n);
  PrescribeOnLines(u, flags);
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
  CStepTimer t;

  CEdgeIndexScope scope(*this);
  m_timings.index = t.Lap();
  std::vector<int> flags(NodeCount(), 0);
  CMatrix u = BuildPrescribed(flags);
  m_timings.prescribed = t.Lap();
  bool anyPrescribed = false;
  for (int f : flags) anyPrescribed = anyPrescribed || f != 0;
  if (!anyPrescribed) {
    m_calculated = 0;
    ShowMessage(msg::kNoPrescribedValue);
    return;
  }
  CMatrix F = BuildLoadVector();
  m_timings.load = t.Lap();
  std::unique_ptr<CSystemMatrix> K = AssembleMatrix();
  if (!K) return;
  m_timings.assemble = t.Lap();
  ApplyPrescribed(*K, u, F, flags);
  m_timings.eliminate = t.Lap();

  m_vectorScale = 0.0;  // the arrows are scaled afresh at the next drawing
  SolveAndStore(std::move(K), F, MatrixKind::SymmetricPositiveDefinite, t, start);
}
