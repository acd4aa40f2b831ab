#pragma once
#include "OperationTree.h"

// The flow mode's operation tree ("VELK-流体解析"): model building, model
// editing, the calculation and the four results, each item handled as the
// user clicks it.
class CFlowTreeHandler : public COperationHandler {
 public:
  CTreeItem BuildTree() override { return BuildFlowTree(); }
  void OnTreeItem(const std::string& text, const std::string& parent) override { OnFlowTreeItem(text, parent); }

  static CTreeItem BuildFlowTree();
  static void OnFlowTreeItem(const std::string& text, const std::string& parent);
  // The display kind of a result item (1...4), 0 for any other text.
  static int ResultKindOf(const std::string& text);
};
