// Structural calculation on a generated square plate: fixed on the left side,
// a downward load on every outline line of the right side, every boundary
// edge an outline line. Two unknowns per node.
//   velk-bench-structure NODES [sparse|dense|amg|auto]
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "AnalysisStructure.h"
#include "BenchSupport.h"
#include "MeshGenerator.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C");
  const int nodes = argc > 1 ? std::atoi(argv[1]) : 100000;
  if (!ChooseSolver(argc > 2 ? argv[2] : "sparse")) return 2;
  const int side = GridSide(nodes);

  CAnalysisStructure plate;
  BuildModel(plate, RectangleMesh(side, side, 1.0, 1.0));
  const int steel = plate.AddMaterial("steel", 2.05e5, 0.3, 7.85e-9, 0, "");
  const int thickness = plate.AddThickness("t1", 1.0);
  AssignToAllElements(plate, steel, thickness);
  const int fixed = plate.AddConstraintBC(1, 1, 0, CMatrix::Point(0, 0));
  const int load = plate.AddLoadBC(CMatrix::Point(0, -1), "load");
  AttachToLines(plate, fixed, [](double x, double) { return x == 0.0; });
  AttachToLines(plate, load, [](double x, double) { return x == 1.0; });

  const auto start = std::chrono::steady_clock::now();
  plate.Calculate();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (plate.m_calculated != 1) {
    std::fprintf(stderr, "the calculation failed\n");
    return 1;
  }
  PrintCalculationFigures("structure", plate, wall);
  return 0;
}
