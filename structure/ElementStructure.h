#pragma once
#include "Element.h"

class CDisplaySettings;
class CNode;

// A constant-strain triangle of the structural mode in plane strain: two
// displacements per node in the order (uxI, uyI, uxJ, uyJ, uxK, uyK), the
// stiffness B^T D B A t from the element's material (Young's modulus E =
// constant 2, Poisson's ratio nu = constant 3) and its thickness set t.
// Requires the corners counter-clockwise (the analysis object keeps them so),
// E > 0, -1 < nu < 0.5 and t > 0; CAnalysisStructure::Calculate refuses any
// other element before it gets here. A missing set reads as 0, and a zero-area
// element gives entries that are not finite. The result cache holds the six
// stresses once computed. Example: examples/plate-structure.velk.
class CElementStructure : public CElement {
 public:
  // The displacement (ux, uy, 0) at the point by the shape functions of the
  // undeformed element; the display kind does not matter.
  CMatrix ElementValueAt(const CMatrix& point, int kind) override;
  // The 6 x 6 stiffness; empties the stress cache.
  CMatrix ElementMatrix() override;

  double YoungsModulus() const;
  double PoissonsRatio() const;
  double Thickness() const;
  // D (3 x 3) of plane strain.
  CMatrix ConstitutiveMatrix() const;
  // B (3 x 6): the strains (ex, ey, gxy) of the six displacements.
  CMatrix StrainDisplacementMatrix() const;

  // Whether the point lies in the element (edges and corners included)
  // drawn with its nodes moved by scale times their displacements.
  bool ContainsInDeformedShape(const CMatrix& point, double scale) const;

  // Index 0 sigma x, 1 sigma y, 2 tau xy, 3 maximum and 4 minimum principal
  // stress, 5 von Mises stress, from the node displacements; computed once
  // and cached until the next ElementMatrix. Any other index gives 0.
  double StressComponent(int index);

  // The element of a result at its deformed position (each node moved by
  // scale times its displacement): kind 1 blends the colours of the nodes'
  // displacement magnitudes, kinds 2 to 7 fill it in the colour of
  // StressComponent(kind - 2). Grey edges when the settings show edges, and
  // the grey undeformed outline when they show the undeformed shape.
  // Nothing for an invisible element.
  void DrawDeformed(double maximum, double minimum, int kind, const CDisplaySettings& settings, double scale);
};

// The in-plane principal stresses of a plane strain state and its von
// Mises stress, which takes in the stress across the plane that holds the
// strain there at 0: sigmaZ = nu (sigmaX + sigmaY), and
// vonMises = sqrt(((s1 - s2)^2 + (s2 - sz)^2 + (sz - s1)^2) / 2).
struct CPrincipalStresses {
  double maximum = 0, minimum = 0, sigmaZ = 0, vonMises = 0;
};
CPrincipalStresses PrincipalStresses(double sigmaX, double sigmaY, double tauXY, double poisson);

// sqrt(ux^2 + uy^2) of the node's values.
double DisplacementMagnitude(const CNode& node);
