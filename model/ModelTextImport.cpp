/*
 * Reads the three sections in one loop driven by two variables, the current section and the number
 * of data lines still expected. A count line sets the number, each accepted data line lowers it,
 * and zero moves on to the next section or ends the loop. Both entry points clear the mesh first
 * and share this loop.
 */
#include "ModelTextImport.h"

#include <cstdio>
#include <cstring>

#include "TextFileReader.h"
#include "TextScan.h"

namespace {

enum class Section { Nodes, Elements, Outline };

// The conversions of sscanf(line, format, outputs...): plain number lines
// by the fast scan into the int and double outputs, every other line by
// sscanf on its copy.
template <class... Outputs>
int Scan(std::string_view piece, const char* fields, int* ints, double* doubles, const char* format,
         Outputs... outputs) {
  // The fast scan writes through ints and doubles, sscanf through outputs, so callers must pass
  // the same variables both ways.
  if (ScanPlainNumbers(piece, fields, ints, doubles)) return static_cast<int>(std::strlen(fields));
  return std::sscanf(CLineCopy(piece).text, format, outputs...);
}

ImportStatus ReadModelText(CTextFileReader& file, CImportedMesh& mesh) {
  std::string_view piece;
  Section section = Section::Nodes;
  // A count of 2 takes it through 2, 1, 0 and back to -1 for the next section.
  int expected = -1;  // data lines still to read; -1 while looking for a count line
  for (;;) {
    // Zero never reaches this test, since the end of the loop turns it into -1 or leaves.
    if (!file.NextPiece(kLineBuffer, piece))
      return expected > 0 ? ImportStatus::WrongFormat : ImportStatus::NothingRead;
    if (expected < 0) {
      int count;
      // Only a leading integer is needed: "%d" takes 12 from "12 nodes". Lines without one are
      // passed over.
      if (Scan(piece, "d", &count, nullptr, "%d", &count) != 1) continue;
      if (count < 0) return ImportStatus::WrongFormat;
      expected = count;
    } else {
      int converted = 0;
      if (section == Section::Nodes) {
        int number;
        double v[2];
        converted = Scan(piece, "dff", &number, v, "%d\t%lf\t%lf", &number, &v[0], &v[1]);
        // Covers both 0 and the EOF that sscanf gives for a blank line; neither uses up an
        // expected line.
        if (converted < 1) continue;
        if (converted != 3) return ImportStatus::WrongFormat;
        // The number in the file is dropped and nodes are numbered by position, so a first node
        // labelled 10 becomes node 1 and elements must refer to it as 1.
        if (!mesh.AddNode(static_cast<int>(mesh.nodes.size()) + 1, v[0], v[1])) return ImportStatus::ValueRefused;
      } else if (section == Section::Elements) {
        int n[3];
        converted = Scan(piece, "ddd", n, nullptr, "%d\t%d\t%d", &n[0], &n[1], &n[2]);
        if (converted < 1) continue;
        if (converted != 3) return ImportStatus::WrongFormat;
        mesh.elements.push_back({n[0], n[1], n[2]});
      } else {
        double v[2];
        converted = Scan(piece, "ff", nullptr, v, "%lf\t%lf", &v[0], &v[1]);
        if (converted < 1) continue;
        if (converted != 2) return ImportStatus::WrongFormat;
        if (!mesh.AddOutlinePoint(static_cast<int>(mesh.outline.size()) + 1, v[0], v[1]))
          return ImportStatus::ValueRefused;
      }
      --expected;
    }
    // Tested after count lines too, so a count of 0 closes its section at once without reading a
    // data line.
    if (expected == 0) {
      if (section == Section::Outline) break;
      section = section == Section::Nodes ? Section::Elements : Section::Outline;
      expected = -1;
    }
  }
  // Waits until all sections are read, when the node count and every element are known.
  if (!mesh.NodeNumbersValid()) return ImportStatus::WrongFormat;
  return ImportStatus::Ok;
}

}  // namespace

ImportStatus ReadModelTextFile(const std::string& path, CImportedMesh& mesh) {
  mesh = {};
  CTextFileReader file;
  mesh.failure = file.Open(path);
  if (mesh.failure != FileOutcome::Ok) return ImportStatusOf(mesh.failure);
  return ReadModelText(file, mesh);
}

ImportStatus ReadModelTextBytes(std::string bytes, CImportedMesh& mesh) {
  mesh = {};
  CTextFileReader file;
  file.OpenBytes(std::move(bytes));
  return ReadModelText(file, mesh);
}
