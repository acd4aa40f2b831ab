/*
 * Click checks a path against the tree built once in the constructor, then Select hands the
 * handler the item's text and its parent's text.
 */
#include "TreeDriver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

// An empty path gives no parts, which Exists and Select take as the root.
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  std::stringstream s(path);
  for (std::string part; std::getline(s, part, '/');) parts.push_back(part);
  return parts;
}

bool Exists(const CTreeItem& root, const std::vector<std::string>& parts) {
  const CTreeItem* item = &root;
  for (const auto& part : parts) {
    const CTreeItem* next = nullptr;
    for (const auto& child : item->children)
      if (child.text == part) next = &child;
    if (!next) return false;
    item = next;
  }
  return true;
}

}  // namespace

CTreeDriver::CTreeDriver(COperationHandler& handler, CScriptedInterface& ui)
    : m_handler(handler), m_ui(ui), m_tree(handler.BuildTree()) {}

void CTreeDriver::Click(const std::string& path) {
  EXPECT_TRUE(Exists(m_tree, Split(path))) << "no tree item " << path;
  if (path != m_selected) Select(path);
}

void CTreeDriver::Select(const std::string& path) {
  m_selected = path;
  const auto parts = Split(path);
  const std::string text = parts.empty() ? m_tree.text : parts.back();
  const std::string parent = parts.size() >= 2 ? parts[parts.size() - 2] : parts.size() == 1 ? m_tree.text : "";
  const int before = m_ui.parentSelections;
  m_handler.OnTreeItem(text, parent);
  // The handler asks for the parent through m_ui, so a raised count moves the selection up one
  // level: from "a/b" to "a", and if asked again to "", where the recursion ends.
  if (m_ui.parentSelections == before || parts.empty()) return;
  const size_t slash = path.rfind('/');
  Select(slash == std::string::npos ? "" : path.substr(0, slash));
}
