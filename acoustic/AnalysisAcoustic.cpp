// The acoustic model: its conditions and their lists, selection, clearing,
// element creation and the project body.
#include "AnalysisAcoustic.h"

#include <climits>
#include <cmath>

#include "AcousticTreeHandler.h"
#include "ConditionLists.h"
#include "Messages.h"
#include "ModeRegistry.h"
#include "UserInterface.h"

void RegisterAcousticMode() {
  RegisterAnalysisMode(1, [] { return std::make_unique<CAnalysisAcoustic>(); });
  RegisterOperationHandler(1, [] { return std::make_unique<CAcousticTreeHandler>(); });
}

// ---- Conditions ----

int CAnalysisAcoustic::AddPressureBC(int flag1, int flag2, int flag3, const CMatrix& values) {
  // The second argument is the condition kind: 0 for a pressure, 1 for a particle displacement, 2
  // or 3 for an admittance.
  return condition_lists::Append(m_pressureBCs, 0, values, flag1, flag2, flag3).m_id;
}

int CAnalysisAcoustic::AddParticleDisplacementBC(const CMatrix& values) {
  return condition_lists::Append(m_displacementBCs, 1, values).m_id;
}

int CAnalysisAcoustic::AddAdmittanceBC(const CMatrix& values, double pipeDiameter, double flange, double soundSpeed,
                                       int byShape) {
  // Only byShape 1 gives kind 3; any other value gives kind 2. The reference points into
  // m_admittanceBCs, so the pipe fields are filled in before anything else is appended.
  CBCAdmittance& bc = condition_lists::Append(m_admittanceBCs, byShape == 1 ? 3 : 2, values);
  bc.m_pipeDiameter = pipeDiameter;
  // Truncation is toward zero: 1.9 becomes 1 and -1.9 becomes -1.
  bc.m_flange = std::trunc(flange);
  bc.m_soundSpeed = soundSpeed;
  return bc.m_id;
}

// Lookups visit admittance, sound pressure, particle displacement; counting,
// deleting and selecting visit sound pressure, particle displacement,
// admittance.

CBoundaryCondition* CAnalysisAcoustic::FindBC(int id) {
  return condition_lists::Find(id, m_admittanceBCs, m_pressureBCs, m_displacementBCs);
}

CBoundaryCondition* CAnalysisAcoustic::GetSelectedBC() {
  return condition_lists::FirstSelected(m_admittanceBCs, m_pressureBCs, m_displacementBCs);
}

int CAnalysisAcoustic::CountSelectedBCs() {
  return condition_lists::CountSelected(m_pressureBCs, m_displacementBCs, m_admittanceBCs);
}

void CAnalysisAcoustic::DeleteBC(int id) {
  condition_lists::EraseAll(id, m_pressureBCs, m_displacementBCs, m_admittanceBCs);
}

void CAnalysisAcoustic::DeleteSelectedBCs() {
  // The count comes first so that an empty selection gets a hint instead of a confirmation
  // question. Cancelling the question leaves the lists as they were.
  if (CountSelectedBCs() == 0) {
    ShowMessage(msg::kSelectBC);
    return;
  }
  if (!AskOkCancel(msg::kDeleteSelectedBCs)) return;
  condition_lists::DeleteSelected(*this, m_pressureBCs, m_displacementBCs, m_admittanceBCs);
}

// ---- Selection ----

void CAnalysisAcoustic::SetSelection(int category, int value) {
  // Categories 4 and 10 both cover conditions. The base class is called for every category, since
  // it keeps the selection of everything that is not an acoustic condition.
  if (category == 4 || category == 10)
    condition_lists::SetSelected(value, m_pressureBCs, m_displacementBCs, m_admittanceBCs);
  CAnalysis::SetSelection(category, value);
}

// The arguments are in the opposite order to SetSelection: here the id comes first and the
// category second. Both are int, so the compiler does not catch a swap.
void CAnalysisAcoustic::ToggleSelection(int id, int category) {
  if (category == 4 || category == 10)
    condition_lists::ToggleSelected(id, m_pressureBCs, m_displacementBCs, m_admittanceBCs);
  CAnalysis::ToggleSelection(id, category);
}

// ---- Model ----

void CAnalysisAcoustic::ClearModel() {
  m_admittanceBCs.clear();
  m_pressureBCs.clear();
  m_displacementBCs.clear();
  CAnalysis::ClearModel();
}

// AcousticElement casts with static_cast and no check, so this mode's elements must be created as
// CElementAcoustic.
void CAnalysisAcoustic::CreateElements(const std::vector<std::array<int, 3>>& triples) {
  CreateElementsOf<CElementAcoustic>(triples);
}

// ---- Project body ----

namespace {

// One function serves saving and loading, so the order of the fields in a body is written down
// once and the two directions cannot drift apart.
void Exchange(CArchive& ar, double& v) {
  if (ar.IsStoring())
    ar << v;
  else
    ar >> v;
}

void Exchange(CArchive& ar, int& v) {
  // Stored as int32_t, which fixes the width in the file whatever the size of int.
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
  // Multiplied in 64 bits so that the check sees the true product: 65536 x 65536 is 4294967296,
  // which would wrap to 0 in 32 bits and pass as an empty table.
  const long long count = static_cast<long long>(rows) * cols;
  // Compared with the values the rest of the file can hold, before Resize allocates: a 2 x 3 table
  // needs 48 bytes, so with 40 left (5 values) it is refused. A damaged size therefore cannot
  // cause a huge allocation.
  if (count > INT_MAX || static_cast<unsigned long long>(count) > ar.Remaining() / sizeof(double))
    throw CArchiveException("table larger than the file");
  table.Resize(rows, cols);
  for (int i = 0; i < table.Count(); ++i) ar >> table.At(i);
}

}  // namespace

// The body is the shared head, the three condition lists and the shared tail. The acoustic values
// are slotted into the shared parts through the hooks in extras, so the order of the Exchange
// calls and of the lists is the file format; changing it makes existing projects unreadable. The
// version argument is not used.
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
  // An admittance counts three doubles more than a plain condition; keep this in step with what
  // CBCAdmittance stores.
  SerializeList(ar, m_admittanceBCs, archive_size::kCondition + 3 * sizeof(double));
  SerializeModelTail(ar, extras);
}
