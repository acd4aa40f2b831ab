#pragma once
#include <memory>
#include <vector>

#include "Analysis.h"
#include "ElementHeat.h"
#include "HeatConditions.h"

// Steady heat conduction (mode 2): the temperature T solves
// k (Laplacian T) + Q = 0 on the triangles, k the conductivity of each
// element's material and Q its heat generation. On outline lines T is
// prescribed (CBCTemperature), a heat flux leaves the body (CBCHeatFlux) or
// heat passes to the surroundings (CBCConvection). The system
//   (Kc + H) T = (fg - fq) + fc
// is symmetric positive definite once a temperature or a convection line
// holds every connected part of the mesh; otherwise it is singular and
// refused, as is a model in which no element conducts. Example:
// examples/fin-heat.velk.
class CAnalysisHeat : public CAnalysis {
 public:
  CAnalysisHeat() = default;

  int Mode() const override { return 2; }
  std::vector<std::string> NodeResultNames() const override { return {"temperature"}; }

  std::string GetInfoText() override;
  std::string GetPointInfoText(const CMatrix& point, int kind) override;
  CBoundaryCondition* GetSelectedBC() override;
  // Kind 1, the only display kind: the range of the node temperatures.
  void PrepareResult(int kind) override;
  CBoundaryCondition* FindBC(int id) override;
  void SetSelection(int category, int value) override;
  void ToggleSelection(int id, int category) override;
  void Serialize(CArchive& ar, int version) override;
  void Calculate() override;
  // Conductivities finite and not negative, heat generations finite.
  std::string ModeUnusableValue() const override;
  int CountSelectedBCs() override;
  void DeleteBC(int id) override;
  // Asks first (OK/Cancel); clears the deleted conditions' ids from lines and
  // nodes.
  void DeleteSelectedBCs() override;
  void ClearModel() override;
  void CreateElements(const std::vector<std::array<int, 3>>& triples) override;
  // The legend "TEMPERATURE" (nothing before a calculation).
  void DrawLegendTitle(int kind) override;
  // Convection, then heat flux, then temperature conditions.
  void DrawConditions(const CDisplaySettings& settings) override;
  // Temperatures of the nodes on temperature lines, assigned line by line
  // (the last line wins); flags(i) = the condition's flag 1.
  CMatrix BuildPrescribed(std::vector<int>& flags) override;

  int AddTemperatureBC(int flag1, int flag2, int flag3, const CMatrix& values);
  int AddHeatFluxBC(const CMatrix& values);
  int AddConvectionBC(const CMatrix& values);

  // The parts of the system. The boundary parts take the element edges on
  // the lines of their kind, lines in array order and edges in element order.
  std::unique_ptr<CSystemMatrix> BuildConductionMatrix();  // null when too large for the dense solver
  // H on the pattern of `like` (the conduction matrix), so K = Kc + H is an
  // entry-wise sum.
  std::unique_ptr<CSystemMatrix> BuildConvectionMatrix(const CSystemMatrix& like);
  CMatrix BuildHeatFluxVector();
  CMatrix BuildConvectionVector();
  CMatrix BuildHeatGenerationVector();

  CElementHeat& HeatElement(int i) { return static_cast<CElementHeat&>(Element(i)); }

  // In this order in every operation that visits all conditions.
  std::vector<CBCConvection> m_convectionBCs;
  std::vector<CBCHeatFlux> m_heatFluxBCs;
  std::vector<CBCTemperature> m_temperatureBCs;

 private:
  bool NoElementConducts();
  // A convection line with Alpha != 0 that carries at least one edge.
  bool AnyConvectingEdge();
  // The prescribed flags with the nodes of every convecting edge (a heat
  // transfer coefficient other than 0) marked too: both fix the temperature
  // level of the part they touch.
  std::vector<int> HeldTemperatures(std::vector<int> flags);
};

// Makes the document create CAnalysisHeat for mode 2 and the main frame
// show the heat operation tree in mode 2.
void RegisterHeatMode();
