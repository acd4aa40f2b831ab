/*
 * Prepares a fuzzing process once and drives a loaded model through its checks and edge lookups,
 * whose results are dropped: only that they return matters.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <clocale>
#include <string>
#include <vector>

#include "AllModes.h"
#include "Analysis.h"
#include "LineEdgeIndex.h"
#include "UserInterface.h"

void InitialiseFuzzing() {
  static const bool done = [] {
    std::setlocale(LC_ALL, "C");
    // The process id keeps fuzzers running side by side out of each other's settings.
    static const std::string data = "/tmp/velk-fuzz-data-" + std::to_string(getpid());
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    RegisterAllModes();
    SetUserInterface(nullptr);
    return true;
  }();
  (void)done;
}

void ExerciseModel(CAnalysis& analysis) {
  analysis.CheckModel();
  analysis.UnusableValue();
  analysis.ModelBounds();
  if (analysis.ElementCount() == 0) return;
  CLineEdgeIndex index(analysis);
  std::vector<CLineEdge> edges;
  for (int l = 0; l < analysis.LineCount(); ++l) index.EdgesOnLine(l, edges);
}
