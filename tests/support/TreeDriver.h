#pragma once
#include <string>

#include "Analysis.h"
#include "OperationTree.h"
#include "ScriptedInterface.h"

// Clicks items of a mode's operation tree as the main frame's tree does:
// the handler runs when the selection changes, and when it asks for the
// parent to be selected, the parent becomes the selected item and is handled
// in turn. Clicking the item that is already selected does nothing.
class CTreeDriver {
 public:
  CTreeDriver(COperationHandler& handler, CScriptedInterface& ui);
  // The path from below the root, e.g. "ﾓﾃﾞﾙ作成/境界条件/流速/決定"; a path
  // that the tree does not have fails the test.
  void Click(const std::string& path);
  const std::string& Selected() const { return m_selected; }

 private:
  void Select(const std::string& path);

  COperationHandler& m_handler;  // borrowed
  CScriptedInterface& m_ui;      // borrowed
  CTreeItem m_tree;
  std::string m_selected;  // path of the selected item, "" for the root
};

// A mode's analysis that counts its range computations (one per result
// kind shown, not per redraw).
template <class TAnalysis>
class CCountingResults : public TAnalysis {
 public:
  void PrepareResult(int kind) override {
    ++prepared;
    TAnalysis::PrepareResult(kind);
  }
  int prepared = 0;
};

// Selects the visible outline lines of the side x = value.
inline void SelectSide(CAnalysis& model, double x) {
  for (auto& line : model.m_lines)
    if (line.m_visible && line.m_start.At(0) == x && line.m_end.At(0) == x) line.m_selected = 1;
}

// The selected nodes, lines, elements and conditions together.
inline int SelectedEntities(CAnalysis& model) {
  return model.CountSelectedNodes() + model.CountSelectedLines() + model.CountSelectedElements() +
         model.CountSelectedBCs();
}

// The outline lines that carry the condition.
inline int LinesWith(const CAnalysis& model, int bcId) {
  int n = 0;
  for (const auto& line : model.m_lines) n += line.m_bcId == bcId;
  return n;
}
