/*
 * Maps an analysis mode to the factory of its tree handler and to the root text of its tree. A
 * handler must be registered before CreateOperationHandler can build one.
 */
#include "OperationTree.h"

#include <map>

namespace {
std::map<int, std::function<std::unique_ptr<COperationHandler>()>>& Handlers() {
  // Built on first use, so that registering from another source's static initialiser works in
  // whatever order these run.
  static std::map<int, std::function<std::unique_ptr<COperationHandler>()>> handlers;
  return handlers;
}
}  // namespace

void RegisterOperationHandler(int mode, std::function<std::unique_ptr<COperationHandler>()> factory) {
  Handlers()[mode] = std::move(factory);
}

std::unique_ptr<COperationHandler> CreateOperationHandler(int mode) {
  auto it = Handlers().find(mode);
  return it == Handlers().end() ? nullptr : it->second();
}

std::string ModeTreeTitle(int mode) {
  switch (mode) {
    case 0: return "VELK-構造解析";
    case 1: return "VELK-音響解析";
    case 2: return "VELK-伝熱解析";
    case 3: return "VELK-流体解析";
    default: return "";
  }
}

CTreeItem DefaultModeTree(int mode) { return CTreeItem{ModeTreeTitle(mode), {}}; }
