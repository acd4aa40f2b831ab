#pragma once
#include "OperationTree.h"

// The acoustic mode's operation tree ("VELK-音響解析"): conditions, media
// and observation points, their editing, the calculation conditions, the
// calculation, and the pressure, the level and the frequency-step result.
class CAcousticTreeHandler : public COperationHandler {
 public:
  CTreeItem BuildTree() override { return BuildAcousticTree(); }
  void OnTreeItem(const std::string& text, const std::string& parent) override { OnAcousticTreeItem(text, parent); }

  static CTreeItem BuildAcousticTree();
  static void OnAcousticTreeItem(const std::string& text, const std::string& parent);
  // The display kind of a result item: 1 "音圧P", 2 "音圧ﾚﾍﾞﾙdB", 0 for any
  // other text.
  static int ResultKindOf(const std::string& text);
};
