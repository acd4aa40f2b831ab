#pragma once
#include <string>

#include "BoundaryCondition.h"

// A prescribed sound pressure on outline lines (kind 0): values (P, 0, 0),
// flag 1 = 1 marks the pressure as prescribed.
class CBCSoundPressure : public CBoundaryCondition {
 public:
  // The line marker and the label on every line that carries it.
  void Draw(const CDisplaySettings& settings) override;
  // The text drawn beside the lines: "   P=<P>".
  std::string Label() const;
};

// A vibrating boundary (kind 1): values (U, 0, 0), U the amplitude of the
// particle displacement normal to the lines. It drives the field with the
// load rho omega^2 U on the lines.
class CBCParticleDisplacement : public CBoundaryCondition {
 public:
  void Draw(const CDisplaySettings& settings) override;
  // "   U=<U>"
  std::string Label() const;
};

// An acoustic admittance i y on outline lines, purely imaginary, so the
// system stays real. Kind 2: y is values[0]. Kind 3: the lines are the open
// end of a pipe and y follows from its diameter, flange and sound speed
// (PipeEndAdmittance); values[0] then only keeps what the dialog held. A kind-2
// condition keeps the pipe fields too, unused. The fields are not checked
// here; the calculation refuses a kind-3 diameter or sound speed that is not
// above 0 (ModeUnusableValue).
class CBCAdmittance : public CBoundaryCondition {
 public:
  // The base record, then pipe diameter, flange and sound speed (doubles).
  void Serialize(CArchive& ar) override;
  void Draw(const CDisplaySettings& settings) override;

  // The admittance coefficient y at frequency f (Hz).
  double AdmittanceAt(double f) const;
  // The integer part of the flange field: 1 selects the flanged end; a value
  // that is no integer's double (infinite, not a number) counts as 0.
  int FlangeIndex() const;
  // "   G=<y>" for kind 2, "   <diameter> PIPE" for kind 3, "" otherwise.
  std::string Label() const;

  double m_soundSpeed = 0;    // c of the pipe formula
  double m_pipeDiameter = 0;  // inner diameter d of the pipe
  double m_flange = 0.0;      // 1.0: the pipe end has a flange; read through its integer part
};

// The admittance coefficient of the open end of a pipe of diameter d: the end
// acts as the pipe lengthened by the end correction (0.82 r with a flange,
// 0.61 r without) and closed by zero pressure, y = -1 / tan(k e r), with the
// wave number k = 2 pi f / c taken with the constant 6.283184.
double PipeEndAdmittance(double f, int flange, double d, double c);
