// The structural calculation: prescribed displacements, nodal forces, the
// global stiffness, elimination, solve and the node displacements.
#include <algorithm>
#include <cmath>
#include <ctime>

#include "AnalysisStructure.h"
#include "Format.h"
#include "MaterialProperty.h"
#include "Messages.h"
#include "StepTimer.h"
#include "StructureMessages.h"
#include "ThicknessProperty.h"
#include "UserInterface.h"

namespace {

// Unknown positions of node index i (0-based).
int XOf(int i) { return 2 * i; }
int YOf(int i) { return 2 * i + 1; }

// The stiffness formulas divide by (1 + nu) and (1 - 2 nu) and turn negative
// for E <= 0; the negated comparisons also refuse values that are not numbers.
bool UsableMaterial(const CMaterialProperty& m) {
  const double E = m.m_constant2, nu = m.m_constant3;
  return E > 0 && nu > -1.0 && nu < 0.5 && std::isfinite(E);
}

bool UsableThickness(const CThicknessProperty& t) { return t.m_thickness > 0 && std::isfinite(t.m_thickness); }

}  // namespace

bool CAnalysisStructure::RefuseInvalidProperties() {
  for (int i = 0; i < ElementCount(); ++i) {
    const CElement& e = Element(i);
    const CMaterialProperty* material = e.GetMaterial();
    if (!material) {
      ShowMessage(Format(msg::kElementWithoutMaterial, e.m_id));
      return true;
    }
    if (!UsableMaterial(*material)) {
      ShowMessage(Format(msg::kInvalidMaterial, material->m_name.c_str(), material->m_id));
      return true;
    }
    const CThicknessProperty* thickness = e.GetThickness();
    if (!thickness) {
      ShowMessage(Format(msg::kElementWithoutThickness, e.m_id));
      return true;
    }
    if (!UsableThickness(*thickness)) {
      ShowMessage(Format(msg::kInvalidThickness, thickness->m_name.c_str(), thickness->m_id));
      return true;
    }
  }
  return false;
}

CMatrix CAnalysisStructure::BuildPrescribed(std::vector<int>& flags) {
  const int n = NodeCount();
  CMatrix u(2 * n);
  flags.assign(2 * n, 0);
  // Lines: assignment, so at a node shared by two lines the later line wins.
  ForEachConditionEdge(0, [&](const CBoundaryCondition& bc, const CElement& e, const CLineEdge& edge, double) {
    for (int corner : {edge.first(), edge.second()}) {
      const int node = e.m_nodeNumbers[corner] - 1;
      u.At(XOf(node)) = bc.m_values.At(0);
      u.At(YOf(node)) = bc.m_values.At(1);
      flags[XOf(node)] = bc.m_flag1;
      flags[YOf(node)] = bc.m_flag2;
    }
  });
  // Nodes: accumulation on top of the lines.
  for (int i = 0; i < n; ++i) {
    const int bcId = Node(i).m_bcId;
    if (bcId == 0) continue;
    for (const CBCConstraint& bc : m_constraints)
      if (bc.m_id == bcId) {
        u.At(XOf(i)) += bc.m_values.At(0);
        u.At(YOf(i)) += bc.m_values.At(1);
        flags[XOf(i)] += bc.m_flag1;
        flags[YOf(i)] += bc.m_flag2;
      }
  }
  return u;
}

CMatrix CAnalysisStructure::BuildLoadVector() {
  const int n = NodeCount();
  CMatrix F(2 * n);
  // Lines: the load is the line's total force, shared by edge length; an
  // edge of two elements (a line inside the mesh) counts once per element.
  ForEachConditionLineEdge(1, [&F](const COutlineLine& line, const CBoundaryCondition& bc, const CElement& e,
                                   const CLineEdge& edge, double length) {
    const double f = (length / line.Length()) * 0.5;
    for (int corner : {edge.first(), edge.second()}) {
      const int node = e.m_nodeNumbers[corner] - 1;
      F.At(XOf(node)) += f * bc.m_values.At(0);
      F.At(YOf(node)) += f * bc.m_values.At(1);
    }
  });
  // Nodes: the force on the node.
  for (int i = 0; i < n; ++i) {
    const int bcId = Node(i).m_bcId;
    if (bcId == 0) continue;
    for (const CBCLoad& bc : m_loads)
      if (bc.m_id == bcId) {
        F.At(XOf(i)) += bc.m_values.At(0);
        F.At(YOf(i)) += bc.m_values.At(1);
      }
  }
  return F;
}

std::unique_ptr<CSystemMatrix> CAnalysisStructure::AssembleMatrix() {
  auto K = NewSystemMatrix();
  if (!K) return K;
  // As the other modes: each element's matrix depends on that element alone.
  K->AddElements(ElementCount(), 6, [this](int i, int* dofs, CMatrix& k) {
    CElement& e = Element(i);
    k = e.ElementMatrix();
    for (int c = 0; c < 3; ++c) {
      dofs[2 * c] = XOf(e.m_nodeNumbers[c] - 1);
      dofs[2 * c + 1] = YOf(e.m_nodeNumbers[c] - 1);
    }
  });
  return K;
}

void CAnalysisStructure::ApplyPrescribed(CSystemMatrix& K, const CMatrix& u, CMatrix& F,
                                         const std::vector<int>& flags) {
  // The symmetric elimination over both unknowns of every node.
  K.EliminatePrescribed(u, F, flags);
}

void CAnalysisStructure::Calculate() {
  if (RefuseIncompleteModel() || RefuseInvalidProperties()) return;
  const long start = static_cast<long>(std::time(nullptr));
  m_timings = {};
  CStepTimer timer;

  CEdgeIndexScope scope(*this);
  m_timings.index = timer.Lap();
  std::vector<int> flags;
  CMatrix u0 = BuildPrescribed(flags);
  m_timings.prescribed = timer.Lap();
  // Held nowhere, the body moves freely: no need to factorise to know.
  if (std::none_of(flags.begin(), flags.end(), [](int f) { return f != 0; })) {
    m_calculated = 0;
    ShowMessage(msg::kSingularSystem);
    return;
  }
  if (RefuseFloatingParts(flags, PartHold::Rigid, msg::kStructurePartNeedsSupport)) return;
  CMatrix F = BuildLoadVector();
  m_timings.load = timer.Lap();
  std::unique_ptr<CSystemMatrix> K = AssembleMatrix();
  if (!K) return;
  m_timings.assemble = timer.Lap();
  ApplyPrescribed(*K, u0, F, flags);
  m_timings.eliminate = timer.Lap();

  if (SolveAndStore(std::move(K), F, MatrixKind::SymmetricPositiveDefinite, timer, start))  // (ux, uy, 0)
    ChooseMagnification();
}
