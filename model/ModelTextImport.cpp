#include "ModelTextImport.h"

#include <cstdio>

#include "TextFileReader.h"

namespace {

constexpr int kLineBuffer = 100;

enum class Section { Nodes, Elements, Outline };

ImportStatus ReadModelText(CTextFileReader& file, CImportedMesh& mesh) {
  char buffer[kLineBuffer];
  Section section = Section::Nodes;
  int expected = -1;  // data lines still to read; -1 while looking for a count line
  for (;;) {
    if (!file.GetLine(buffer, kLineBuffer))
      return expected > 0 ? ImportStatus::WrongFormat : ImportStatus::NothingRead;
    if (expected < 0) {
      int count;
      if (std::sscanf(buffer, "%d", &count) != 1) continue;
      if (count < 0) return ImportStatus::WrongFormat;
      expected = count;
    } else {
      int converted = 0;
      if (section == Section::Nodes) {
        int number;
        double x, y;
        converted = std::sscanf(buffer, "%d\t%lf\t%lf", &number, &x, &y);
        if (converted < 1) continue;
        if (converted != 3) return ImportStatus::WrongFormat;
        if (!mesh.AddNode(static_cast<int>(mesh.nodes.size()) + 1, x, y)) return ImportStatus::ValueRefused;
      } else if (section == Section::Elements) {
        int i, j, k;
        converted = std::sscanf(buffer, "%d\t%d\t%d", &i, &j, &k);
        if (converted < 1) continue;
        if (converted != 3) return ImportStatus::WrongFormat;
        mesh.elements.push_back({i, j, k});
      } else {
        double x, y;
        converted = std::sscanf(buffer, "%lf\t%lf", &x, &y);
        if (converted < 1) continue;
        if (converted != 2) return ImportStatus::WrongFormat;
        if (!mesh.AddOutlinePoint(static_cast<int>(mesh.outline.size()) + 1, x, y))
          return ImportStatus::ValueRefused;
      }
      --expected;
    }
    if (expected == 0) {
      if (section == Section::Outline) break;
      section = section == Section::Nodes ? Section::Elements : Section::Outline;
      expected = -1;
    }
  }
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
