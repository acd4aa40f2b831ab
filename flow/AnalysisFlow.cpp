/*
 * Manages the boundary conditions of the flow mode and ties them into the general analysis object.
 * Potential and velocity conditions live in two typed lists, and the helpers of condition_lists
 * search, select and delete across both, so callers need only an id. Selecting, toggling and
 * clearing also run the base class, which looks after the rest of the model. RegisterFlowMode
 * supplies the factories for the analysis object and its operation tree.
 */
#include "AnalysisFlow.h"

#include "ConditionLists.h"
#include "FlowTreeHandler.h"
#include "Messages.h"
#include "ModeRegistry.h"
#include "UserInterface.h"

void RegisterFlowMode() {
  RegisterAnalysisMode(3, [] { return std::make_unique<CAnalysisFlow>(); });
  RegisterOperationHandler(3, [] { return std::make_unique<CFlowTreeHandler>(); });
}

// The 0 is the condition's kind, by which EditFlowBC chooses its prompt; velocity conditions get
// 1. The returned id is what lines are attached by.
int CAnalysisFlow::AddVelocityPotentialBC(int flag1, int flag2, const CMatrix& values) {
  return condition_lists::Append(m_potentialBCs, 0, values, flag1, flag2).m_id;
}

int CAnalysisFlow::AddVelocityBC(const CMatrix& values) { return condition_lists::Append(m_velocityBCs, 1, values).m_id; }

// EditFlowBC changes a condition through such a pointer. Do not keep one across adding or deleting
// conditions, because the vectors may move their elements.
CBoundaryCondition* CAnalysisFlow::FindBC(int id) { return condition_lists::Find(id, m_potentialBCs, m_velocityBCs); }

CBoundaryCondition* CAnalysisFlow::GetSelectedBC() {
  return condition_lists::FirstSelected(m_potentialBCs, m_velocityBCs);
}

int CAnalysisFlow::CountSelectedBCs() { return condition_lists::CountSelected(m_potentialBCs, m_velocityBCs); }

void CAnalysisFlow::DeleteBC(int id) { condition_lists::Erase(id, m_potentialBCs, m_velocityBCs); }

// The flow mode only tells that the conditions go; it does not ask.
void CAnalysisFlow::DeleteSelectedBCs() {
  if (CountSelectedBCs() == 0) {
    ShowMessage(msg::kSelectBC);
    return;
  }
  ShowMessage(msg::kDeleteSelectedBCs);
  condition_lists::DeleteSelected(*this, m_potentialBCs, m_velocityBCs);
}

void CAnalysisFlow::SetSelection(int category, int value) {
  CAnalysis::SetSelection(category, value);
  // Categories 4 and 10 reach the conditions; the flow commands finish with category 10 and value
  // 0 to clear the selection.
  if (category == 4 || category == 10) condition_lists::SetSelected(value, m_potentialBCs, m_velocityBCs);
}

void CAnalysisFlow::ToggleSelection(int id, int category) {
  CAnalysis::ToggleSelection(id, category);
  if (category == 4 || category == 10) condition_lists::ToggleSelected(id, m_potentialBCs, m_velocityBCs);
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
  // This order is the layout of the stored project, so moving a list would break reading of
  // existing files.
  SerializeModelHead<CElement>(ar);
  SerializeList(ar, m_potentialBCs, archive_size::kCondition);
  SerializeList(ar, m_velocityBCs, archive_size::kCondition);
  SerializeModelTail(ar);
}
