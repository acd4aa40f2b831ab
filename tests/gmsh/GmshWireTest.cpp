// The helper's answer as the importing program reads it: what one end
// writes the other reads back, and bytes that are no whole answer are
// refused before anything large is allocated.
#include <gtest/gtest.h>

#include <cstring>

#include "GmshWire.h"

namespace {

CGmshArrays SmallMesh() {
  CGmshArrays a;
  a.nodeTags = {1, 2, 3, 7};
  a.coordinates = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
  a.kinds = {{"Triangle 3", 2, 1, 3, 2}, {"Line 2", 1, 1, 2, 1}};
  a.triangles = {1, 2, 3, 2, 7, 3};
  a.curveLines = {1, 2};
  a.curvePhysicals = {5};
  a.physicalNames = {{5, "fixed"}};
  a.trianglePhysicals = {10, 11};
  a.surfaceNames = {{10, "steel"}, {11, "アルミ"}};
  return a;
}

bool Same(const CGmshArrays& a, const CGmshArrays& b) {
  bool kinds = a.kinds.size() == b.kinds.size();
  for (std::size_t i = 0; kinds && i < a.kinds.size(); ++i)
    kinds = a.kinds[i].name == b.kinds[i].name && a.kinds[i].dimension == b.kinds[i].dimension &&
            a.kinds[i].order == b.kinds[i].order && a.kinds[i].nodesPerElement == b.kinds[i].nodesPerElement &&
            a.kinds[i].count == b.kinds[i].count;
  return kinds && a.nodeTags == b.nodeTags && a.coordinates == b.coordinates && a.triangles == b.triangles &&
         a.curveLines == b.curveLines && a.curvePhysicals == b.curvePhysicals && a.physicalNames == b.physicalNames &&
         a.trianglePhysicals == b.trianglePhysicals && a.surfaceNames == b.surfaceNames;
}

}  // namespace

TEST(GmshWire, AnAnswerReadsBackWholeAndEveryCutOrForgeryIsRefused) {
  const std::string bytes = gmsh_wire::EncodeArrays(SmallMesh());
  CGmshArrays back;
  ASSERT_TRUE(gmsh_wire::DecodeArrays(bytes.data(), bytes.size(), back));
  EXPECT_TRUE(Same(back, SmallMesh()));

  // Byte by byte, as a pipe may deliver it: the same.
  gmsh_wire::CAnswer slow(bytes.size());
  for (char c : bytes) ASSERT_TRUE(slow.Add(&c, 1));
  ASSERT_TRUE(slow.Finished());
  ASSERT_TRUE(slow.TakeArrays(back));
  EXPECT_TRUE(Same(back, SmallMesh()));

  // Every cut short of the end is no mesh.
  for (std::size_t cut = 0; cut < bytes.size(); ++cut)
    EXPECT_FALSE(gmsh_wire::DecodeArrays(bytes.data(), cut, back)) << cut;

  const std::string end = gmsh_wire::RecordHeader(gmsh_wire::kEnd, 0);
  const struct {
    const char* what;
    std::string bytes;
  } forged[] = {
      {"unknown tag", gmsh_wire::RecordHeader(static_cast<gmsh_wire::Tag>('X'), 0) + end},
      {"a record twice", gmsh_wire::RecordHeader(gmsh_wire::kNodeTags, 0) + gmsh_wire::RecordHeader(gmsh_wire::kNodeTags, 0) + end},
      {"an array of half items", gmsh_wire::RecordHeader(gmsh_wire::kNodeTags, 4) + "abcd" + end},
      {"a length beyond any memory", gmsh_wire::RecordHeader(gmsh_wire::kCoordinates, std::size_t(1) << 62) + end},
      {"a name longer than its record", gmsh_wire::RecordHeader(gmsh_wire::kPhysicalNames, 12) +
                                            std::string("\x05\0\0\0\xff\xff\xff\xff\0\0\0\0", 12) + end},
      {"the same name twice", gmsh_wire::RecordHeader(gmsh_wire::kSurfaceNames, 26) +
                                  std::string("\x01\0\0\0\x01\0\0\0\0\0\0\0a\x01\0\0\0\x01\0\0\0\0\0\0\0b", 26) + end},
      {"a count of the wrong size", gmsh_wire::RecordHeader(gmsh_wire::kElementCount, 4) + "abcd" + end},
      {"bytes after the end", bytes + "N"},
  };
  for (const auto& f : forged) EXPECT_FALSE(gmsh_wire::DecodeArrays(f.bytes.data(), f.bytes.size(), back)) << f.what;

  // A reader that may take only so much refuses an array past it before
  // allocating it.
  gmsh_wire::CAnswer bounded(64);
  const std::string big = gmsh_wire::RecordHeader(gmsh_wire::kTriangles, 800);
  EXPECT_FALSE(bounded.Add(big.data(), big.size()));
}
