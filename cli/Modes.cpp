#include "Modes.h"

#include "AnalysisFlow.h"
#include "AnalysisHeat.h"

void RegisterAllModes() {
  RegisterFlowMode();
  RegisterHeatMode();
}
