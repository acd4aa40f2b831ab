#include "Modes.h"

#include "AnalysisAcoustic.h"
#include "AnalysisFlow.h"

void RegisterAllModes() {
  RegisterFlowMode();
  RegisterAcousticMode();
}
