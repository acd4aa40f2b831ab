// Heat calculation on a generated square mesh: temperature 0 on the left
// side, convection to 20 (Alpha 10) on the other three sides, conductivity 1
// and heat generation 100 in every element, every boundary edge an outline
// line.
//   velk-bench-heat NODES [sparse|dense|amg|auto]
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "AnalysisHeat.h"
#include "BenchSupport.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C");
  const int nodes = argc > 1 ? std::atoi(argv[1]) : 100000;
  if (!ChooseSolver(argc > 2 ? argv[2] : "sparse")) return 2;
  const int side = GridSide(nodes);

  CAnalysisHeat heat;
  BuildHeatBenchModel(heat, side);

  const double before = CurrentMemoryMB();
  const auto start = std::chrono::steady_clock::now();
  heat.Calculate();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (heat.m_calculated != 1) {
    std::fprintf(stderr, "the calculation failed\n");
    return 1;
  }
  PrintCalculationFigures("heat", heat, wall, before);
  return 0;
}
