#pragma once
#include <string>

#include "ImportedMesh.h"

// Reads a mesh file (".vor"): Shift-JIS text with the section markers
// "ノード数", "要素数" and "輪郭指定", each on its own line after line 0, in
// this order. Nodes are the data lines from the second line after the node
// marker up to the element marker ("number x y"; the number is ignored);
// elements the data lines after the element marker ("I J K", 1-based node
// numbers); outline points the data lines from the second line after the
// outline marker ("number x y") up to the first text line longer than five
// bytes. Lines are read in pieces of at most 99 bytes.
//
// Beyond that layout we read leniently where the meaning is plain (a line of
// blanks is skipped, a section may end without a blank line, the outline may
// run to the end of the file) and refuse what cannot be read as intended:
// markers out of order, a data line with fewer than three numbers, or a node
// number outside 1..node count. A coordinate the model cannot use (not
// finite, or beyond kCoordinateLimit) is refused naming its point.
ImportStatus ReadMeshFile(const std::string& path, CImportedMesh& mesh);
// The same for the bytes of a file.
ImportStatus ReadMeshText(std::string bytes, CImportedMesh& mesh);
