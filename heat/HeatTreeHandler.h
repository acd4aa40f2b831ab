#pragma once
#include "OperationTree.h"

// The heat mode's operation tree ("VELK-伝熱解析"): conditions, materials
// and heat-generating elements, their editing, the calculation and the
// temperature, each item handled as the user clicks it.
class CHeatTreeHandler : public COperationHandler {
 public:
  CTreeItem BuildTree() override { return BuildHeatTree(); }
  void OnTreeItem(const std::string& text, const std::string& parent) override { OnHeatTreeItem(text, parent); }

  static CTreeItem BuildHeatTree();
  static void OnHeatTreeItem(const std::string& text, const std::string& parent);
};
