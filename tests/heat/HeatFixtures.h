#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AnalysisHeat.h"
#include "ImportedMesh.h"
#include "SolverSettingsScope.h"
#include "SystemMatrix.h"

// Small heat models for the tests, built straight into a fresh object.

std::unique_ptr<CAnalysisHeat> HeatModel(const CImportedMesh& mesh);

// Gives every element a new material of conductivity k; returns its id.
int GiveConductivity(CAnalysisHeat& heat, double k);

// Attaches a new condition to the lines whose both ends satisfy the test.
int TemperatureOn(CAnalysisHeat& heat, double T, const std::function<bool(double x, double y)>& onBoth);
int FluxOn(CAnalysisHeat& heat, double q, const std::function<bool(double x, double y)>& onBoth);
int ConvectionOn(CAnalysisHeat& heat, double tc, double alpha, const std::function<bool(double x, double y)>& onBoth);

// The node temperatures (component 0 of the node values).
std::vector<double> Temperatures(const CAnalysisHeat& heat);

// The heat models that the sparse and the dense paths must solve alike.
struct CHeatTestModel {
  std::string name;
  std::function<std::unique_ptr<CAnalysisHeat>()> build;
};
std::vector<CHeatTestModel> HeatTestModels();
