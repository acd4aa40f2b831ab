#pragma once
#include <array>
#include <string>
#include <vector>

// What an import reads from a file before the model is built from it.
struct CImportedMesh {
  std::vector<std::array<double, 2>> nodes;
  std::vector<std::array<int, 3>> elements;  // 1-based node numbers
  std::vector<std::array<double, 2>> outline;
  // The name of each outline line (outline.size() - 1 of them, "" for a
  // line without one), or empty when the format names no lines.
  std::vector<std::string> lineNames;

  // Every node number lies in 1..node count.
  bool NodeNumbersValid() const;
};

enum class ImportStatus {
  Ok,
  CannotOpen,   // "ファイルが開けません"
  WrongFormat,  // "ファイル形式が違います"
  NothingRead,  // a count line is missing: no message, the model stays empty
};
