/*
 * Keeps the heat mode's three condition lists and applies each operation on conditions to them
 * through the condition_lists helpers. Selection, clearing and storing then involve the base class
 * for the rest of the model. The list order convection, flux, temperature is the same throughout,
 * which also settles which condition a search meets first.
 */
#include "AnalysisHeat.h"

#include <algorithm>

#include "ConditionLists.h"
#include "HeatTreeHandler.h"
#include "Messages.h"
#include "ModeRegistry.h"
#include "UserInterface.h"

void RegisterHeatMode() {
  RegisterAnalysisMode(2, [] { return std::make_unique<CAnalysisHeat>(); });
  RegisterOperationHandler(2, [] { return std::make_unique<CHeatTreeHandler>(); });
}

// The second argument of Append is the condition's kind: 0 temperature, 1 flux, 2 convection. The
// calculation picks its edges by it, for example kind 2 in BuildConvectionVector.
int CAnalysisHeat::AddTemperatureBC(int flag1, int flag2, int flag3, const CMatrix& values) {
  return condition_lists::Append(m_temperatureBCs, 0, values, flag1, flag2, flag3).m_id;
}

int CAnalysisHeat::AddHeatFluxBC(const CMatrix& values) { return condition_lists::Append(m_heatFluxBCs, 1, values).m_id; }

int CAnalysisHeat::AddConvectionBC(const CMatrix& values) {
  return condition_lists::Append(m_convectionBCs, 2, values).m_id;
}

CBoundaryCondition* CAnalysisHeat::FindBC(int id) {
  return condition_lists::Find(id, m_convectionBCs, m_heatFluxBCs, m_temperatureBCs);
}

CBoundaryCondition* CAnalysisHeat::GetSelectedBC() {
  return condition_lists::FirstSelected(m_convectionBCs, m_heatFluxBCs, m_temperatureBCs);
}

int CAnalysisHeat::CountSelectedBCs() {
  return condition_lists::CountSelected(m_convectionBCs, m_heatFluxBCs, m_temperatureBCs);
}

void CAnalysisHeat::DeleteBC(int id) { condition_lists::EraseAll(id, m_convectionBCs, m_heatFluxBCs, m_temperatureBCs); }

void CAnalysisHeat::DeleteSelectedBCs() {
  // Tested before the question, so the user is not asked to confirm deleting nothing.
  if (CountSelectedBCs() == 0) {
    ShowMessage(msg::kSelectBC);
    return;
  }
  if (!AskOkCancel(msg::kDeleteSelectedBCs)) return;
  condition_lists::DeleteSelected(*this, m_convectionBCs, m_heatFluxBCs, m_temperatureBCs);
}

void CAnalysisHeat::SetSelection(int category, int value) {
  if (category == 4 || category == 10) condition_lists::SetSelected(value, m_convectionBCs, m_heatFluxBCs, m_temperatureBCs);
  CAnalysis::SetSelection(category, value);
}

void CAnalysisHeat::ToggleSelection(int id, int category) {
  if (category == 4 || category == 10)
    condition_lists::ToggleSelected(id, m_convectionBCs, m_heatFluxBCs, m_temperatureBCs);
  CAnalysis::ToggleSelection(id, category);
}

void CAnalysisHeat::ClearModel() {
  m_convectionBCs.clear();
  m_heatFluxBCs.clear();
  m_temperatureBCs.clear();
  CAnalysis::ClearModel();
}

void CAnalysisHeat::CreateElements(const std::vector<std::array<int, 3>>& triples) {
  // HeatElement casts without a check, so the elements made here must be CElementHeat.
  CreateElementsOf<CElementHeat>(triples);
}

void CAnalysisHeat::Serialize(CArchive& ar, int) {
  // The order of these calls is the file layout; changing it would make stored models unreadable.
  SerializeModelHead<CElementHeat>(ar);
  SerializeList(ar, m_convectionBCs, archive_size::kCondition);
  SerializeList(ar, m_heatFluxBCs, archive_size::kCondition);
  SerializeList(ar, m_temperatureBCs, archive_size::kCondition);
  SerializeModelTail(ar);
}
