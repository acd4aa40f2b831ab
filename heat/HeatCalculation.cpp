// The heat calculation: prescribed temperatures, the flux, convection and
// generation loads, the conduction and convection matrices, elimination and
// solve.
#include <ctime>

#include "AnalysisHeat.h"
#include "HeatMessages.h"
#include "Messages.h"
#include "StepTimer.h"
#include "UserInterface.h"

CMatrix CAnalysisHeat::BuildPrescribed(std::vector<int>& flags) {
  CMatrix u(NodeCount());
  PrescribeOnLines(u, flags);
  return u;
}

// The flux load is the shared line load of kind 1: q L / 2 at both ends of
// every edge.
CMatrix CAnalysisHeat::BuildHeatFluxVector() { return BuildLoadVector(); }

// Each end of an edge takes half of Alpha Tc L: Alpha 10, Tc 20 and L 0.5 give 50 per end. A node
// shared by two convection edges sums both shares. Node numbers count from 1, hence the -1.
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

// Spreads Q times the area evenly over the corners: area 2 with Q 30 puts 20 on each.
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

// An edge gives Alpha L / 3 on the diagonal and Alpha L / 6 between its ends: L 0.6 and Alpha 10
// give 2 and 1. Each row sums to 3, the Alpha L / 2 that BuildConvectionVector multiplies by Tc,
// so a body at ambient temperature exchanges no heat.
std::unique_ptr<CSystemMatrix> CAnalysisHeat::BuildConvectionMatrix(const CSystemMatrix& like) {
  auto H = like.NewLike();
  CMatrix h(3, 3);
  ForEachConditionEdge(2, [&](const CBoundaryCondition& bc, const CElement& e, const CLineEdge& edge, double L) {
    const int a = edge.first(), b = edge.second();
    const double alpha = bc.m_values.At(1);
    // h is shared by all edges, and the next one may join other corners, so the old entries must
    // go.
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

// Takes the flags by value: Calculate still needs its own unmarked, or ApplyPrescribed would treat
// convecting nodes as having a given temperature.
std::vector<int> CAnalysisHeat::HeldTemperatures(std::vector<int> flags) {
  ForEachConditionEdge(2, [&](const CBoundaryCondition& bc, const CElement& e, const CLineEdge& edge, double) {
    if (bc.m_values.At(1) == 0.0) return;
    flags[e.m_nodeNumbers[edge.first()] - 1] = 1;
    flags[e.m_nodeNumbers[edge.second()] - 1] = 1;
  });
  return flags;
}

void CAnalysisHeat::Calculate() {
  if (RefuseIncompleteModel()) return;
  const long start = static_cast<long>(std::time(nullptr));
  m_timings = {};
  CStepTimer t;
  if (NoElementConducts()) {
    m_calculated = 0;
    ShowMessage(msg::kNoConductivity);
    return;
  }

  // A named object, so it lives until Calculate returns and spans the builders that walk the
  // condition edges.
  CEdgeIndexScope scope(*this);
  m_timings.index = t.Lap();
  std::vector<int> flags(NodeCount(), 0);
  CMatrix u = BuildPrescribed(flags);
  m_timings.prescribed = t.Lap();
  bool anyPrescribed = false;
  for (int f : flags) anyPrescribed = anyPrescribed || f != 0;
  // Without a temperature or a convecting line nothing fixes the level of
  // the temperatures.
  if (!anyPrescribed && !AnyConvectingEdge()) {
    m_calculated = 0;
    ShowMessage(msg::kSingularSystem);
    return;
  }
  // The test above looks at the model as a whole; this one looks at its parts. Two separate plates
  // with a temperature on just one pass there and stop here.
  if (RefuseFloatingParts(HeldTemperatures(flags), PartHold::Level, msg::kHeatPartNeedsTemperature)) return;
  const CMatrix fq = BuildHeatFluxVector();
  const CMatrix fc = BuildConvectionVector();
  const CMatrix fg = BuildHeatGenerationVector();
  // A positive flux leaves the body, so it is subtracted, while generation and convection add
  // heat.
  CMatrix F = (fg - fq) + fc;
  m_timings.load = t.Lap();
  std::unique_ptr<CSystemMatrix> K = BuildConductionMatrix();
  if (!K) return;
  K->Accumulate(*BuildConvectionMatrix(*K), +1.0);
  m_timings.assemble = t.Lap();
  // Elimination needs the finished K and F; convection added afterwards would upset the equations
  // of the prescribed nodes.
  ApplyPrescribed(*K, u, F, flags);
  m_timings.eliminate = t.Lap();

  SolveAndStore(std::move(K), F, MatrixKind::SymmetricPositiveDefinite, t, start);
}
