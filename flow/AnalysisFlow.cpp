#include "AnalysisFlow.h"

#include <algorithm>

#include "FlowTreeHandler.h"

#include "Messages.h"
#include "ModeRegistry.h"
#include "UserInterface.h"

void RegisterFlowMode() {
  RegisterAnalysisMode(3, [] { return std::make_unique<CAnalysisFlow>(); });
  RegisterOperationHandler(3, [] { return std::make_unique<CFlowTreeHandler>(); });
}

int CAnalysisFlow::AddVelocityPotentialBC(int flag1, int flag2, const CMatrix& values) {
  CBCVelocityPotential& bc = m_potentialBCs.emplace_back();
  bc.m_flag1 = flag1;
  bc.m_flag2 = flag2;
  bc.m_values = values;
  bc.m_kind = 0;
  bc.SetId(TakeNextEntityId());
  return bc.m_id;
}

int CAnalysisFlow::AddVelocityBC(const CMatrix& values) {
  CBCVelocity& bc = m_velocityBCs.emplace_back();
  bc.m_kind = 1;
  bc.m_values = values;
  bc.SetId(TakeNextEntityId());
  return bc.m_id;
}

CBoundaryCondition* CAnalysisFlow::FindBC(int id) {
  for (auto& bc : m_potentialBCs)
    if (bc.m_id == id) return &bc;
  for (auto& bc : m_velocityBCs)
    if (bc.m_id == id) return &bc;
  return nullptr;
}

CBoundaryCondition* CAnalysisFlow::GetSelectedBC() {
  for (auto& bc : m_potentialBCs)
    if (bc.m_selected) return &bc;
  for (auto& bc : m_velocityBCs)
    if (bc.m_selected) return &bc;
  return nullptr;
}

int CAnalysisFlow::CountSelectedBCs() {
  int count = 0;
  for (auto& bc : m_potentialBCs) count += bc.m_selected == 1;
  for (auto& bc : m_velocityBCs) count += bc.m_selected == 1;
  return count;
}

void CAnalysisFlow::DeleteBC(int id) {
  auto sameId = [id](const CBoundaryCondition& bc) { return bc.m_id == id; };
  if (auto it = std::find_if(m_potentialBCs.begin(), m_potentialBCs.end(), sameId); it != m_potentialBCs.end()) {
    m_potentialBCs.erase(it);
    return;
  }
  if (auto it = std::find_if(m_velocityBCs.begin(), m_velocityBCs.end(), sameId); it != m_velocityBCs.end())
    m_velocityBCs.erase(it);
}

void CAnalysisFlow::DeleteSelectedBCs() {
  if (CountSelectedBCs() == 0) {
    ShowMessage(msg::kSelectBC);
    return;
  }
  ShowMessage(msg::kDeleteSelectedBCs);
  auto deleteSelected = [this](auto& list) {
    for (size_t i = 0; i < list.size();) {
      if (!list[i].m_selected) {
        ++i;
        continue;
      }
      const int id = list[i].m_id;
      ClearBCReferences(id);
      DeleteBC(id);  // the next condition moves into position i
    }
  };
  deleteSelected(m_potentialBCs);
  deleteSelected(m_velocityBCs);
}

void CAnalysisFlow::SetSelection(int category, int value) {
  CAnalysis::SetSelection(category, value);
  if (category != 4 && category != 10) return;
  for (auto& bc : m_potentialBCs)
    if (bc.m_visible) bc.m_selected = value;
  for (auto& bc : m_velocityBCs)
    if (bc.m_visible) bc.m_selected = value;
}

void CAnalysisFlow::ToggleSelection(int id, int category) {
  CAnalysis::ToggleSelection(id, category);
  if (category != 4 && category != 10) return;
  auto toggle = [id](CBoundaryCondition& bc) {
    if (bc.m_id == id && bc.m_visible) bc.m_selected = bc.m_selected ? 0 : 1;
  };
  for (auto& bc : m_potentialBCs) toggle(bc);
  for (auto& bc : m_velocityBCs) toggle(bc);
}

void CAnalysisFlow::ClearModel() {
  m_potentialBCs.clear();
  m_velocityBCs.clear();
  CAnalysis::ClearModel();
}

void CAnalysisFlow::CreateElements(const std::vector<std::array<int, 3>>& triples) {
  CreateElementsOf<CElement>(triples);
}

void CAnalysisFlow::Serialize(CArchive& ar, int) {
  SerializeModelHead<CElement>(ar);
  SerializeList(ar, m_potentialBCs, archive_size::kCondition);
  SerializeList(ar, m_velocityBCs, archive_size::kCondition);
  SerializeModelTail(ar);
}
