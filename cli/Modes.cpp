#include "Modes.h"

#include "AnalysisFlow.h"
#include "AnalysisStructure.h"

void RegisterAllModes() {
  RegisterFlowMode();
  RegisterStructureMode();
}
