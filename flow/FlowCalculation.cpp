// The flow calculation: prescribed potentials, the line-flux load, the
// Laplace matrix, elimination and solve.
#include <ctime>

#include "AnalysisFlow.h"
#include "ConditionLists.h"
#include "FlowMessages.h"
#include "LineEdgeIndex.h"
#include "Messages.h"
#include "StepTimer.h"
#include "UserInterface.h"

// Both steps write into the same vector and the same flags, so flags needs one entry per node on
// entry; Calculate passes it filled with zeros.
CMatrix CAnalysisFlow::BuildPrescribed(std::vector<int>& flags) {
  const int n = NodeCount();
  CMatrix u(n);
  PrescribeOnLines(u, flags);
  condition_lists::AccumulateOnNodes(*this, m_potentialBCs, u, flags);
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
  // The flags decide here, not the values: an outlet held at potential 0 leaves u at zero and
  // still fixes the solution.
  bool anyPrescribed = false;
  for (int f : flags) anyPrescribed = anyPrescribed || f != 0;
  if (!anyPrescribed) {
    m_calculated = 0;
    ShowMessage(msg::kNoPrescribedValue);
    return;
  }
  // One prescribed node anywhere passes the test above, but a separate part without its own would
  // keep a free constant in its potential.
  if (RefuseFloatingParts(flags, PartHold::Level, msg::kFlowPartNeedsPotential)) return;
  CMatrix F = BuildLoadVector();
  m_timings.load = t.Lap();
  std::unique_ptr<CSystemMatrix> K = AssembleMatrix();
  if (!K) return;
  m_timings.assemble = t.Lap();
  // Elimination changes matrix and load together, so both must be complete by now.
  ApplyPrescribed(*K, u, F, flags);
  m_timings.eliminate = t.Lap();

  m_vectorScale = 0.0;  // the arrows are scaled afresh at the next drawing
  SolveAndStore(std::move(K), F, MatrixKind::SymmetricPositiveDefinite, t, start);
}
