#pragma once
#include <string>

class CAnalysisStructure;

// The commands of the structural operation tree. They talk to the user only
// through the user interface and leave the calculated flag, the document's
// modified flag and the tree selection to the tree handler unless they say
// otherwise.

// "決定" under "拘束・変位" or "荷重" (parentText): a new constraint or load
// on the selected outline lines and nodes.
void InputStructBC(CAnalysisStructure& model, const std::string& parentText);
// "決定" under "材料特性": a new material for the selected elements.
void InputStructMaterial(CAnalysisStructure& model);
// "決定" under "板厚特性": a new thickness set for the selected elements.
void InputStructThickness(CAnalysisStructure& model);
// "材料特性" and "板厚特性" under "ﾓﾃﾞﾙ編集": the list of sets, edited or
// deleted until the user closes it; each round clears calculated and marks
// the document modified.
void EditStructMaterials(CAnalysisStructure& model);
void EditStructThicknesses(CAnalysisStructure& model);
// "編集" of the one selected constraint or load; OK clears calculated.
void EditStructBC(CAnalysisStructure& model);
// "表示設定": the magnification of the deformed shape and the undeformed
// outline.
void EditStructResultSettings(CAnalysisStructure& model);
