#pragma once
#include <string>

class CAnalysisHeat;

// The commands of the heat operation tree. They talk to the user only
// through the user interface and leave the document's modified flag and the
// tree selection to the tree handler unless they say otherwise.

// "決定" under "温度", "熱流速" or "外気温度" (parentText): a new condition
// on the selected lines.
void InputHeatBC(CAnalysisHeat& heat, const std::string& parentText);
// "決定" under "材料特性": a new heat material for the selected elements.
void InputHeatMaterial(CAnalysisHeat& heat);
// "決定" under "発熱要素": a new heat-generating definition for the
// selected elements.
void InputHeatSource(CAnalysisHeat& heat);
// "編集" of the one selected condition's values; OK clears calculated.
void EditHeatBC(CAnalysisHeat& heat);
// "材料特性" and "発熱要素" under "ﾓﾃﾞﾙ編集": the lists of heat materials
// and heat-generating definitions, edited or deleted until the user closes
// them; each round clears calculated and marks the document modified.
void EditHeatMaterials(CAnalysisHeat& heat);
void EditHeatSources(CAnalysisHeat& heat);
