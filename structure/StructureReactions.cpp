#include "AnalysisStructure.h"

#include "LineEdgeIndex.h"

namespace {
CAnalysis::CReaction Reaction(int node, int condition) {
  CAnalysis::CReaction r;
  r.node = node;
  r.condition = condition;
  return r;
}
}  // namespace

std::vector<CAnalysis::CReaction> CAnalysisStructure::Reactions() {
  std::vector<CReaction> out;
  if (m_calculated != 1) return out;
  const int n = NodeCount();
  std::vector<int> flags;
  BuildPrescribed(flags);
  const CMatrix F = BuildLoadVector();
  // K u element by element, as the assembly adds the element matrices.
  std::vector<long double> ku(2 * static_cast<std::size_t>(n), 0.0L);
  for (int i = 0; i < ElementCount(); ++i) {
    CElement& e = Element(i);
    const CMatrix k = e.ElementMatrix();
    int dofs[6];
    for (int c = 0; c < 3; ++c) {
      dofs[2 * c] = 2 * (e.m_nodeNumbers[c] - 1);
      dofs[2 * c + 1] = dofs[2 * c] + 1;
    }
    for (int r = 0; r < 6; ++r)
      for (int c = 0; c < 6; ++c) ku[dofs[r]] += static_cast<long double>(k.At(r, c)) * Node(dofs[c] / 2).m_values.At(dofs[c] % 2);
  }
  // Which condition holds each node: the lines' (the later line wins, as in
  // the prescribed values), then the node's own.
  std::vector<int> holder(n, 0);
  ForEachConditionEdge(0, [&](const CBoundaryCondition& bc, const CElement& e, const CLineEdge& edge, double) {
    for (int corner : {edge.first(), edge.second()}) holder[e.m_nodeNumbers[corner] - 1] = bc.m_id;
  });
  for (int i = 0; i < n; ++i)
    for (const CBCConstraint& bc : m_constraints)
      if (Node(i).m_bcId == bc.m_id) holder[i] = bc.m_id;
  for (int i = 0; i < n; ++i) {
    if (!flags[2 * i] && !flags[2 * i + 1]) continue;
    CReaction r = Reaction(Node(i).m_id, holder[i]);
    // A direction that is not held carries no reaction: its equation holds.
    if (flags[2 * i]) r.x = static_cast<double>(ku[2 * i] - F.At(2 * i));
    if (flags[2 * i + 1]) r.y = static_cast<double>(ku[2 * i + 1] - F.At(2 * i + 1));
    out.push_back(r);
  }
  return out;
}
