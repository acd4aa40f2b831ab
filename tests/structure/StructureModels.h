#pragma once
#include <memory>

#include "AnalysisStructure.h"
#include "ImportedMesh.h"
#include "SolverSettingsScope.h"
#include "SystemMatrix.h"

// Small structural models for the tests, built into a fresh analysis object.

// A fresh structural object holding the mesh.
std::unique_ptr<CAnalysisStructure> StructureModel(const CImportedMesh& mesh);

// Gives every element one new material (E, nu) and one new thickness set t.
void AssignProperties(CAnalysisStructure& model, double E, double nu, double t);

// The triangle (0, 0), (1, 0), (0, 1), its outline the three edges.
CImportedMesh UnitTriangle();

// The mesh with the given outline points instead of its own.
CImportedMesh WithOutline(CImportedMesh mesh, std::vector<std::array<double, 2>> outline);

inline constexpr SolverKind kBothSolvers[] = {SolverKind::Sparse, SolverKind::Dense};
inline const char* SolverName(SolverKind kind) { return kind == SolverKind::Sparse ? "sparse" : "dense"; }
