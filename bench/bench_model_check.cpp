// The checks that run before every calculation, on the generated flow
// square: the shared value rules (coordinates, element shapes, condition
// values), the connected parts and the floating-part rule.
//   velk-bench-model-check ELEMENTS
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "AnalysisFlow.h"
#include "BenchSupport.h"
#include "ConnectedParts.h"

namespace {

template <class Fn>
double Seconds(Fn fn) {
  const auto start = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C");
  const int elements = argc > 1 ? std::atoi(argv[1]) : 1000000;
  const int side = static_cast<int>(std::lround(std::sqrt(elements / 2.0)));
  CAnalysisFlow flow;
  BuildFlowBenchModel(flow, side);
  std::vector<int> flags(flow.NodeCount(), 0);
  flow.BuildPrescribed(flags);

  bool usable = false, held = false;
  int parts = 0;
  const double values = Seconds([&] { usable = flow.UnusableValue().empty(); });
  const double finder = Seconds([&] { parts = FindConnectedParts(flow).Count(); });
  const double floating =
      Seconds([&] { held = flow.FloatingPartMessage(flags, CAnalysis::PartHold::Level, "").empty(); });
  std::printf("elements %d\nnodes %d\nparts %d\n", flow.ElementCount(), flow.NodeCount(), parts);
  std::printf("value_rules_s %.4f\nconnected_parts_s %.4f\nfloating_check_s %.4f\n", values, finder, floating);
  return usable && held && parts == 1 ? 0 : 1;
}
