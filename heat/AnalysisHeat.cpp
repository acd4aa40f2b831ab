#include "AnalysisHeat.h"

#include <algorithm>

#include "Messages.h"
#include "ModeRegistry.h"
#include "UserInterface.h"

void RegisterHeatMode() {
  RegisterAnalysisMode(2, [] { return std::make_unique<CAnalysisHeat>(); });
}

namespace {

// Appends a default condition of the list's class with the kind and values
// and gives it the next id.
template <class List>
int AddCondition(List& list, int kind, const CMatrix& values) {
  auto& bc = list.emplace_back();
  bc.m_values = values;
  bc.m_kind = kind;
  bc.SetId(TakeNextEntityId());
  return bc.m_id;
}

}  // namespace

int CAnalysisHeat::AddTemperatureBC(int flag1, int flag2, int flag3, const CMatrix& values) {
  const int id = AddCondition(m_temperatureBCs, 0, values);
  CBCTemperature& bc = m_temperatureBCs.back();
  bc.m_flag1 = flag1;
  bc.m_flag2 = flag2;
  bc.m_flag3 = flag3;
  return id;
}

int CAnalysisHeat::AddHeatFluxBC(const CMatrix& values) { return AddCondition(m_heatFluxBCs, 1, values); }

int CAnalysisHeat::AddConvectionBC(const CMatrix& values) { return AddCondition(m_convectionBCs, 2, values); }

CBoundaryCondition* CAnalysisHeat::FindBC(int id) {
  for (auto& bc : m_convectionBCs)
    if (bc.m_id == id) return &bc;
  for (auto& bc : m_heatFluxBCs)
    if (bc.m_id == id) return &bc;
  for (auto& bc : m_temperatureBCs)
    if (bc.m_id == id) return &bc;
  return nullptr;
}

CBoundaryCondition* CAnalysisHeat::GetSelectedBC() {
  for (auto& bc : m_convectionBCs)
    if (bc.m_selected) return &bc;
  for (auto& bc : m_heatFluxBCs)
    if (bc.m_selected) return &bc;
  for (auto& bc : m_temperatureBCs)
    if (bc.m_selected) return &bc;
  return nullptr;
}

int CAnalysisHeat::CountSelectedBCs() {
  int count = 0;
  for (auto& bc : m_convectionBCs) count += bc.m_selected == 1;
  for (auto& bc : m_heatFluxBCs) count += bc.m_selected == 1;
  for (auto& bc : m_temperatureBCs) count += bc.m_selected == 1;
  return count;
}

void CAnalysisHeat::DeleteBC(int id) {
  auto sameId = [id](const CBoundaryCondition& bc) { return bc.m_id == id; };
  std::erase_if(m_convectionBCs, sameId);
  std::erase_if(m_heatFluxBCs, sameId);
  std::erase_if(m_temperatureBCs, sameId);
}

void CAnalysisHeat::DeleteSelectedBCs() {
  if (CountSelectedBCs() == 0) {
    ShowMessage(msg::kSelectBC);
    return;
  }
  if (!AskOkCancel(msg::kDeleteSelectedBCs)) return;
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
  deleteSelected(m_convectionBCs);
  deleteSelected(m_heatFluxBCs);
  deleteSelected(m_temperatureBCs);
}

void CAnalysisHeat::SetSelection(int category, int value) {
  if (category == 4 || category == 10) {
    auto set = [value](CBoundaryCondition& bc) {
      if (bc.m_visible) bc.m_selected = value;
    };
    std::for_each(m_convectionBCs.begin(), m_convectionBCs.end(), set);
    std::for_each(m_heatFluxBCs.begin(), m_heatFluxBCs.end(), set);
    std::for_each(m_temperatureBCs.begin(), m_temperatureBCs.end(), set);
  }
  CAnalysis::SetSelection(category, value);
}

void CAnalysisHeat::ToggleSelection(int id, int category) {
  if (category == 4 || category == 10) {
    auto toggle = [id](CBoundaryCondition& bc) {
      if (bc.m_id == id && bc.m_visible) bc.m_selected = bc.m_selected ? 0 : 1;
    };
    std::for_each(m_convectionBCs.begin(), m_convectionBCs.end(), toggle);
    std::for_each(m_heatFluxBCs.begin(), m_heatFluxBCs.end(), toggle);
    std::for_each(m_temperatureBCs.begin(), m_temperatureBCs.end(), toggle);
  }
  CAnalysis::ToggleSelection(id, category);
}

void CAnalysisHeat::ClearModel() {
  m_convectionBCs.clear();
  m_heatFluxBCs.clear();
  m_temperatureBCs.clear();
  CAnalysis::ClearModel();
}

void CAnalysisHeat::CreateElements(const std::vector<std::array<int, 3>>& triples) {
  CreateElementsOf<CElementHeat>(triples);
}

void CAnalysisHeat::Serialize(CArchive& ar, int) {
  SerializeModelHead<CElementHeat>(ar);
  SerializeList(ar, m_convectionBCs, archive_size::kCondition);
  SerializeList(ar, m_heatFluxBCs, archive_size::kCondition);
  SerializeList(ar, m_temperatureBCs, archive_size::kCondition);
  SerializeModelTail(ar);
}
