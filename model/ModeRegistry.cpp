/*
 * Maps mode numbers to factories; creation falls back to mode 3 and returns null if that is not
 * registered.
 */
#include "ModeRegistry.h"

#include <map>

#include "Analysis.h"

namespace {
// Built on first use, so registration during static initialisation also works.
std::map<int, AnalysisFactory>& Factories() {
  static std::map<int, AnalysisFactory> factories;
  return factories;
}
}  // namespace

void RegisterAnalysisMode(int mode, AnalysisFactory factory) { Factories()[mode] = std::move(factory); }

std::unique_ptr<CAnalysis> CreateAnalysisObject(int mode) {
  auto& f = Factories();
  auto it = (mode >= 0 && mode <= 2) ? f.find(mode) : f.end();
  if (it == f.end()) it = f.find(3);
  return it == f.end() ? nullptr : it->second();
}
