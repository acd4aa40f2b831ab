/*
 * Gives the benchmarks their models, memory readings and printed report. For a before-and-after
 * memory figure, a caller builds the model, reads CurrentMemoryMB, runs Calculate and passes the
 * reading to PrintCalculationFigures. The two memory functions measure the whole process, and the
 * peak never falls again.
 */
#include "BenchSupport.h"

#include <sys/resource.h>

#include <cmath>
#include <cstdio>

#include "AnalysisFlow.h"
#include "AnalysisHeat.h"
#include "MeshGenerator.h"

// A side of n cells has n + 1 nodes, hence the minus one: 100000 nodes give a root of 316.2,
// rounded to 316, so 315 cells and 99856 nodes. The lower bound keeps one cell for tiny counts.
int GridSide(int nodes) { return std::max(1, static_cast<int>(std::lround(std::sqrt(static_cast<double>(nodes)))) - 1); }

bool ChooseSolver(const std::string& name) {
  SolverKind kind;
  // kind is uninitialised until the lookup succeeds, so it is read only in this branch; an unknown
  // name leaves the current solver as it was.
  if (SolverKindFromName(name, kind)) {
    SetSolverKind(kind);
    return true;
  }
  std::fprintf(stderr, "unknown solver '%s' (sparse, dense, amg or auto)\n", name.c_str());
  return false;
}

double PeakMemoryMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux reports ru_maxrss in kilobytes.
  return usage.ru_maxrss / 1024.0;
}

double CurrentMemoryMB() {
  // Stays 0, and so does the result, when the status file cannot be opened or has no VmRSS line.
  double kb = 0;
  if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::sscanf(line, "VmRSS: %lf kB", &kb) == 1) break;
    std::fclose(f);
  }
  return kb / 1024.0;
}

void PrintCalculationFigures(const std::string& label, const CAnalysis& a, double wall, double memoryBeforeMB) {
  const CCalculationTimings& t = a.m_timings;
  // Index, assembly, elimination and storing are left out, so the ratio below shows their
  // overhead: a total of 3 s with 2 s here prints 1.50. A solver time of zero prints 0.00 instead
  // of dividing.
  const double solver = t.analyse + t.factorise + t.solve;
  std::printf("%s: %d nodes, %d elements, %d outline lines, solver %s\n", label.c_str(), a.NodeCount(),
              a.ElementCount(), a.LineCount(), t.method.c_str());
  std::printf("  edge index      %8.3f s\n", t.index);
  std::printf("  prescribed      %8.3f s\n", t.prescribed);
  std::printf("  load vector     %8.3f s\n", t.load);
  std::printf("  assembly        %8.3f s\n", t.assemble);
  std::printf("  elimination     %8.3f s\n", t.eliminate);
  std::printf("  analyse         %8.3f s\n", t.analyse);
  std::printf("  factorise       %8.3f s\n", t.factorise);
  std::printf("  solve           %8.3f s\n", t.solve);
  std::printf("  store results   %8.3f s\n", t.store);
  std::printf("  calculation     %8.3f s (wall %.3f s)\n", t.total, wall);
  std::printf("  total / solver  %8.2f\n", solver > 0 ? t.total / solver : 0.0);
  if (t.method == "AMG") std::printf("  iterations      %8d (relative residual %.2e)\n", t.iterations, t.residual);
  std::printf("  peak memory     %8.0f MB\n", PeakMemoryMB());
  // The default of -1 skips this part. With 200 MB before and a peak of 650 MB it prints 450 MB
  // more; the peak counts from process start, so a higher one reached while building the model
  // would show up here too.
  if (memoryBeforeMB >= 0)
    std::printf("  model / calc    %8.0f MB before, %.0f MB more at the peak\n", memoryBeforeMB,
                PeakMemoryMB() - memoryBeforeMB);
}

void BuildFlowBenchModel(CAnalysisFlow& flow, int side) {
  BuildModel(flow, RectangleMesh(side, side, 1.0, 1.0));
  AddFlowBenchConditions(flow);
}

void AddFlowBenchConditions(CAnalysisFlow& flow) {
  const int left = flow.AddVelocityPotentialBC(1, 0, CMatrix::Point(0, 0));
  const int right = flow.AddVelocityPotentialBC(1, 0, CMatrix::Point(1, 0));
  // Exact comparison, so a mesh built elsewhere must have its sides at exactly 0 and 1; a border
  // at 0.9999999 would get no condition.
  AttachToLines(flow, left, [](double x, double) { return x == 0.0; });
  AttachToLines(flow, right, [](double x, double) { return x == 1.0; });
}

void BuildHeatBenchModel(CAnalysisHeat& heat, int side) {
  BuildModel(heat, RectangleMesh(side, side, 1.0, 1.0));
  const int air = heat.AddConvectionBC(CMatrix::Point(20, 10));
  const int base = heat.AddTemperatureBC(1, 0, 0, CMatrix::Point(0, 0));
  // Accepts every outline line, so those on the left side are given both the convection and the
  // fixed temperature.
  AttachToLines(heat, air, [](double, double) { return true; });
  AttachToLines(heat, base, [](double x, double) { return x == 0.0; });
  AssignToAllElements(heat, heat.AddMaterial("k", 0, 0, 1.0, 0, ""), heat.AddThickness("Q", 100.0));
}
