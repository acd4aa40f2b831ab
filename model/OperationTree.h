#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One item of the operation tree: its text and its children in order. Items
// are told apart by their text and the text of their parent.
struct CTreeItem {
  std::string text;
  std::vector<CTreeItem> children;

  CTreeItem& Add(const std::string& childText) { return children.emplace_back(CTreeItem{childText, {}}); }
};

// The operation tree of one analysis mode: the items it shows and what a
// click on an item does. The main frame asks the handler of the current mode
// for both; each mode library registers its handler.
class COperationHandler {
 public:
  virtual ~COperationHandler() = default;
  virtual CTreeItem BuildTree() = 0;
  // The item with the text has become the selected one; parent is the text
  // of its parent item ("" for the root).
  virtual void OnTreeItem(const std::string& text, const std::string& parent) = 0;
};

void RegisterOperationHandler(int mode, std::function<std::unique_ptr<COperationHandler>()> factory);
// A new handler of the mode, or null when the mode registered none.
std::unique_ptr<COperationHandler> CreateOperationHandler(int mode);

// The root text of a mode's tree ("VELK-流体解析" and the like); "" for a
// mode that has no tree.
std::string ModeTreeTitle(int mode);
// The tree of a mode without a handler: its root alone, or nothing.
CTreeItem DefaultModeTree(int mode);
