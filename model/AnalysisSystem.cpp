// The shared steps of a calculation: the global matrix, the line-flux load,
// the elimination of prescribed values and the solve.
#include <ctime>

#include "Analysis.h"
#include "DenseSystem.h"
#include "Format.h"
#include "LineEdgeIndex.h"
#include "Messages.h"
#include "SolveMessages.h"
#include "SparseSystem.h"
#include "UserInterface.h"

namespace {
// Largest dense reference system we allocate: 20000 unknowns take 3.2 GB.
constexpr int kDenseLimit = 20000;
}  // namespace

std::unique_ptr<CSystemMatrix> CAnalysis::NewSystemMatrix() {
  const int d = DofsPerNode();
  const int n = NodeCount() * d;
  if (GetSolverKind() == SolverKind::Dense) {
    // The limit counts unknowns, not nodes: 20000 nodes pass with one unknown each, but only 10000
    // with two.
    if (n > kDenseLimit) {
      ShowMessage(msg::kTooLargeForDense);
      return nullptr;
    }
    return std::make_unique<CDenseSystem>(n);
  }
  // The sparse pattern gets the corner numbers as the elements hold them, counted from 1, whereas
  // AssembleMatrix passes them on counted from 0.
  std::vector<std::array<int, 3>> triples(ElementCount());
  for (int i = 0; i < ElementCount(); ++i)
    for (int c = 0; c < 3; ++c) triples[i][c] = Element(i).m_nodeNumbers[c];
  auto pattern = std::make_shared<CSparsePattern>(CSparsePattern::FromElements(NodeCount(), d, triples));
  return std::make_unique<CSparseSystem>(std::move(pattern));
}

std::unique_ptr<CSystemMatrix> CAnalysis::AssembleMatrix() {
  auto K = NewSystemMatrix();
  // NewSystemMatrix has already shown its message, so null is simply handed on and the caller must
  // test for it before using K.
  if (!K) return K;
  // Each element's matrix depends on that element alone (ElementMatrix may
  // run on several threads at once, for different elements).
  K->AddElements(ElementCount(), 3, [this](int i, int* dofs, CMatrix& k) {
    CElement& e = Element(i);
    k = e.ElementMatrix();
    // One row per corner, counted from 0: node number 7 fills row 6. This numbering fits modes
    // with one unknown per node.
    for (int c = 0; c < 3; ++c) dofs[c] = e.m_nodeNumbers[c] - 1;
  });
  return K;
}

void CAnalysis::ApplyPrescribed(CSystemMatrix& K, const CMatrix& u, CMatrix& F, const std::vector<int>& flags) {
  K.EliminatePrescribed(u, F, flags);
}

// A constant flux q on an edge of length L is split equally between its two end nodes. With q = 10
// and L = 0.4 each gets 2, and a node shared by two such edges collects 4. F has one entry per
// node.
CMatrix CAnalysis::BuildLoadVector() {
  CMatrix F(NodeCount());
  ForEachConditionEdge(1, [&F](const CBoundaryCondition& bc, const CElement& e, const CLineEdge& edge, double L) {
    const double q = bc.m_values.At(0);
    F.At(e.m_nodeNumbers[edge.first()] - 1) += q * L / 2;
    F.At(e.m_nodeNumbers[edge.second()] - 1) += q * L / 2;
  });
  return F;
}

void CAnalysis::PrescribeOnLines(CMatrix& u, std::vector<int>& flags) {
  ForEachConditionEdge(0, [&](const CBoundaryCondition& bc, const CElement& e, const CLineEdge& edge, double) {
    for (int corner : {edge.first(), edge.second()}) {
      const int node = e.m_nodeNumbers[corner] - 1;
      u.At(node) = bc.m_values.At(0);
      // The flag is copied from the condition along with its value, so where two lines meet, the
      // node takes both from the line visited last: values 5 and then 8 leave 8.
      flags[node] = bc.m_flag1;
    }
  });
}

// The figures are copied for failed solves too, because SolveFaultMessage takes the method,
// iterations and residual of some faults from m_timings.
CSolveResult CAnalysis::SolveSystem(CSystemMatrix& K, const CMatrix& F, MatrixKind kind) {
  CSolveResult result = K.Solve(F, kind);
  const CSolveStats& stats = LastSolveStats();
  m_timings.analyse = stats.analyse;
  m_timings.factorise = stats.factorise;
  m_timings.solve = stats.solve;
  m_timings.method = stats.method;
  m_timings.choice = stats.choice;
  m_timings.iterations = stats.iterations;
  m_timings.residual = stats.residual;
  m_timings.factorBytes = stats.factorBytes;
  m_timings.availableBytes = stats.availableBytes;
  return result;
}

