#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "GmshMesh.h"

// What the Gmsh helper program hands back through its pipe: a sequence of
// records, each a tag byte, its payload's length (8 bytes) and the payload.
// The large arrays of the mesh travel as records of their own, raw, so that
// neither end copies them on the way. Both ends run on the same machine, so
// numbers go in its own byte order.
//
// The reading side (CAnswer) treats every byte as untrusted: a length is
// checked against what the record may hold and what the reader may take
// before anything is allocated, each record comes at most once, and the
// mesh counts only once its end record has come.
namespace gmsh_wire {

enum Tag : char {
  kElementCount = 'N',  // 8 bytes: the elements the mesh holds
  kError = 'E',         // Gmsh's error text
  kKinds = 'K',         // the element kinds (name, dimension, order, nodes, count)
  kNodeTags = '1',      // the arrays of CGmshArrays, raw
  kCoordinates = '2',
  kTriangles = '3',
  kCurveLines = '4',
  kCurvePhysicals = '5',
  kTrianglePhysicals = '6',
  kPhysicalNames = 'P',  // tag and name pairs
  kSurfaceNames = 'S',
  kEnd = 'Z',  // no payload: the mesh is complete
};
constexpr std::size_t kHeaderSize = 9;

std::string RecordHeader(Tag tag, std::size_t size);
std::string CountRecord(std::uint64_t count);

// The mesh as records, ending with kEnd: each piece is passed to `write` in
// order (the arrays straight from their memory); false as soon as a write
// fails.
bool WriteArrays(const CGmshArrays& arrays, const std::function<bool(const void*, std::size_t)>& write);
// The same into one string (for tests and the fuzz target).
std::string EncodeArrays(const CGmshArrays& arrays);

// Takes the answer as it arrives.
class CAnswer {
 public:
  // limit: the bytes this reader takes in all, at most; no record may claim
  // more than is left of it.
  explicit CAnswer(std::size_t limit) : m_limit(limit) {}
  // Lowers the limit: where all bytes are known in advance, a record can
  // claim no more than there is.
  void Bound(std::size_t limit) { m_limit = std::min(m_limit, limit); }

  // Bytes from memory, or what a descriptor has (at most `most` bytes;
  // returns read(2)'s result, large arrays read straight into place).
  // False from Add, and -2 from ReadFrom, when the bytes cannot be the
  // helper's: an unknown or repeated tag, a length a record cannot have, more
  // than the limit.
  bool Add(const char* bytes, std::size_t size);
  long ReadFrom(int fd, std::size_t most);

  std::size_t Received() const { return m_received; }
  std::uint64_t ElementCount() const { return m_elements; }
  const std::string& Error() const { return m_error; }
  // The end record has come (and nothing after it): the mesh is whole.
  bool Finished() const { return m_finished; }
  // Moves the mesh out; false when it is not whole.
  bool TakeArrays(CGmshArrays& out);

 private:
  bool StartRecord();
  bool FinishRecord();
  std::size_t Room() const { return m_limit - m_received; }

  std::size_t m_limit;
  std::size_t m_received = 0;
  char m_header[kHeaderSize];
  std::size_t m_headerDone = 0;
  char m_tag = 0;
  std::uint64_t m_size = 0, m_done = 0;  // of the current payload
  char* m_target = nullptr;              // where it goes: an array's memory or m_small
  std::string m_small;                   // payloads that are parsed once whole
  std::uint32_t m_seen = 0;              // the tags that have come, one bit each
  bool m_broken = false;
  bool m_finished = false;
  std::uint64_t m_elements = 0;
  std::string m_error;
  CGmshArrays m_arrays;
};

// Decodes a whole encoding; false (out cleared) when it is not one.
bool DecodeArrays(const char* data, std::size_t size, CGmshArrays& out);

}  // namespace gmsh_wire
