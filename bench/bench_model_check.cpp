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
#include "AnalysisStructure.h"
#include "BenchSupport.h"
#include "ConnectedParts.h"
#include "MeshGenerator.h"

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
  // The plate of the same mesh held on its left side: its rule also looks
  // for pieces that turn about a single node.
  bool plateHeld = false;
  double plateCheck = 0;
  {
    CAnalysisStructure plate;
    BuildModel(plate, RectangleMesh(side, side, 1.0, 1.0));
    std::vector<int> supports(2 * plate.NodeCount(), 0);
    for (int i = 0; i < plate.NodeCount(); ++i)
      if (plate.Node(i).X() == 0.0) supports[2 * i] = supports[2 * i + 1] = 1;
    plateCheck =
        Seconds([&] { plateHeld = plate.FloatingPartMessage(supports, CAnalysis::PartHold::Rigid, "").empty(); });
  }
  std::printf("elements %d\nnodes %d\nparts %d\n", flow.ElementCount(), flow.NodeCount(), parts);
  std::printf("plate_floating_check_s %.4f\n", plateCheck);
  std::printf("value_rules_s %.4f\nconnected_parts_s %.4f\nfloating_check_s %.4f\n", values, finder, floating);
  return usable && held && plateHeld && parts == 1 ? 0 : 1;
}
