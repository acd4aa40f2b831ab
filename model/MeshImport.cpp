#include "MeshImport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ShiftJis.h"
#include "TextFileReader.h"
#include "TextScan.h"

namespace {

// The smallest data line, "1 2 3" and its line end: bounds what a section
// of so many bytes can hold.
constexpr size_t kShortestDataLine = 6;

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

// Where each marker stands: its line index (the last line on which it is
// found, 0 when missing) and the byte offset of the line after it.
struct CMarkers {
  int line[3] = {0, 0, 0};
  size_t after[3] = {0, 0, 0};
  size_t end = 0;  // the size of the text
};

CMarkers FindMarkers(CTextFileReader& file) {
  static const std::string markers[3] = {ToShiftJis("ノード数"), ToShiftJis("要素数"), ToShiftJis("輪郭指定")};
  CMarkers found;
  std::string_view piece;
  for (int line = 0; file.NextPiece(kLineBuffer, piece); ++line) {
    // The markers are Shift-JIS: a line of plain ASCII holds none.
    if (IsAscii(piece)) continue;
    const CLineCopy copy(piece);
    const size_t length = std::strlen(copy.text);
    bool matched = false;
    for (size_t pos = 0; pos < length && !matched; ++pos)
      for (int m = 0; m < 3 && !matched; ++m)
        if (std::strncmp(copy.text + pos, markers[m].c_str(), markers[m].size()) == 0) {
          found.line[m] = line;
          found.after[m] = file.Position();
          matched = true;
        }
  }
  found.end = file.Position();
  return found;
}

// Room for the data lines the sections can hold, so that the arrays are
// filled without growing.
void Reserve(CImportedMesh& mesh, const CMarkers& m) {
  mesh.nodes.reserve((m.after[1] - m.after[0]) / kShortestDataLine);
  mesh.elements.reserve((m.after[2] - m.after[1]) / kShortestDataLine);
  mesh.outline.reserve((m.end - m.after[2]) / kShortestDataLine);
}

// The sections' lines. Plain number lines take the fast scan; every other
// line is read by sscanf on its copy, as the format has always been read.
enum class LineResult { Next, Stop, WrongFormat, Refused };

LineResult NodeLine(std::string_view piece, CImportedMesh& mesh) {
  double v[3];
  if (!ScanPlainNumbers(piece, "fff", nullptr, v)) {
    const CLineCopy copy(piece);
    if (!DataLine(copy.text)) return LineResult::Next;
    if (std::sscanf(copy.text, "%lf %lf %lf", &v[0], &v[1], &v[2]) != 3) return LineResult::WrongFormat;
  }
  return mesh.AddNode(static_cast<int>(mesh.nodes.size()) + 1, v[1], v[2]) ? LineResult::Next : LineResult::Refused;
}

LineResult ElementLine(std::string_view piece, CImportedMesh& mesh) {
  int n[3];
  if (!ScanPlainNumbers(piece, "ddd", n, nullptr)) {
    const CLineCopy copy(piece);
    if (!DataLine(copy.text)) return LineResult::Next;
    if (std::sscanf(copy.text, "%d %d %d", &n[0], &n[1], &n[2]) != 3) return LineResult::WrongFormat;
  }
  mesh.elements.push_back({n[0], n[1], n[2]});
  return LineResult::Next;
}

LineResult OutlineLine(std::string_view piece, CImportedMesh& mesh) {
  double v[3];
  if (!ScanPlainNumbers(piece, "fff", nullptr, v)) {
    const CLineCopy copy(piece);
    const int converted = std::sscanf(copy.text, "%lf %lf %lf", &v[0], &v[1], &v[2]);
    if (converted == 0 && std::strlen(copy.text) > 5) return LineResult::Stop;  // the text line that ends the outline
    if (!DataLine(copy.text)) return LineResult::Next;
    if (converted != 3) return LineResult::WrongFormat;
  }
  return mesh.AddOutlinePoint(static_cast<int>(mesh.outline.size()) + 1, v[1], v[2]) ? LineResult::Next
                                                                                      : LineResult::Refused;
}

ImportStatus ReadMesh(CTextFileReader& file, CImportedMesh& mesh) {
  const CMarkers markers = FindMarkers(file);
  const int N = markers.line[0], E = markers.line[1], O = markers.line[2];
  if (N == 0 || E == 0 || O == 0 || !(N < E && E < O)) return ImportStatus::WrongFormat;
  Reserve(mesh, markers);

  file.Rewind();
  std::string_view piece;
  for (int line = 0; file.NextPiece(kLineBuffer, piece); ++line) {
    LineResult result = LineResult::Next;
    if (line >= N + 2 && line < E)
      result = NodeLine(piece, mesh);
    else if (line > E && line < O)
      result = ElementLine(piece, mesh);
    else if (line >= O + 2)
      result = OutlineLine(piece, mesh);
    if (result == LineResult::Stop) break;
    if (result == LineResult::WrongFormat) return ImportStatus::WrongFormat;
    if (result == LineResult::Refused) return ImportStatus::ValueRefused;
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
