#pragma once
#include <array>
#include <string>
#include <vector>

#include "FileBoundary.h"

// What an import reads from a file before the model is built from it.
struct CImportedMesh {
  std::vector<std::array<double, 2>> nodes;
  std::vector<std::array<int, 3>> elements;  // 1-based node numbers
  std::vector<std::array<double, 2>> outline;
  // The name of each outline line (outline.size() - 1 of them, "" for a
  // line without one), or empty when the format names no lines.
  std::vector<std::string> lineNames;
  // The element groups (Gmsh's physical surfaces): their names, and for each
  // element the position of its group in that list (-1: none). Both are
  // empty when the format has no groups.
  std::vector<std::string> elementGroupNames;
  std::vector<int> elementGroups;
  FileOutcome failure = FileOutcome::Ok;  // why the file could not be read (FileFailed)
  std::string refusal;                    // the message of a refused value (ValueRefused)

  // Every node number lies in 1..node count.
  bool NodeNumbersValid() const;
  // Takes a point read from the file; false (with the refusal set) for a
  // coordinate the model cannot use. `number` counts from 1 in its section.
  bool AddNode(int number, double x, double y);
  bool AddOutlinePoint(int number, double x, double y);
};

enum class ImportStatus {
  Ok,
  CannotOpen,    // "ファイルが開けません"
  WrongFormat,   // "ファイル形式が違います"
  NothingRead,   // a count line is missing: no message, the model stays empty
  FileFailed,    // reading failed otherwise: the message of mesh.failure
  ValueRefused,  // a coordinate the model cannot use: mesh.refusal
};

// The status of a file that could not be read.
ImportStatus ImportStatusOf(FileOutcome outcome);