bool CAnalysis::SolveAndStore(std::unique_ptr<CSystemMatrix> K, const CMatrix& F, MatrixKind kind,
                              CStepTimer& timer, long startSeconds) {
  // The edges on the outline served the loads and the assembly; the solve
  // of a big model needs their memory more.
  m_edgeIndex.reset();
  CSolveResult result = SolveSystem(*K, F, kind);
  K.reset();
  // Cancelled by the user: nothing is stored and nothing said.
  if (!result.solved && result.cancelled) return false;
  if (!result.solved) {
    // Only the flag is cleared: StoreNodeResults has not run, so the nodes keep their former
    // values and m_resultRevision stays the same.
    m_calculated = 0;
    ShowMessage(SolveFaultMessage(result));
    return false;
  }
  // The returned lap is dropped, as the solve times come from the solver's own statistics; the
  // call ends that lap so that the next one covers only the storing.
  timer.Lap();
  StoreNodeResults(result.u);
  m_calculated = 1;
  m_timings.store = timer.Lap();
  m_timings.total = timer.Total();
  ReportElapsed(startSeconds);
  return true;
}

std::string CAnalysis::SolveFaultMessage(const CSolveResult& r) const {
  const int d = DofsPerNode();
  // Dividing the row by d gives the node index: with d = 2, row 7 belongs to index 3. A row that
  // is negative or past the nodes gives id 0.
  const int node = r.faultRow >= 0 && r.faultRow / d < NodeCount() ? Node(r.faultRow / d).m_id : 0;
  switch (r.fault) {
    case SolveFault::MatrixNotFinite:
      return Format(msg::kMatrixNotFinite, node, r.faultValue);
    case SolveFault::LoadNotFinite:
      return Format(msg::kLoadNotFinite, node, r.faultValue);
    case SolveFault::NotConverged:
      return Format(msg::kNotConverged, m_timings.iterations, m_timings.residual);
    case SolveFault::LibraryError:
      return Format(msg::kSolverError, m_timings.method.c_str(), r.libraryText.c_str());
    case SolveFault::SolutionNotFinite:
      return Format(msg::kSolutionNotFinite, node, r.faultValue);
    case SolveFault::Residual:
      return Format(msg::kResidualTooLarge, m_timings.method.c_str(), r.residual, r.residualBound);
    case SolveFault::None:
    case SolveFault::Singular:
      break;
  }
  return msg::kSingularSystem;
}

void CAnalysis::StoreNodeResults(const CMatrix& u) {
  ++m_resultRevision;
  const int d = DofsPerNode();
  for (int i = 0; i < NodeCount(); ++i) {
    CMatrix& values = Node(i).m_values;
    values.At(0) = u.At(i * d);
    // With two unknowns per node, index 3 reads entries 6 and 7 of u; with one, the second value
    // is set to zero so that nothing from an earlier result remains.
    values.At(1) = d > 1 ? u.At(i * d + 1) : 0.0;
    values.At(2) = 0.0;
  }
}

bool CAnalysis::RefuseIncompleteModel() {
  // Completeness comes first, so the values are examined only once CheckModel has passed, and the
  // user sees one message at most.
  if (CheckModel() >= 1) {
    ShowMessage(msg::kCannotCalculate);
    return true;
  }
  const std::string refusal = UnusableValue();
  if (refusal.empty()) return false;
  ShowMessage(refusal);
  return true;
}

void CAnalysis::ReportElapsed(long startSeconds) {
  // Both times are whole seconds, so a run of well under a second can show 0 or 1.
  const long elapsed = static_cast<long>(std::time(nullptr)) - startSeconds;
  std::string text = Format(msg::kFinished, static_cast<int>(elapsed));
  // The automatic choice says when it did not take the direct solver.
  constexpr double kGB = 1024.0 * 1024.0 * 1024.0;
  if (m_timings.choice == SolverChoice::AmgForSize)
    text += std::string("\r\n") + msg::kAmgForLargeModel;
  else if (m_timings.choice == SolverChoice::AmgForMemory)
    text += "\r\n" + Format(msg::kAmgForMemory, m_timings.factorBytes / kGB, m_timings.availableBytes / kGB);
  ShowMessage(text);
}

std::shared_ptr<const CLineEdgeIndex> CAnalysis::EdgeIndex() {
  // Without a stored index each call builds a new one, which is costly in repeated walks. The
  // shared pointer keeps the index alive for a caller even if m_edgeIndex is reset meanwhile.
  return m_edgeIndex ? m_edgeIndex : std::make_shared<CLineEdgeIndex>(*this);
}

CEdgeIndexScope::CEdgeIndexScope(CAnalysis& analysis) : m_analysis(analysis) {
  // The index is built from the model as it is now, so elements and outline must stay unchanged
  // while the scope lives. Scopes must not be nested, since the inner one would clear the index of
  // the outer.
  m_analysis.m_edgeIndex = std::make_shared<CLineEdgeIndex>(analysis);
}

CEdgeIndexScope::~CEdgeIndexScope() {
  // Runs on early returns as well, so no index outlives its calculation; after SolveAndStore has
  // already released it, the reset does nothing.
  m_analysis.m_edgeIndex.reset();
}
