#include "MeshImport.h"

#include <cstdio>
#include <cstring>

#include "ShiftJis.h"
#include "TextFileReader.h"

namespace {

constexpr int kLineBuffer = 100;

bool BlankLine(const char* s) {
  for (; *s; ++s)
    if (*s != ' ' && *s != '\t' && *s != '\n' && *s != '\r' && *s != '\v' && *s != '\f') return false;
  return true;
}

// A data line: longer than its line break, and the scan of three numbers does
// not stop at once on text. Blank lines are not data lines here.
bool DataLine(const char* s) {
  if (std::strlen(s) <= 1 || BlankLine(s)) return false;
  double a, b, c;
  return std::sscanf(s, "%lf %lf %lf", &a, &b, &c) != 0;
}

// The line index of each marker: the last line on which it is found, 0 when
// missing.
void FindMarkers(CTextFileReader& file, int& nodes, int& elements, int& outline) {
  const std::string markers[3] = {ToShiftJis("ノード数"), ToShiftJis("要素数"), ToShiftJis("輪郭指定")};
  int* found[3] = {&nodes, &elements, &outline};
  nodes = elements = outline = 0;
  char buffer[kLineBuffer];
  for (int line = 0; file.GetLine(buffer, kLineBuffer); ++line) {
    const size_t length = std::strlen(buffer);
    bool matched = false;
    for (size_t pos = 0; pos < length && !matched; ++pos)
      for (int m = 0; m < 3 && !matched; ++m)
        if (std::strncmp(buffer + pos, markers[m].c_str(), markers[m].size()) == 0) {
          *found[m] = line;
          matched = true;
        }
  }
}

ImportStatus ReadMesh(CTextFileReader& file, CImportedMesh& mesh) {
  int N = 0, E = 0, O = 0;
  FindMarkers(file, N, E, O);
  if (N == 0 || E == 0 || O == 0 || !(N < E && E < O)) return ImportStatus::WrongFormat;

  file.Rewind();
  char buffer[kLineBuffer];
  for (int line = 0; file.GetLine(buffer, kLineBuffer); ++line) {
    if (line >= N + 2 && line < E) {
      if (!DataLine(buffer)) continue;
      double number, x, y;
      if (std::sscanf(buffer, "%lf %lf %lf", &number, &x, &y) != 3) return ImportStatus::WrongFormat;
      if (!mesh.AddNode(static_cast<int>(mesh.nodes.size()) + 1, x, y)) return ImportStatus::ValueRefused;
    } else if (line > E && line < O) {
      if (!DataLine(buffer)) continue;
      int i, j, k;
      if (std::sscanf(buffer, "%d %d %d", &i, &j, &k) != 3) return ImportStatus::WrongFormat;
      mesh.elements.push_back({i, j, k});
    } else if (line >= O + 2) {
      double number, x, y;
      const int converted = std::sscanf(buffer, "%lf %lf %lf", &number, &x, &y);
      if (converted == 0 && std::strlen(buffer) > 5) break;  // the text line that ends the outline
      if (!DataLine(buffer)) continue;
      if (converted != 3) return ImportStatus::WrongFormat;
      if (!mesh.AddOutlinePoint(static_cast<int>(mesh.outline.size()) + 1, x, y)) return ImportStatus::ValueRefused;
    }
  }
  if (!mesh.NodeNumbersValid()) return ImportStatus::WrongFormat;
  return ImportStatus::Ok;
}

}  // namespace

ImportStatus ReadMeshFile(const std::string& path, CImportedMesh& mesh) {
  mesh = {};
  CTextFileReader file;
  mesh.failure = file.Open(path);
  if (mesh.failure != FileOutcome::Ok) return ImportStatusOf(mesh.failure);
  return ReadMesh(file, mesh);
}

ImportStatus ReadMeshText(std::string bytes, CImportedMesh& mesh) {
  mesh = {};
  CTextFileReader file;
  file.OpenBytes(std::move(bytes));
  return ReadMesh(file, mesh);
}
