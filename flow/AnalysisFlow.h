#pragma once
#include <vector>

#include "Analysis.h"
#include "FlowConditions.h"

// Potential flow (mode 3): the velocity potential phi solves Laplace's
// equation on the triangles, phi prescribed on some outline lines
// (CBCVelocityPotential) and the normal velocity on others (CBCVelocity);
// velocity +grad(phi), speed and dynamic pressure 0.5 rho speed^2 per
// element, rho the density (constant 1) of the element's medium, 1.0 without
// one. A model without any prescribed potential has no unique solution and is
// refused at the solve. Example: examples/flow-channel.
class CAnalysisFlow : public CAnalysis {
 public:
  CAnalysisFlow() = default;

  int Mode() const override { return 3; }
  std::vector<std::string> NodeResultNames() const override { return {"velocity potential"}; }

  std::string GetInfoText() override;
  std::string GetPointInfoText(const CMatrix& point, int kind) override;
  CBoundaryCondition* GetSelectedBC() override;
  void PrepareResult(int kind) override;
  CBoundaryCondition* FindBC(int id) override;
  void SetSelection(int category, int value) override;
  void ToggleSelection(int id, int category) override;
  void Serialize(CArchive& ar, int version) override;
  void Calculate() override;
  int CountSelectedBCs() override;
  void DeleteBC(int id) override;
  void DeleteSelectedBCs() override;
  void ClearModel() override;
  void CreateElements(const std::vector<std::array<int, 3>>& triples) override;
  CMatrix BuildPrescribed(std::vector<int>& flags) override;
  // A used medium's density: finite and not negative.
  std::string ModeUnusableValue() const override;
  // The legend titled "VP", "PRESSURE" or "VELOCITY" (nothing before a
  // calculation), squeezed to a tenth in x.
  void DrawLegendTitle(int kind) override;
  // The contour of every element; the arrow scale is computed first when it
  // is 0.
  void DrawResult(int kind) override;
  // The velocity-potential conditions, then the velocity conditions.
  void DrawConditions(const CDisplaySettings& settings) override;

  int AddVelocityPotentialBC(int flag1, int flag2, const CMatrix& values);
  int AddVelocityBC(const CMatrix& values);

  // The arrow length factor: the longest first edge of any element over the
  // greatest speed (1.0 without elements or flow).
  double ComputeVectorScale();

  std::vector<CBCVelocityPotential> m_potentialBCs;
  std::vector<CBCVelocity> m_velocityBCs;
};

// Makes the document create CAnalysisFlow for mode 3 and every unknown mode,
// and the main frame show the flow operation tree in mode 3.
void RegisterFlowMode();
