#pragma once
#include <vector>

#include "MaterialLibrary.h"

// The materials of a new material library, so that a first user has common
// engineering materials to pick: handbook values of Young's modulus and
// Poisson's ratio at room temperature, in the units of the structural
// example (N, mm, and mass density in t/mm^3, which is consistent with
// them: 7850 kg/m^3 = 7.85e-9 t/mm^3).
std::vector<CMaterialFields> StarterMaterials();
