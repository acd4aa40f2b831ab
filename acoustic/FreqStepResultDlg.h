#pragma once
#include <string>

#include "FreqStepGraph.h"
#include "UserInterface.h"

class CAnalysisAcoustic;

// "周波数ｽﾃｯﾌﾟ解析結果": the pressure (or its level) of one observation
// point over the frequencies of the last frequency-step analysis, optionally
// minus a second point, with a read-out cursor. It works on its own copy of
// the table and changes nothing in the model. The shell shows it in a
// window of its own, which sets the members from its controls and paints
// what Redraw computes.
class CFreqStepResultDlg : public CDialogData {
 public:
  std::string Title() const override { return "周波数ｽﾃｯﾌﾟ解析結果"; }

  // The table, the observation points (node-array order) and the reference
  // pressure of the analysis object.
  void Load(const CAnalysisAcoustic& analysis);
  // The curve of the chosen points and its scales for a graph area of the
  // size; false when there is nothing to draw.
  bool Redraw(int width, int height);
  // "ﾃﾞｰﾀ表示": the rows of the last redraw, one "frequency\tvalue" line
  // each, in the information dialog.
  void ShowDataListing();

  CFreqStepGraph m_graph;   // table, reference pressure, switches and scales
  int m_pointIndex = 0;     // entry of the point combo ("観測点"), -1 none
  int m_differenceIndex = 0;  // entry of the difference combo ("-")
  int m_slider = 0;         // read-out position, 0 ... 1000
};
