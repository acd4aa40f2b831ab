#pragma once
#include <string>

#include "ImportedMesh.h"

// Reads a model text file (".txt"): three sections, each a count line (the
// first line that begins with an integer) followed by that many data lines:
// nodes "number x y", elements "I J K", outline points "x y", separated by
// tabs or blanks. Lines between data lines that hold no value are skipped.
// A missing count line leaves the model empty without a message; a file that
// ends inside a section, a negative count, a data line with too few values
// or a node number outside 1..node count is refused as a wrong format, a
// coordinate the model cannot use with a message naming its point.
ImportStatus ReadModelTextFile(const std::string& path, CImportedMesh& mesh);
// The same for the bytes of a file.
ImportStatus ReadModelTextBytes(std::string bytes, CImportedMesh& mesh);
