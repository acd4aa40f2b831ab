#pragma once
#include "OperationTree.h"

// The structural mode's operation tree ("VELK-構造解析"): supports, loads,
// materials and plate thicknesses on the selection, their editing, the
// calculation and the seven results on the deformed mesh, each item handled
// as the user clicks it.
class CStructureTreeHandler : public COperationHandler {
 public:
  CTreeItem BuildTree() override { return BuildStructTree(); }
  void OnTreeItem(const std::string& text, const std::string& parent) override { OnStructTreeItem(text, parent); }

  static CTreeItem BuildStructTree();
  static void OnStructTreeItem(const std::string& text, const std::string& parent);
  // The display kind of a result item (1 "変位" ... 7 "VonMises"), 0 for
  // any other text.
  static int ResultKindOf(const std::string& text);
};
