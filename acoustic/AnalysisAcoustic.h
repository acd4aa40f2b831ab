#pragma once
#include <memory>
#include <string>
#include <vector>

#include "AcousticConditions.h"
#include "Analysis.h"
#include "ElementAcoustic.h"

class CProgressBar;
struct CHelmholtzSetup;

// Figures of the last frequency-step calculation (for benchmarks).
struct CSweepFigures {
  int frequencies = 0;  // s; the final frequency is solved besides them
  int threads = 0;      // threads that solved them (in each process)
  int processes = 1;    // processes that shared them (under mpirun)
  double seconds = 0;   // the whole calculation, wall clock
};

// Acoustics (mode 1): the harmonic sound pressure p of the two-dimensional
// Helmholtz equation on linear triangles, each element in its medium (rho,
// c). Outline lines carry a prescribed pressure, a particle displacement U
// (a vibrating boundary, the load rho omega^2 U) or an admittance i y (the
// boundary term k y, so everything stays real). The assembled system
// (sum(K_e - omega^2 M_e) - B) p = F is symmetric but indefinite; it is
// singular at the resonances of a model without pressure or admittance
// lines, which the calculation reports naming the frequency.
//
// A run solves at m_frequency, or (m_analysisType 2) at every frequency of
// the range m_freqLower, m_freqLower + m_freqStep, ... up to m_freqUpper,
// recording the pressure of the observation points in m_freqResults, and
// then at the final frequency whose field the nodes keep. The frequencies of
// a sweep are solved in parallel threads with one symbolic factorisation;
// the table is the same as that of solving them one after the other.
// Example: examples/duct-acoustic.
class CAnalysisAcoustic : public CAnalysis {
 public:
  static constexpr double kDefaultRefPressure = 2e-9;

  CAnalysisAcoustic() = default;

  int Mode() const override { return 1; }
  std::vector<std::string> NodeResultNames() const override { return {"sound pressure"}; }

  // ---- Slots of the analysis interface ----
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
  // Media with a finite density not below 0 and a finite sound speed above
  // 0, frequencies finite and not negative, the diameters and sound speeds
  // of pipes on lines finite and above 0.
  std::string ModeUnusableValue() const override;
  int CountSelectedBCs() override;
  void DeleteBC(int id) override;
  void DeleteSelectedBCs() override;
  void ClearModel() override;
  void CreateElements(const std::vector<std::array<int, 3>>& triples) override;
  void ApplyPrescribed(CSystemMatrix& A, const CMatrix& P, CMatrix& F, const std::vector<int>& flags) override;
  CMatrix BuildPrescribed(std::vector<int>& flags) override;
  // The range legend titled by LegendTitle; nothing before a calculation.
  void DrawLegendTitle(int kind) override;
  // The particle displacements, then the sound pressures, then the
  // admittances.
  void DrawConditions(const CDisplaySettings& settings) override;

  // ---- Conditions ----
  int AddPressureBC(int flag1, int flag2, int flag3, const CMatrix& values);
  int AddParticleDisplacementBC(const CMatrix& values);
  // Kind 2 when byShape is 0, kind 3 when it is 1; the pipe fields are kept
  // whatever the kind, the flange as the integer part of the argument.
  int AddAdmittanceBC(const CMatrix& values, double pipeDiameter, double flange, double soundSpeed, int byShape);

  // ---- The system at one frequency f (Hz) ----
  // Sum of the element Helmholtz matrices minus BuildAdmittanceMatrix; null
  // (after a message) when the dense solver cannot hold the model.
  std::unique_ptr<CSystemMatrix> BuildSystemMatrix(double f);
  // (omega / c) L y / 6 [[2, 1], [1, 2]] on every element edge of an
  // admittance line, c the element's sound speed.
  std::unique_ptr<CSystemMatrix> BuildAdmittanceMatrix(double f);
  // omega^2 rho U L / 2 at both nodes of every element edge on a particle
  // displacement line.
  CMatrix BuildDisplacementLoad(double f);
  // Builds and solves the system at f and stores the node pressures; false
  // (nothing stored) for a singular system or when the matrix cannot be made.
  bool SolveAtFrequency(double f);

