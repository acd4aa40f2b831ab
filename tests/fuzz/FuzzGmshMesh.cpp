// What our code makes of the arrays Gmsh's library hands over (the library
// itself reads the file): the input is decoded into small node, triangle
// and curve arrays, and what builds must be a model the calculation takes.
#include <cstdint>
#include <cstring>
#include <string>

#include "Analysis.h"
#include "ElementGroups.h"
#include "FuzzSupport.h"
#include "GmshMesh.h"
#include "LineGroups.h"
#include "ModeRegistry.h"

namespace {

// Hands out the input front to back through one cursor. Reading past the end gives zeros instead
// of failing, so every input, even an empty one, decodes to some set of arrays. The bytes are
// borrowed and must outlive the object.
class CBytes {
 public:
  CBytes(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
  // Mostly small grid values, sometimes any double of the input.
  double Coordinate() {
    // The byte counts as signed and is halved: 0x03 gives 1.5 and 0xFE gives -1.0, within -64 to
    // 63.5. 0xFF is the escape to a raw double, which may be NaN or infinite.
    const uint8_t b = Byte();
    if (b != 0xFF) return static_cast<int8_t>(b) * 0.5;
    double v = 0;
    // With fewer than eight bytes left the value stays 0, yet the cursor still moves on, so
    // whatever is read afterwards is zero too.
    if (m_pos + sizeof v <= m_size) std::memcpy(&v, m_data + m_pos, sizeof v);
    m_pos += sizeof v;
    return v;
  }

 private:
  const uint8_t* m_data;
  size_t m_size, m_pos = 0;
};

// The order of the reads is the input format: a read added in the middle shifts the meaning of all
// bytes behind it.
CGmshArrays Decode(CBytes& in) {
  CGmshArrays a;
  const int nodes = in.Byte() % 48;
  for (int i = 0; i < nodes; ++i) {
    // One-byte tags may repeat or be 0, and the triangles and lines below may name tags that no
    // node has.
    a.nodeTags.push_back(in.Byte());
    // Only z spends a byte on the choice, and only 0x7F there reads a coordinate. A flat node thus
    // takes four bytes when x and y are grid values: tag, x, y and the choice.
    for (int c = 0; c < 3; ++c) a.coordinates.push_back(c == 2 && in.Byte() != 0x7F ? 0.0 : in.Coordinate());
  }
  const int triangles = in.Byte() % 64;
  for (int t = 0; t < 3 * triangles; ++t) a.triangles.push_back(in.Byte());
  a.kinds.push_back({"Triangle 3", 2, 1, 3, static_cast<size_t>(triangles)});
  const int lines = in.Byte() % 32;
  for (int l = 0; l < lines; ++l) {
    a.curveLines.push_back(in.Byte());
    a.curveLines.push_back(in.Byte());
    const int physical = in.Byte() % 8;
    a.curvePhysicals.push_back(physical);
    // Physicals 0, 3 and 6 stay without a name, so unnamed curves are tried beside named ones.
    if (physical % 3 != 0) a.physicalNames[physical] = "曲線" + std::to_string(physical);
  }
  if (lines > 0) a.kinds.push_back({"Line 2", 1, 1, 2, static_cast<size_t>(lines)});
  switch (in.Byte() % 8) {
    case 0: a.kinds.push_back({"Triangle 6", 2, 2, 6, 1}); break;
    case 1: a.kinds.push_back({"Quadrilateral 4", 2, 1, 4, 1}); break;
    case 2: a.kinds.push_back({"Point", 0, 1, 1, 2}); break;
    default: break;
  }
  // Physical surfaces, last so that older inputs keep their meaning.
  if (in.Byte() % 2) {
    // Gives -1 to 3, of which only 1 has a name below; byte 7 gives 7 % 5 - 1 = 1.
    for (int t = 0; t < triangles; ++t) a.trianglePhysicals.push_back(in.Byte() % 5 - 1);
    if (in.Byte() % 2 && !a.trianglePhysicals.empty()) a.trianglePhysicals.pop_back();  // sometimes one short
    a.surfaceNames[1] = "steel";
  }
  return a;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InitialiseFuzzing();
  CBytes in(data, size);
  const CGmshArrays arrays = Decode(in);
  CImportedMesh mesh;
  const std::string refusal = BuildGmshMesh(arrays, mesh);
  if (!refusal.empty()) {
    // A refusal must not leave a half-built mesh behind.
    FUZZ_REQUIRE(mesh.nodes.empty() && mesh.elements.empty() && mesh.outline.empty());
    return 0;
  }
  FUZZ_REQUIRE(mesh.NodeNumbersValid());
  // Names are either absent or one fewer than the outline entries: an outline of 5 needs 4 names.
  FUZZ_REQUIRE(mesh.lineNames.empty() || mesh.lineNames.size() + 1 == mesh.outline.size());
  FUZZ_REQUIRE(mesh.elementGroups.empty() || mesh.elementGroups.size() == mesh.elements.size());
  for (int g : mesh.elementGroups) FUZZ_REQUIRE(g >= -1 && g < static_cast<int>(mesh.elementGroupNames.size()));
  auto analysis = CreateAnalysisObject(3);
  analysis->CreateNodes(mesh.nodes);
  analysis->CreateOutline(mesh.outline);
  analysis->CreateElements(mesh.elements);
  AssignLineGroups(*analysis, mesh.lineNames);
  AssignElementGroups(*analysis, mesh.elementGroupNames, mesh.elementGroups);
  // Each name the model lists must select at least one element, so a group left without elements
  // stops the run.
  for (const std::string& name : ElementGroupNames(*analysis)) FUZZ_REQUIRE(SelectElementsOfGroup(*analysis, name) > 0);
  analysis->SetSelection(10, 0);
  ExerciseModel(*analysis);
  return 0;
}
