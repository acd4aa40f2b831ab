#pragma once
#include <string>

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
