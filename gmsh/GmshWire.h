#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "GmshMesh.h"

// What the Gmsh helper program hands back through its pipe: a sequence of
// records, each a tag byte, its payload's length (8 bytes) and the payload.
// Both ends run on the same machine, so numbers go in its own byte order.
// The reading side treats every byte as untrusted: counts are checked
// against the bytes that are there before anything is allocated.
namespace gmsh_wire {

enum Tag : char {
  kElementCount = 'N',  // 8 bytes: the elements the mesh holds so far (while meshing, and once read)
  kError = 'E',         // Gmsh's error text
  kArrays = 'A',        // the mesh (EncodeArrays)
};
constexpr std::size_t kHeaderSize = 9;

void AppendRecord(std::string& out, Tag tag, const void* payload, std::size_t size);
// The tag and length of a record whose payload follows separately.
std::string RecordHeader(Tag tag, std::size_t size);
void AppendCount(std::string& out, std::uint64_t count);

std::string EncodeArrays(const CGmshArrays& arrays);
// False when the bytes are not a whole, consistent encoding (out is then
// cleared).
bool DecodeArrays(const char* data, std::size_t size, CGmshArrays& out);

// Takes the answer as it arrives and reports its records.
class CAnswer {
 public:
  // The bytes received so far.
  void Add(const char* bytes, std::size_t size) { m_bytes.append(bytes, size); }
  std::size_t Size() const { return m_bytes.size(); }

  // Walks the whole records received; false when they cannot be records of
  // the helper (an unknown tag, a length past what a record may hold, a
  // malformed count). Remembers the largest element count, the error text
  // and where the arrays lie.
  bool Scan();
  std::uint64_t ElementCount() const { return m_elements; }
  const std::string& Error() const { return m_error; }
  bool HasArrays() const { return m_arraysFound; }
  // Whether the last record ended exactly at the end of the bytes.
  bool Complete() const { return m_scanned == m_bytes.size(); }
  bool DecodeArrays(CGmshArrays& out) const;

 private:
  std::string m_bytes;
  std::size_t m_scanned = 0;  // the records before this offset have been read
  std::uint64_t m_elements = 0;
  std::string m_error;
  bool m_arraysFound = false;
  std::size_t m_arraysAt = 0, m_arraysSize = 0;
};

}  // namespace gmsh_wire
