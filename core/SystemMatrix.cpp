/*
 * Keeps the process-wide solver settings behind one mutex and supplies what the matrix forms
 * share: element assembly through the virtual Add, and checks around a solve. Readers get a copy
 * of the settings, so later changes do not reach a solve already running on its copy. The checks
 * report through the CSolveResult passed in.
 */
#include "SystemMatrix.h"

#include <mutex>

namespace {
std::mutex g_settingsMutex;  // the settings sheet may change them while a calculation reads them
CSolverSettings g_settings;
}  // namespace

void SetSolverSettings(const CSolverSettings& settings) {
  std::lock_guard<std::mutex> lock(g_settingsMutex);
  g_settings = settings;
}

CSolverSettings GetSolverSettings() {
  std::lock_guard<std::mutex> lock(g_settingsMutex);
  return g_settings;
}

void SetSolverKind(SolverKind kind) {
  std::lock_guard<std::mutex> lock(g_settingsMutex);
  g_settings.kind = kind;
}

// Takes no lock itself: GetSolverSettings locks the mutex, which is not recursive.
SolverKind GetSolverKind() { return GetSolverSettings().kind; }

bool SolverKindFromName(const std::string& name, SolverKind& kind) {
  const struct {
    const char* name;
    SolverKind kind;
  } kinds[] = {{"auto", SolverKind::Automatic}, {"sparse", SolverKind::Sparse}, {"dense", SolverKind::Dense},
               {"amg", SolverKind::Amg}};
  for (const auto& k : kinds)
    if (name == k.name) {
      kind = k.kind;
      return true;
    }
  return false;
}

void CSystemMatrix::AddElement(const int* dofs, int count, const CMatrix& e) {
  for (int a = 0; a < count; ++a)
    for (int b = 0; b < count; ++b) Add(dofs[a], dofs[b], e.At(a, b));
}

void CSystemMatrix::AddElements(int elements, int size, const ElementSource& element) {
  // The buffers are reused from element to element, so the callback must set every unknown and
  // entry each time.
  std::vector<int> dofs(size);
  CMatrix e;
  for (int i = 0; i < elements; ++i) {
    element(i, dofs.data(), e);
    AddElement(dofs.data(), size, e);
  }
}

bool CheckLoadFinite(const CMatrix& F, CSolveResult& result) {
  const int row = FirstNonFinite(F.Data(), F.Count());
  if (row < 0) return true;
  result.fault = SolveFault::LoadNotFinite;
  result.faultRow = row;
  result.faultValue = F.At(row);
  return false;
}

void CheckSolution(CSolveResult& result, double residual, double bound) {
  result.residual = residual;
  result.residualBound = bound;
  const int row = FirstNonFinite(result.u.Data(), result.u.Count());
  if (row >= 0) {
    result.fault = SolveFault::SolutionNotFinite;
    result.faultRow = row;
    result.faultValue = result.u.At(row);
  } else if (!(residual <= bound)) {
    // The negated test also catches a NaN residual, for which residual <= bound is false.
    result.fault = SolveFault::Residual;
  }
  // A fault noted before the call counts too, and likewise clears solved and frees u.
  if (result.fault == SolveFault::None) return;
  result.solved = false;
  result.u.Free();
}
