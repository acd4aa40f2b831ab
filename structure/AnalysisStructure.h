#pragma once
#include <string>
#include <vector>

#include "Analysis.h"
#include "BCConstraint.h"
#include "BCLoad.h"
#include "ElementStructure.h"

// Structural analysis of a plate in plane strain (mode 0): the displacements
// (ux, uy) of every node under supports and forced displacements
// (CBCConstraint) and forces (CBCLoad) on outline lines and nodes, then the
// stresses of each element (CElementStructure). Unknowns are interleaved per
// node: 2(n - 1) is ux and 2(n - 1) + 1 is uy of node number n. Every element
// needs a material (E > 0, -1 < nu < 0.5) and a thickness set (t > 0), or
// the calculation is refused; a body that is not held (no support, or a
// mechanism) is a singular system and is refused at the solve.
// m_vectorScale is the deformation magnification of the result display (not
// stored): chosen from the model after every calculation and load, unless the
// user typed one, which stays while the object (the open model) lives.
// Example: examples/plate-structure.velk.
class CAnalysisStructure : public CAnalysis {
 public:
  CAnalysisStructure();

  int Mode() const override { return 0; }
  int DofsPerNode() const override { return 2; }
  std::vector<std::string> NodeResultNames() const override { return {"displacement x", "displacement y"}; }
  // The supports' forces: the element forces k_e u_e summed at each held
  // node, less the loads there (the stiffness is the element matrices'
  // sum alone). They balance the applied loads to the solve's rounding.
  std::vector<CReaction> Reactions() override;

  std::string GetInfoText() override;
  std::string GetElementInfoText(int elementId, int kind) override;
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
  void ApplyPrescribed(CSystemMatrix& K, const CMatrix& u, CMatrix& F, const std::vector<int>& flags) override;
  std::unique_ptr<CSystemMatrix> AssembleMatrix() override;
  CMatrix BuildPrescribed(std::vector<int>& flags) override;
  CMatrix BuildLoadVector() override;
  // The legend titled by the kind ("ABSOLUTE DISPLACEMENT", "STRESS-X", ...;
  // nothing before a calculation), squeezed to a tenth in x.
  void DrawLegendTitle(int kind) override;
  // Every element at its deformed position, magnified by m_vectorScale.
  void DrawResult(int kind) override;
  // The constraints, then the loads.
  void DrawConditions(const CDisplaySettings& settings) override;
  // With a result shown: the model and its deformed shape together.
  CMatrix DrawnBounds(int kind) const override;

  // The largest displacement is drawn as this fraction of the model's size
  // (the larger side of ModelBounds).
  static constexpr double kDeformedFraction = 0.1;
  // The magnification that draws the largest node displacement at
  // kDeformedFraction of the model's size, to three significant digits; 0
  // when nothing moved or the model has no size.
  double AutomaticMagnification() const;
  // After a calculation or a load: the automatic magnification, unless the
  // user typed one (or nothing moved).
  void ChooseMagnification();
  // A magnification typed by the user; it wins over the automatic one.
  void SetTypedMagnification(double magnification);
  bool MagnificationTyped() const { return m_magnificationTyped; }

  // Appends a constraint (kind 0) with the flags X, Y, third and the values;
  // returns its new id.
  int AddConstraintBC(int flagX, int flagY, int flag3, const CMatrix& values);
  // Appends a load (kind 1) with the values (Fx, Fy, 0) and the name;
  // returns its new id.
  int AddLoadBC(const CMatrix& values, const std::string& name);

  CElementStructure& StructuralElement(int i) { return static_cast<CElementStructure&>(Element(i)); }

  std::vector<CBCConstraint> m_constraints;
  std::vector<CBCLoad> m_loads;

 private:
  // Shows why an element's material or thickness set cannot be calculated;
  // true when the calculation is refused.
  bool RefuseInvalidProperties();

  bool m_magnificationTyped = false;
};

// Makes the document create CAnalysisStructure for mode 0, and the main
// frame show the structural operation tree in mode 0.
void RegisterStructureMode();