  // ---- Results ----
  // 10 log10(p^2 / p0^2) with p0 = m_refPressure; 0 when |p| <= p0.
  double SoundPressureLevel(double p) const;
  // What the contour shows at node i: kind 1 the pressure, kind 2 its level,
  // 0 for any other kind.
  double NodeDisplayValue(int i, int kind) const;
  // The frequency whose field the nodes hold after a calculation: a sweep
  // ends at m_frequency, or at m_freqUpper when m_frequency is 0.
  double FieldFrequency() const;
  // The legend title: "PRESSURE", "SPL" or "---", then "-<FieldFrequency>Hz";
  // "" before a calculation (no legend is drawn then).
  std::string LegendTitle(int kind) const;
  // The frequency-step table as tab-separated lines "node id, frequency,
  // pressure", one per row, "\n" line ends.
  std::string FrequencyTableText() const;

  CElementAcoustic& AcousticElement(int i) { return static_cast<CElementAcoustic&>(Element(i)); }
  const CElementAcoustic& AcousticElement(int i) const {
    return static_cast<const CElementAcoustic&>(Element(i));
  }

  // ---- Fields ----
  std::vector<CBCAdmittance> m_admittanceBCs;
  std::vector<CBCSoundPressure> m_pressureBCs;
  std::vector<CBCParticleDisplacement> m_displacementBCs;
  double m_frequency = 0;       // Hz, the frequency of a single run
  double m_refPressure = kDefaultRefPressure;
  double m_freqUpper = 0;
  double m_freqLower = 0;
  double m_freqStep = 0;
  int m_analysisType = 1;       // 1 single frequency, 2 frequency-step analysis
  // Frequency-step table: one row (node id, frequency, pressure) per
  // frequency and observation point, by frequency, within one frequency in
  // node-array order; 0 rows after a single-frequency run.
  CMatrix m_freqResults;
  CSweepFigures m_sweepFigures;

  // Under mpirun, on a process other than 0: its share of the frequencies of
  // a sweep of `steps` frequencies that process 0 started
  // (SweepDistribution.h).
  void CalculateSweepShare(int steps);

 private:
  // Everything of the system that does not change with the frequency; false
  // (after a message) when the global matrix cannot be made.
  bool PrepareSetup(CHelmholtzSetup& setup, CCalculationTimings* timings);
  void CollectConditionEdges(CHelmholtzSetup& setup);
  // Memory of one solve at one frequency, for the number of parallel solves:
  // the matrices and vectors, and what the factorisation took.
  double BytesPerSolve(const CHelmholtzSetup& setup, double factorisationBytes) const;
  // The system at f; read-only on the model, safe on several threads.
  std::unique_ptr<CSystemMatrix> AssembleAdmittance(const CHelmholtzSetup& setup, double f) const;
  std::unique_ptr<CSystemMatrix> AssembleSystem(const CHelmholtzSetup& setup, double f) const;
  CMatrix DisplacementLoad(const CHelmholtzSetup& setup, double f) const;
  // Builds, eliminates and solves at f into p; false when the solve or its
  // check failed (outcome, when given, tells what). Reads the model only
  // (safe on several threads); records the phases in timings and the
  // solver's peak memory in solverBytes when they are given.
  bool SolveFrequency(const CHelmholtzSetup& setup, double f, CMatrix& p, CCalculationTimings* timings,
                      double* solverBytes = nullptr, CSolveResult* outcome = nullptr);
  // The frequency-step part of Calculate: the table of the range and the
  // field of the final frequency; false after the singular-system message.
  bool CalculateSweep(const CHelmholtzSetup& setup, int steps, double finalFrequency, CProgressBar& bar,
                      CMatrix& table, CMatrix& field);
  // The message of the failed solve naming the frequency; the calculated
  // flag becomes 0.
  void ReportSolveFault(double f, const CSolveResult& outcome);
  // Whether the run solves at 0 Hz, where the system is the Laplacian alone
  // (the mass, admittance and vibration terms vanish with the frequency) and
  // every connected part needs a pressure. At any other frequency a part
  // with walls only is regular except at its resonances, which the solve
  // reports.
  bool SolvesZeroFrequency() const;
};

// 10 log10(p^2 / p0^2) when p^2 > p0^2, else 0.0: never negative.
double SoundPressureLevel(double p, double p0);

// Makes the document create CAnalysisAcoustic for mode 1, and the main frame
// show the acoustic operation tree in mode 1.
void RegisterAcousticMode();
