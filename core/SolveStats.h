#pragma once
#include "SystemMatrix.h"

// The solvers record their figures here (one record per thread).
CSolveStats& MutableSolveStats();
