/*
 * Builds small acoustic models in layers: a mesh, then a duct filled with a medium, then
 * conditions and observation points. The functions returning a pointer create the object and pass
 * it to a building function, so a test can also fill an object it already owns. Assigning the
 * medium and marking a point both act on the current selection, which is therefore set just before
 * and left changed afterwards.
 */
#include "AcousticFixtures.h"

#include <cmath>

#include "MeshGenerator.h"
#include "SweepRunner.h"

std::unique_ptr<CAnalysisAcoustic> AcousticModel(const CImportedMesh& mesh) {
  auto model = std::make_unique<CAnalysisAcoustic>();
  BuildModel(*model, mesh);
  return model;
}

void BuildDuct(CAnalysisAcoustic& model, int nx, int ny, double length, double height, double rho, double c) {
  BuildModel(model, RectangleMesh(nx, ny, length, height));
  const int medium = model.AddMaterial("空気", 0, 0, rho, c, "");
  model.SetSelection(2, 1);
  model.AssignMaterial(medium);
}

std::unique_ptr<CAnalysisAcoustic> DuctModel(int nx, int ny, double length, double height, double rho, double c) {
  auto model = std::make_unique<CAnalysisAcoustic>();
  BuildDuct(*model, nx, ny, length, height, rho, c);
  return model;
}

int AttachAtX(CAnalysisAcoustic& model, int bcId, double x) {
  // Compared exactly, so x must be a coordinate the mesh really produces, such as 0 or the full
  // length.
  return AttachToLines(model, bcId, [x](double px, double) { return px == x; });
}

void MarkObservation(CAnalysisAcoustic& model, double x, double y, const std::string& name) {
  int nearest = 0;
  double best = INFINITY;
  for (int i = 0; i < model.NodeCount(); ++i) {
    const double d = std::hypot(model.Node(i).X() - x, model.Node(i).Y() - y);
    // Strictly less, so of two equally near nodes the one with the lower index is taken.
    if (d < best) {
      best = d;
      nearest = i;
    }
  }
  model.SetSelection(1, 0);
  model.Node(nearest).m_selected = 1;
  model.SetObservationFlag(1, name);
}

void BuildThreeConditionDuct(CAnalysisAcoustic& model) {
  BuildDuct(model, 12, 3, 600.0, 150.0, 1.2e-9, 343000.0);
  const int vibrating = model.AddParticleDisplacementBC(CMatrix::Point(0.01, 0));
  const int open = model.AddAdmittanceBC(CMatrix::Point(0, 0), 150.0, 0.0, 343000.0, 1);
  const int held = model.AddPressureBC(1, 0, 0, CMatrix::Point(0.5, 0));
  AttachAtX(model, vibrating, 0.0);
  AttachAtX(model, open, 600.0);
  // The cells are 600 / 12 = 50 wide, so this covers the two lines from 200 to 250 and from 250 to
  // 300.
  AttachToLines(model, held, [](double x, double y) { return y == 0.0 && x >= 200.0 && x <= 300.0; });
  MarkObservation(model, 150.0, 50.0, "入口側");
  MarkObservation(model, 450.0, 100.0, "出口側");
}

std::unique_ptr<CAnalysisAcoustic> ThreeConditionDuct() {
  auto model = std::make_unique<CAnalysisAcoustic>();
  BuildThreeConditionDuct(*model);
  return model;
}

void SetRange(CAnalysisAcoustic& model, double lower, double upper, double step, double final) {
  model.m_analysisType = 2;
  model.m_freqLower = lower;
  model.m_freqUpper = upper;
  model.m_freqStep = step;
  model.m_frequency = final;
}

std::vector<double> Field(const CAnalysisAcoustic& model) {
  std::vector<double> p;
  for (int i = 0; i < model.NodeCount(); ++i) p.push_back(model.Node(i).m_values.At(0));
  return p;
}

// The old limit is read in the initializer, before the body replaces it; the destructor puts it
// back.
CSweepThreadScope::CSweepThreadScope(int threads) : m_previous(SweepThreadLimit()) { SetSweepThreadLimit(threads); }
CSweepThreadScope::~CSweepThreadScope() { SetSweepThreadLimit(m_previous); }
