#include "SystemMatrix.h"

#include <atomic>

namespace {
std::atomic<SolverKind> g_solverKind{SolverKind::Sparse};
}

void SetSolverKind(SolverKind kind) { g_solverKind = kind; }
SolverKind GetSolverKind() { return g_solverKind; }

void CSystemMatrix::AddElement(const int* dofs, int count, const CMatrix& e) {
  for (int a = 0; a < count; ++a)
    for (int b = 0; b < count; ++b) Add(dofs[a], dofs[b], e.At(a, b));
}
