#pragma once
#include "Element.h"

// A linear triangle of the acoustic mode. Its medium is the element's
// material: constant 1 the density rho, constant 4 the sound speed c; an
// element without one takes kDefaultDensity and kDefaultSoundSpeed.
//
// The matrices use the signed area (elements are kept counter-clockwise);
// a zero-area element or a medium with sound speed 0 gives non-finite
// entries, which the solve reports as a singular system. Nothing here writes
// to the element or the model, so solves on several threads may share it.
class CElementAcoustic : public CElement {
 public:
  static constexpr double kDefaultDensity = 1.093e-9;
  static constexpr double kDefaultSoundSpeed = 314000.0;

  // Component 0: the node pressures interpolated at the point; for kind 2
  // the node levels are interpolated instead (not the level of the
  // interpolated pressure).
  CMatrix ElementValueAt(const CMatrix& point, int kind) override;
  // The triangle blended between the colours of its corners' pressures
  // (kind 1) or levels (kind 2), 0 for any other kind; no velocity lines.
  void DrawContour(double maximum, double minimum, int kind, const CDisplaySettings& settings) override;
  // What a result kind shows at a corner (0 = I, 1 = J, 2 = K): kind 1 the
  // node pressure, kind 2 its level against the current analysis object's
  // reference pressure, 0 for any other kind.
  double CornerValue(int corner, int kind) const;

  double Density() const;
  double SoundSpeed() const;
  // A (b_r b_s + c_r c_s), rows and columns I, J, K.
  CMatrix StiffnessMatrix() const;
  // A / (12 c^2) [[2, 1, 1], [1, 2, 1], [1, 1, 2]].
  CMatrix MassMatrix() const;
  // StiffnessMatrix - (2 pi f)^2 MassMatrix, 2 pi taken as 6.283184.
  CMatrix HelmholtzMatrix(double f) const;
};
