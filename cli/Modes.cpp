#include "Modes.h"

#include "AnalysisFlow.h"

void RegisterAllModes() { RegisterFlowMode(); }
