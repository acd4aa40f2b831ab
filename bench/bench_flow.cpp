// Flow calculation on a generated square mesh: potential 0 on the left side,
// 1 on the right side, every boundary edge an outline line.
//   velk-bench-flow NODES [sparse|dense|amg|auto]
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "AnalysisFlow.h"
#include "BenchSupport.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C");
  const int nodes = argc > 1 ? std::atoi(argv[1]) : 100000;
  if (!ChooseSolver(argc > 2 ? argv[2] : "sparse")) return 2;
  const int side = GridSide(nodes);

  CAnalysisFlow flow;
  BuildFlowBenchModel(flow, side);

  const double before = CurrentMemoryMB();
  const auto start = std::chrono::steady_clock::now();
  flow.Calculate();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (flow.m_calculated != 1) {
    std::fprintf(stderr, "the calculation failed\n");
    return 1;
  }
  PrintCalculationFigures("flow", flow, wall, before);
  return 0;
}
