/*
 * Registers the flow, structure and heat modes in one call.
 */
#include "Modes.h"

#include "AnalysisFlow.h"
#include "AnalysisHeat.h"
#include "AnalysisStructure.h"

void RegisterAllModes() {
  RegisterFlowMode();
  RegisterStructureMode();
  RegisterHeatMode();
}
