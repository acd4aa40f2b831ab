#pragma once
#include <memory>
#include <string>
#include <vector>

#include "AnalysisAcoustic.h"
#include "ImportedMesh.h"
#include "SolverSettingsScope.h"
#include "SystemMatrix.h"

// Small acoustic models for the tests, built into a fresh analysis object
// that is also the current one (elements find their medium through it).

// A fresh acoustic object holding the mesh.
std::unique_ptr<CAnalysisAcoustic> AcousticModel(const CImportedMesh& mesh);

// A duct [0, length] x [0, height] of nx x ny cells filled with one medium
// (density rho, sound speed c); no conditions yet.
void BuildDuct(CAnalysisAcoustic& model, int nx, int ny, double length, double height, double rho, double c);
std::unique_ptr<CAnalysisAcoustic> DuctModel(int nx, int ny, double length, double height, double rho, double c);

// Attaches the condition to the lines at x == value (left or right end).
int AttachAtX(CAnalysisAcoustic& model, int bcId, double x);
// Marks the node nearest to (x, y) as an observation point.
void MarkObservation(CAnalysisAcoustic& model, double x, double y, const std::string& name);

// A duct 600 x 150 with all three kinds of condition: the left end
// vibrating, the right end an open pipe end, the lower wall held at pressure
// 0.5 along a part of it, and two observation points; built into an empty
// object or a fresh one.
void BuildThreeConditionDuct(CAnalysisAcoustic& model);
std::unique_ptr<CAnalysisAcoustic> ThreeConditionDuct();

// Makes the analysis a frequency sweep from lower to upper in steps, ending
// at the final frequency (0: none given).
void SetRange(CAnalysisAcoustic& model, double lower, double upper, double step, double final = 0);

// The node pressures (component 0 of the node values).
std::vector<double> Field(const CAnalysisAcoustic& model);

// Limits the sweep threads for the scope of a test.
class CSweepThreadScope {
 public:
  explicit CSweepThreadScope(int threads);
  ~CSweepThreadScope();

 private:
  int m_previous;
};
