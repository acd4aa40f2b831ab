// The acoustic model: its conditions and their lists, selection, clearing,
// element creation and the project body.
#include "AnalysisAcoustic.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Messages.h"
#include "ModeRegistry.h"
#include "UserInterface.h"

void RegisterAcousticMode() {
  RegisterAnalysisMode(1, [] { return std::make_unique<CAnalysisAcoustic>(); });
}

// ---- Conditions ----

int CAnalysisAcoustic::AddPressureBC(int flag1, int flag2, int flag3, const CMatrix& values) {
  CBCSoundPressure& bc = m_pressureBCs.emplace_back();
  bc.m_flag1 = flag1;
  bc.m_flag2 = flag2;
  bc.m_flag3 = flag3;
  bc.m_values = values;
  bc.m_kind = 0;
  bc.SetId(TakeNextEntityId());
  return bc.m_id;
}

int CAnalysisAcoustic::AddParticleDisplacementBC(const CMatrix& values) {
  CBCParticleDisplacement& bc = m_displacementBCs.emplace_back();
  bc.m_values = values;
  bc.m_kind = 1;
  bc.SetId(TakeNextEntityId());
  return bc.m_id;
}

int CAnalysisAcoustic::AddAdmittanceBC(const CMatrix& values, double pipeDiameter, double flange, double soundSpeed,
                                       int byShape) {
  CBCAdmittance& bc = m_admittanceBCs.emplace_back();
  bc.m_values = values;
  bc.m_pipeDiameter = pipeDiameter;
  bc.m_flange = std::trunc(flange);
  bc.m_soundSpeed = soundSpeed;
  bc.m_kind = byShape == 1 ? 3 : 2;
  bc.SetId(TakeNextEntityId());
  return bc.m_id;
}

CBoundaryCondition* CAnalysisAcoustic::FindBC(int id) {
  for (auto& bc : m_admittanceBCs)
    if (bc.m_id == id) return &bc;
  for (auto& bc : m_pressureBCs)
    if (bc.m_id == id) return &bc;
  for (auto& bc : m_displacementBCs)
    if (bc.m_id == id) return &bc;
  return nullptr;
}

CBoundaryCondition* CAnalysisAcoustic::GetSelectedBC() {
  for (auto& bc : m_admittanceBCs)
    if (bc.m_selected) return &bc;
  for (auto& bc : m_pressureBCs)
    if (bc.m_selected) return &bc;
  for (auto& bc : m_displacementBCs)
    if (bc.m_selected) return &bc;
  return nullptr;
}

int CAnalysisAcoustic::CountSelectedBCs() {
  int count = 0;
  for (auto& bc : m_pressureBCs) count += bc.m_selected == 1;
  for (auto& bc : m_displacementBCs) count += bc.m_selected == 1;
  for (auto& bc : m_admittanceBCs) count += bc.m_selected == 1;
  return count;
}

void CAnalysisAcoustic::DeleteBC(int id) {
  auto sameId = [id](const CBoundaryCondition& bc) { return bc.m_id == id; };
  std::erase_if(m_pressureBCs, sameId);
  std::erase_if(m_displacementBCs, sameId);
  std::erase_if(m_admittanceBCs, sameId);
}

void CAnalysisAcoustic::DeleteSelectedBCs() {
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
  deleteSelected(m_pressureBCs);
  deleteSelected(m_displacementBCs);
  deleteSelected(m_admittanceBCs);
}

// ---- Selection ----

void CAnalysisAcoustic::SetSelection(int category, int value) {
  if (category == 4 || category == 10) {
    auto set = [value](CBoundaryCondition& bc) {
      if (bc.m_visible) bc.m_selected = value;
    };
    std::for_each(m_pressureBCs.begin(), m_pressureBCs.end(), set);
    std::for_each(m_displacementBCs.begin(), m_displacementBCs.end(), set);
    std::for_each(m_admittanceBCs.begin(), m_admittanceBCs.end(), set);
  }
  CAnalysis::SetSelection(category, value);
}

void CAnalysisAcoustic::ToggleSelection(int id, int category) {
  if (category == 4 || category == 10) {
    auto toggle = [id](CBoundaryCondition& bc) {
      if (bc.m_id == id && bc.m_visible) bc.m_selected = bc.m_selected ? 0 : 1;
    };
    std::for_each(m_pressureBCs.begin(), m_pressureBCs.end(), toggle);
    std::for_each(m_displacementBCs.begin(), m_displacementBCs.end(), toggle);
    std::for_each(m_admittanceBCs.begin(), m_admittanceBCs.end(), toggle);
  }
  CAnalysis::ToggleSelection(id, category);
}

// ---- Model ----

void CAnalysisAcoustic::ClearModel() {
  m_admittanceBCs.clear();
  m_pressureBCs.clear();
  m_displacementBCs.clear();
  CAnalysis::ClearModel();
}

void CAnalysisAcoustic::CreateElements(const std::vector<std::array<int, 3>>& triples) {
  CreateElementsOf<CElementAcoustic>(triples);
}

// ---- Project body ----

namespace {

void Exchange(CArchive& ar, double& v) {
  if (ar.IsStoring())
    ar << v;
  else
    ar >> v;
}

void Exchange(CArchive& ar, int& v) {
  if (ar.IsStoring())
    ar << static_cast<int32_t>(v);
  else
    ar >> v;
}

// Rows and columns come before the values, so a loaded table keeps its
// shape (a plain matrix would come back as one column).
void SerializeTable(CArchive& ar, CMatrix& table) {
  if (ar.IsStoring()) {
    ar << static_cast<int32_t>(table.Rows()) << static_cast<int32_t>(table.Cols());
    for (int i = 0; i < table.Count(); ++i) ar << table.At(i);
    return;
  }
  int32_t rows = 0, cols = 0;
  ar >> rows >> cols;
  if (rows < 0 || cols < 0) throw CArchiveException("negative table size");
  const long long count = static_cast<long long>(rows) * cols;
  if (count > INT_MAX || static_cast<unsigned long long>(count) > ar.Remaining() / sizeof(double))
    throw CArchiveException("table larger than the file");
  table.Resize(rows, cols);
  for (int i = 0; i < table.Count(); ++i) ar >> table.At(i);
}

}  // namespace

void CAnalysisAcoustic::Serialize(CArchive& ar, int) {
  CBodyExtras extras;
  extras.afterCalculated = [this](CArchive& a) {
    Exchange(a, m_frequency);
    Exchange(a, m_refPressure);
  };
  extras.afterNodeCount = [this](CArchive& a) {
    Exchange(a, m_analysisType);
    Exchange(a, m_freqUpper);
    Exchange(a, m_freqLower);
    Exchange(a, m_freqStep);
  };
  extras.afterThicknesses = [this](CArchive& a) { SerializeTable(a, m_freqResults); };
  SerializeModelHead<CElementAcoustic>(ar, extras);
  SerializeList(ar, m_pressureBCs, archive_size::kCondition);
  SerializeList(ar, m_displacementBCs, archive_size::kCondition);
  SerializeList(ar, m_admittanceBCs, archive_size::kCondition + 3 * sizeof(double));
  SerializeModelTail(ar, extras);
}
