#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One array of a VTK file: a value or a 3-vector per point or per cell,
// with its name and its unit.
struct CVtkArray {
  std::string name;
  std::string unit;
  int components = 1;          // 1 or 3
  std::vector<double> values;  // components per point (cell), in order
};

// A triangle mesh with its arrays, as a VTK unstructured grid takes it.
struct CVtkGrid {
  std::vector<double> points;         // x, y, z of each point
  std::vector<int32_t> connectivity;  // 3 point indices (0-based) per triangle
  std::vector<CVtkArray> pointData;
  std::vector<CVtkArray> cellData;
};

// The grid as a VTK XML UnstructuredGrid file (".vtu", version 1.0): every
// array in binary appended data, compressed with zlib in blocks (UInt64
// headers), doubles as Float64, point indices as Int32. Each DataArray has
// its Name and, as an extra attribute that VTK's readers pass over, its Unit.
// A block compresses the same whatever thread does it, so the bytes do not
// depend on the machine.
std::string VtuBytes(const CVtkGrid& grid);
// A ParaView collection (".pvd") of files, one per time value (for the
// frequencies of a sweep); the file names are written as given (relative to
// the collection's folder).
std::string PvdBytes(const std::vector<std::pair<double, std::string>>& steps);
