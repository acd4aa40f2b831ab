/*
 * Keeps the supports and loads of the structural mode in two typed lists and answers requests
 * about conditions by passing both to the condition_lists helpers. Selection, clearing and storing
 * extend the CAnalysis versions, which handle the rest of the model. RegisterStructureMode
 * supplies the factories that create the analysis and its tree handler for mode 0.
 */
#include "AnalysisStructure.h"

#include "ConditionLists.h"
#include "Messages.h"
#include "ModeRegistry.h"
#include "StructureTreeHandler.h"
#include "UserInterface.h"

void RegisterStructureMode() {
  RegisterAnalysisMode(0, [] { return std::make_unique<CAnalysisStructure>(); });
  RegisterOperationHandler(0, [] { return std::make_unique<CStructureTreeHandler>(); });
}

CAnalysisStructure::CAnalysisStructure() { m_vectorScale = 100.0; }

int CAnalysisStructure::AddConstraintBC(int flagX, int flagY, int flag3, const CMatrix& values) {
  return condition_lists::Append(m_constraints, 0, values, flagX, flagY, flag3).m_id;
}

int CAnalysisStructure::AddLoadBC(const CMatrix& values, const std::string& name) {
  CBCLoad& bc = condition_lists::Append(m_loads, 1, values);
  bc.m_name = name;
  return bc.m_id;
}

CBoundaryCondition* CAnalysisStructure::FindBC(int id) { return condition_lists::Find(id, m_constraints, m_loads); }

CBoundaryCondition* CAnalysisStructure::GetSelectedBC() {
  return condition_lists::FirstSelected(m_constraints, m_loads);
}

int CAnalysisStructure::CountSelectedBCs() { return condition_lists::CountSelected(m_constraints, m_loads); }

void CAnalysisStructure::DeleteBC(int id) { condition_lists::Erase(id, m_constraints, m_loads); }

void CAnalysisStructure::DeleteSelectedBCs() {
  // Checked before asking, so an empty selection gets a message instead of a confirmation.
  if (CountSelectedBCs() == 0) {
    ShowMessage(msg::kSelectBC);
    return;
  }
  if (!AskOkCancel(msg::kDeleteSelectedBCs)) return;
  condition_lists::DeleteSelected(*this, m_constraints, m_loads);
}

void CAnalysisStructure::SetSelection(int category, int value) {
  CAnalysis::SetSelection(category, value);
  // Only categories 4 and 10 reach the conditions; the base class sees every category first.
  if (category == 4 || category == 10) condition_lists::SetSelected(value, m_constraints, m_loads);
}

void CAnalysisStructure::ToggleSelection(int id, int category) {
  CAnalysis::ToggleSelection(id, category);
  if (category == 4 || category == 10) condition_lists::ToggleSelected(id, m_constraints, m_loads);
}

void CAnalysisStructure::ClearModel() {
  m_constraints.clear();
  m_loads.clear();
  CAnalysis::ClearModel();  // its reset leaves the deformation scale at 0
}

void CAnalysisStructure::CreateElements(const std::vector<std::array<int, 3>>& triples) {
  CreateElementsOf<CElementStructure>(triples);
}

// One routine both reads and writes, so the order of these calls is the archive's layout:
// constraints come before loads in both directions.
void CAnalysisStructure::Serialize(CArchive& ar, int) {
  SerializeModelHead<CElementStructure>(ar);
  SerializeList(ar, m_constraints, archive_size::kCondition);
  SerializeList(ar, m_loads, archive_size::kCondition);
  SerializeModelTail(ar);
  // The magnification is not stored, so a loaded result needs it chosen anew, after the model it
  // is computed from has been read.
  if (!ar.IsStoring() && m_calculated == 1) ChooseMagnification();
}
