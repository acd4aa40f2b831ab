// Acoustic calculation on a generated square duct 1000 x 1000 (mm) of air:
// the left side vibrates, the right side is held at pressure 0, the upper
// side has the admittance 0.5, the lower side is rigid.
//   velk-bench-acoustic single NODES [sparse|dense]
//       one solve at 400 Hz
//   velk-bench-acoustic sweep NODES [--frequencies N] [--points K] [--threads T]
//       one single solve for reference, then a sweep of N frequencies
//       (default 100) with K observation points (default 3) on at most T
//       threads (default: all the hardware has)
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "AnalysisAcoustic.h"
#include "BenchSupport.h"
#include "MeshGenerator.h"
#include "SparseSystem.h"
#include "SweepRunner.h"

namespace {

void BuildDuct(CAnalysisAcoustic& duct, int nodes) {
  const int side = GridSide(nodes);
  BuildModel(duct, RectangleMesh(side, side, 1000.0, 1000.0));
  const int air = duct.AddMaterial("空気", 0, 0, 1.205e-9, 343000.0, "");
  duct.SetSelection(2, 1);
  duct.AssignMaterial(air);
  const int piston = duct.AddParticleDisplacementBC(CMatrix::Point(0.001, 0));
  const int open = duct.AddPressureBC(1, 0, 0, CMatrix::Point(0, 0));
  const int soft = duct.AddAdmittanceBC(CMatrix::Point(0.5, 0), 0, 0, 0, 0);
  AttachToLines(duct, piston, [](double x, double) { return x == 0.0; });
  AttachToLines(duct, open, [](double x, double) { return x == 1000.0; });
  AttachToLines(duct, soft, [](double, double y) { return y == 1000.0; });
}

// Marks the nodes nearest to k points spread along the middle line.
void MarkObservationPoints(CAnalysisAcoustic& duct, int k) {
  for (int p = 0; p < k; ++p) {
    const double x = 1000.0 * (p + 1) / (k + 1), y = 500.0;
    int nearest = 0;
    double best = 1e300;
    for (int i = 0; i < duct.NodeCount(); ++i) {
      const double dx = duct.Node(i).X() - x, dy = duct.Node(i).Y() - y;
      if (dx * dx + dy * dy < best) {
        best = dx * dx + dy * dy;
        nearest = i;
      }
    }
    duct.SetSelection(1, 0);
    duct.Node(nearest).m_selected = 1;
    duct.SetObservationFlag(1, "P" + std::to_string(p + 1));
  }
}

double Calculate(CAnalysisAcoustic& duct) {
  const auto start = std::chrono::steady_clock::now();
  duct.Calculate();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (duct.m_calculated != 1) {
    std::fprintf(stderr, "the calculation failed\n");
    std::exit(1);
  }
  return wall;
}

int Usage() {
  std::fprintf(stderr,
               "usage: velk-bench-acoustic single NODES [sparse|dense]\n"
               "       velk-bench-acoustic sweep NODES [--frequencies N] [--points K] [--threads T]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C");
  ConfigureSolverThreads();  // before building: the idle BLAS pool would compete with it
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  const int nodes = std::atoi(argv[2]);
  int frequencies = 100, points = 3;
  for (int a = 3; a < argc; ++a) {
    const std::string arg = argv[a];
    if (arg == "dense") {
      SetSolverKind(SolverKind::Dense);
    } else if (arg == "sparse") {
      SetSolverKind(SolverKind::Sparse);
    } else if (a + 1 < argc && arg == "--frequencies") {
      frequencies = std::atoi(argv[++a]);
    } else if (a + 1 < argc && arg == "--points") {
      points = std::atoi(argv[++a]);
    } else if (a + 1 < argc && arg == "--threads") {
      SetSweepThreadLimit(std::atoi(argv[++a]));
    } else {
      return Usage();
    }
  }

  CAnalysisAcoustic duct;
  BuildDuct(duct, nodes);
  duct.m_frequency = 400.0;
  const double single = Calculate(duct);
  PrintCalculationFigures("acoustic single 400 Hz", duct, single);
  if (command == "single") return 0;
  if (command != "sweep" || frequencies < 1) return Usage();

  MarkObservationPoints(duct, points);
  duct.m_analysisType = 2;
  duct.m_freqLower = 50.0;
  duct.m_freqStep = 5.0;
  duct.m_freqUpper = 50.0 + 5.0 * (frequencies - 1);
  duct.m_frequency = 0.0;
  const double sweep = Calculate(duct);
  const double plain = frequencies * single;
  PrintCalculationFigures("acoustic sweep, final frequency", duct, sweep);
  std::printf("acoustic sweep: %d frequencies + the final one, %d observation points, %d threads\n",
              duct.m_sweepFigures.frequencies, points, duct.m_sweepFigures.threads);
  std::printf("  table rows      %8d\n", duct.m_freqResults.Rows());
  std::printf("  sweep           %8.3f s (%.3f s per frequency)\n", sweep, sweep / (frequencies + 1));
  std::printf("  %d single solves %8.3f s (%.3f s each)\n", frequencies, plain, single);
  std::printf("  sweep / singles %8.2f\n", sweep / plain);
  std::printf("  peak memory     %8.0f MB\n", PeakMemoryMB());
  return 0;
}
