#pragma once
#include <string>

class CAnalysisFlow;

// The commands of the flow operation tree. They talk to the user only
// through the user interface and leave the calculated flag, the document's
// modified flag and the tree selection to the tree handler unless they say
// otherwise.

// "決定" under "速度ﾎﾟﾃﾝｼｬﾙ" or "流速" (parentText): a new condition on the
// selected lines.
void InputFlowBC(CAnalysisFlow& flow, const std::string& parentText);
// "編集" of the one selected condition's value; OK clears calculated.
void EditFlowBC(CAnalysisFlow& flow);
// "決定" under "要素特性": a new medium for the selected elements.
void InputFlowMedium(CAnalysisFlow& flow);
// "要素特性" under "ﾓﾃﾞﾙ編集": the list of media, edited or deleted until
// the user closes it; each round clears calculated and marks the document
// modified.
void EditFlowMedia(CAnalysisFlow& flow);
// "設定": the velocity arrows (switch and scale).
void EditFlowResultSettings(CAnalysisFlow& flow);
