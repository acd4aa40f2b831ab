/*
 * Calls the registration of each mode in turn, from flow to heat.
 */
#include "AllModes.h"

#include "AnalysisAcoustic.h"
#include "AnalysisFlow.h"
#include "AnalysisHeat.h"
#include "AnalysisStructure.h"

void RegisterAllModes() {
  RegisterFlowMode();
  RegisterStructureMode();
  RegisterAcousticMode();
  RegisterHeatMode();
}
