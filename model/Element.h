#pragma once
#include "Entity.h"
#include "Matrix.h"
#include "ResultCache.h"

class CDisplaySettings;
class CNode;
class CMaterialProperty;
class CThicknessProperty;

// A linear triangle I, J, K. The flow mode uses this class as it is; the other
// modes derive their own element classes and override some slots. The formulas
// use the signed area, so the analysis object keeps every element
// counter-clockwise (NormalizeOrientation); a zero-area element gives
// non-finite coefficients.
class CElement : public CEntity {
 public:
  void Serialize(CArchive& ar) override;
  // The element coloured by a result kind between maximum and minimum
  // (kind 1: blended node potentials, 2 pressure, 3 and 4 speed; kind 4 and
  // the show-vectors switch add the velocity arrow of the current analysis
  // object's vector scale).
  virtual void DrawContour(double maximum, double minimum, int kind, const CDisplaySettings& settings);
  // The triangle blended between the colours of the three corner values
  // (I, J, K) and, when the settings show edges, its grey outline; named by
  // the element's id. Nothing for an invisible element.
  void DrawValueContour(const double values[3], double maximum, double minimum, const CDisplaySettings& settings);
  // The element of the plain model: fill and white edges as the settings say.
  virtual void Draw(const CDisplaySettings& settings);
  // Result values of a display kind at a point; flow: kind 1 potential,
  // kind 2 pressure, kinds 3 and 4 velocity (vx, vy, speed).
  virtual CMatrix ElementValueAt(const CMatrix& point, int kind);
  // The element matrix of the mode; here the Laplace matrix
  // A (c_r c_s + b_r b_s). Empties the result cache. Reads nothing but this
  // element, its nodes and its properties: the assembly makes the matrices
  // of different elements on several threads at once.
  virtual CMatrix ElementMatrix();

  // Signed area, positive when I, J, K run counter-clockwise.
  double Area() const;
  double EdgeLengthIJ() const;
  double EdgeLengthJK() const;
  double EdgeLengthKI() const;
  // In the closed triangle: a point on an edge or at a corner is inside.
  bool ContainsPoint(const CMatrix& point) const;
  // The last material (thickness set) in list order with the element's id.
  CMaterialProperty* GetMaterial() const;
  CThicknessProperty* GetThickness() const;

  // Linear shape function coefficients of corner i (0 = I, 1 = J, 2 = K):
  // N_i(x, y) = a[i] + b[i] x + c[i] y.
  void ShapeCoefficients(double a[3], double b[3], double c[3]) const;
  // Flow results, cached: 0 dynamic pressure, 1 vx, 2 vy, 3 speed.
  double FlowResult(int index);

  // Swaps J and K when the corners run clockwise.
  void NormalizeOrientation();
  // Points the node pointers at the node array by the node numbers.
  void ResolveNodes(CNode* nodes);

  CNode* Node(int corner) const { return m_nodes[corner]; }

  int m_materialId = 0;
  int m_thicknessId = 0;
  CNode* m_nodes[3] = {nullptr, nullptr, nullptr};  // borrowed: into the analysis object's node array
  int m_nodeNumbers[3] = {0, 0, 0};                  // 1-based positions in that array
  CResultCache m_resultCache;                        // per-element results of the mode; empty = not computed

 protected:
  // The plain element with the fill colour it has when not selected.
  void DrawFilled(const CDisplaySettings& settings, int fillColour);
};
