#pragma once
#include <functional>
#include <memory>

class CAnalysis;

// The document creates the analysis object of a mode through this registry,
// so the model core knows no mode. Each mode library registers its class
// (RegisterFlowMode() and the like); a mode nobody registered, and any index
// other than 0, 1, 2, gets the flow mode (3).
using AnalysisFactory = std::function<std::unique_ptr<CAnalysis>()>;
void RegisterAnalysisMode(int mode, AnalysisFactory factory);
std::unique_ptr<CAnalysis> CreateAnalysisObject(int mode);
