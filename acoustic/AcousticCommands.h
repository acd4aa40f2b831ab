#pragma once
#include <string>

class CAnalysisAcoustic;

// The commands of the acoustic operation tree. They talk to the user only
// through the user interface and leave the document's modified flag and the
// tree selection to the tree handler unless they say otherwise.

// "決定" under "音圧", "粒子変位" or "ｱﾄﾞﾐﾀﾝｽ" (parentText): a new
// condition on the selected lines.
void InputAcousticBC(CAnalysisAcoustic& acoustic, const std::string& parentText);
// "決定" under "要素特性": a new medium for the selected elements.
void InputMedium(CAnalysisAcoustic& acoustic);
// "決定" under "観測点": the selected node (at most one) becomes an
// observation point under the entered name (the tree's "決定" then clears
// the calculated flag and marks the document modified, OK or Cancel).
void InputObservationPoint(CAnalysisAcoustic& acoustic);
// "編集" of the one selected condition: its value, or the admittance
// dialog; OK clears calculated.
void EditAcousticBC(CAnalysisAcoustic& acoustic);
// "要素特性" under "ﾓﾃﾞﾙ編集": the media, edited or deleted until the user
// closes the list.
void EditMedia(CAnalysisAcoustic& acoustic);
// "計算条件": frequency, range and kind of run; OK clears calculated and
// marks the document modified.
void EditCalcConditions(CAnalysisAcoustic& acoustic);
// "基準音圧": the reference pressure of the levels; a value that is not
// greater than 0 is refused and the old one kept.
void EditRefPressure(CAnalysisAcoustic& acoustic);
// "周波数ｽﾃｯﾌﾟ": the result window of the frequency-step table; false
// (after the message) before a calculation or without a table.
bool ShowFreqStepResult(CAnalysisAcoustic& acoustic);
