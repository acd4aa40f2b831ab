/*
 * Turns a CGmshArrays into a stream of tagged records and rebuilds it from one. Writing runs from
 * WriteArrays through RecordHeader to a callback that receives each piece in turn. Reading is a
 * small state machine: Add and ReadFrom take chunks cut at arbitrary places, StartRecord judges a
 * complete header and chooses where its payload goes, and FinishRecord interprets what has
 * arrived. The encoders and decoders of names and kinds must agree field by field, since the
 * payloads carry no field marks.
 */
#include "GmshWire.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <type_traits>

namespace gmsh_wire {
namespace {

static_assert(sizeof(std::size_t) == sizeof(std::uint64_t), "node tags travel as 8-byte numbers");

// Copies the value's memory as it stands, so T alone decides the width on the wire; the callers
// use fixed-width types for that reason.
template <class T>
void Put(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The length goes first, so the text may hold any byte, even zeros; "ab" takes 8 + 2 = 10 bytes.
void PutText(std::string& out, const std::string& text) {
  Put(out, static_cast<std::uint64_t>(text.size()));
  out += text;
}

// No entry count is written: DecodeNames reads pairs until the payload runs out. The entry 7, "ab"
// takes 4 + 8 + 2 = 14 bytes.
std::string EncodeNames(const std::map<int, std::string>& names) {
  std::string out;
  for (const auto& [tag, name] : names) {
    Put(out, static_cast<std::int32_t>(tag));
    PutText(out, name);
  }
  return out;
}

// DecodeKinds reads the same fields in the same order and widths; change both together.
std::string EncodeKinds(const std::vector<CGmshArrays::CElementKind>& kinds) {
  std::string out;
  for (const auto& k : kinds) {
    PutText(out, k.name);
    Put(out, static_cast<std::int32_t>(k.dimension));
    Put(out, static_cast<std::int32_t>(k.order));
    Put(out, static_cast<std::int32_t>(k.nodesPerElement));
    Put(out, static_cast<std::uint64_t>(k.count));
  }
  return out;
}

// Reads a small payload: every length is checked against what is left.
class CReader {
 public:
  // Keeps a pointer into the string, so the string must outlive the reader and stay unchanged.
  explicit CReader(const std::string& bytes) : m_data(bytes.data()), m_left(bytes.size()) {}
  bool AtEnd() const { return m_left == 0; }
  template <class T>
  bool Get(T& value) {
    if (m_left < sizeof value) return false;
    // The position in the payload need not be aligned for T, so the bytes are copied rather than
    // read through a cast pointer.
    std::memcpy(&value, m_data, sizeof value);
    m_data += sizeof value;
    m_left -= sizeof value;
    return true;
  }
  bool GetText(std::string& text) {
    std::uint64_t size = 0;
    // The length itself is already consumed here, so m_left is just what may be text; a larger
    // size is refused before assign allocates or reads.
    if (!Get(size) || size > m_left) return false;
    text.assign(m_data, size);
    m_data += size;
    m_left -= size;
    return true;
  }

 private:
  const char* m_data;
  std::size_t m_left;
};

bool DecodeNames(const std::string& bytes, std::map<int, std::string>& names) {
  CReader in(bytes);
  while (!in.AtEnd()) {
    std::int32_t tag = 0;
    std::string name;
    // A tag that occurs twice makes emplace report false and the whole payload is refused. An
    // empty payload is valid and adds no names.
    if (!in.Get(tag) || !in.GetText(name) || !names.emplace(tag, std::move(name)).second) return false;
  }
  return true;
}

bool DecodeKinds(const std::string& bytes, std::vector<CGmshArrays::CElementKind>& kinds) {
  CReader in(bytes);
  while (!in.AtEnd()) {
    CGmshArrays::CElementKind k;
    std::int32_t dimension = 0, order = 0, nodes = 0;
    std::uint64_t count = 0;
    if (!in.GetText(k.name) || !in.Get(dimension) || !in.Get(order) || !in.Get(nodes) || !in.Get(count)) return false;
    k.dimension = dimension;
    k.order = order;
    k.nodesPerElement = nodes;
    k.count = count;
    kinds.push_back(std::move(k));
  }
  return true;
}

// The raw array a tag carries, and the size of its items; null for others.
struct CArrayTarget {
  // The type is erased so that one struct can stand for vectors of different items; resize knows
  // the real type.
  void* vector = nullptr;
  std::size_t itemSize = 0;
  char* (*resize)(void* vector, std::size_t count) = nullptr;
};

template <class T>
CArrayTarget TargetOf(std::vector<T>& v) {
  // The address is taken after resizing, because growing a vector may move its memory.
  return {&v, sizeof(T), [](void* p, std::size_t count) {
            auto& vec = *static_cast<std::vector<T>*>(p);
            vec.resize(count);
            return reinterpret_cast<char*>(vec.data());
          }};
}

CArrayTarget ArrayOf(char tag, CGmshArrays& a) {
  switch (tag) {
    case kNodeTags: return TargetOf(a.nodeTags);
    case kCoordinates: return TargetOf(a.coordinates);
    case kTriangles: return TargetOf(a.triangles);
    case kCurveLines: return TargetOf(a.curveLines);
    case kCurvePhysicals: return TargetOf(a.curvePhysicals);
    case kTrianglePhysicals: return TargetOf(a.trianglePhysicals);
    default: return {};
  }
}

// The position in the list is the tag's bit in m_seen: 'N' gives 0, '1' gives 3, 'Z' gives 11. Tag
// 0 is excluded by hand, since strchr would find the string's terminator and return position 12.
int BitOf(char tag) {
  const char* const tags = "NEK123456PSZ";
  const char* p = std::strchr(tags, tag);
  return tag != 0 && p ? static_cast<int>(p - tags) : -1;
}

// Header and items go out in separate writes to spare a copy of the array. An empty array still
// sends its header, but no second write.
template <class T>
bool WriteArray(Tag tag, const std::vector<T>& v, const std::function<bool(const void*, std::size_t)>& write) {
  static_assert(std::is_trivially_copyable_v<T>);
  const std::string header = RecordHeader(tag, v.size() * sizeof(T));
  return write(header.data(), header.size()) && (v.empty() || write(v.data(), v.size() * sizeof(T)));
}

bool WriteSmall(Tag tag, const std::string& payload, const std::function<bool(const void*, std::size_t)>& write) {
  const std::string record = RecordHeader(tag, payload.size()) + payload;
  return write(record.data(), record.size());
}

constexpr std::size_t kSmallLimit = 64 << 20;  // kinds, names, an error: far less in any real mesh

}  // namespace

std::string RecordHeader(Tag tag, std::size_t size) {
  std::string out(1, static_cast<char>(tag));
  Put(out, static_cast<std::uint64_t>(size));
  return out;
}

std::string CountRecord(std::uint64_t count) {
  std::string payload;
  Put(payload, count);
  return RecordHeader(kElementCount, payload.size()) + payload;
}

// The && chain stops at the first failed write, so kEnd goes out only after all the other records.
bool WriteArrays(const CGmshArrays& a, const std::function<bool(const void*, std::size_t)>& write) {
  return WriteSmall(kKinds, EncodeKinds(a.kinds), write) && WriteArray(kNodeTags, a.nodeTags, write) &&
         WriteArray(kCoordinates, a.coordinates, write) && WriteArray(kTriangles, a.triangles, write) &&
         WriteArray(kCurveLines, a.curveLines, write) && WriteArray(kCurvePhysicals, a.curvePhysicals, write) &&
         WriteArray(kTrianglePhysicals, a.trianglePhysicals, write) &&
         WriteSmall(kPhysicalNames, EncodeNames(a.physicalNames), write) &&
         WriteSmall(kSurfaceNames, EncodeNames(a.surfaceNames), write) && WriteSmall(kEnd, "", write);
}

std::string EncodeArrays(const CGmshArrays& arrays) {
  std::string out;
  WriteArrays(arrays, [&out](const void* bytes, std::size_t size) {
    out.append(static_cast<const char*>(bytes), size);
    return true;
  });
  return out;
}

// Called once the 9 header bytes are in m_header; false means the record is refused.
bool CAnswer::StartRecord() {
  m_tag = m_header[0];
  std::memcpy(&m_size, m_header + 1, sizeof m_size);
  m_done = 0;
  const int bit = BitOf(m_tag);
  if (bit < 0 || (m_seen & (1u << bit)) || m_finished) return false;
  m_seen |= 1u << bit;
  // The header is already counted in m_received: with a limit of 100, a first record may claim 91
  // bytes. This stands before the resizing below.
  if (m_size > Room()) return false;
  const CArrayTarget array = ArrayOf(m_tag, m_arrays);
  if (array.vector) {
    // A payload must hold whole items: 24 bytes of 8-byte items make 3, while 25 are refused.
    if (m_size % array.itemSize != 0) return false;
    m_target = array.resize(array.vector, m_size / array.itemSize);
  } else {
    if (m_tag == kElementCount && m_size != sizeof(std::uint64_t)) return false;
    if (m_tag == kEnd && m_size != 0) return false;
    if (m_size > kSmallLimit) return false;
    m_small.resize(m_size);
    m_target = m_small.data();
  }
  // An empty payload is complete at once. The end record in particular has no later byte that
  // could trigger FinishRecord.
  return m_size > 0 || FinishRecord();
}

// Resetting m_headerDone makes the next byte start a new header. Array records need no case of
// their own, as their bytes already lie in place.
bool CAnswer::FinishRecord() {
  m_headerDone = 0;
  switch (m_tag) {
    // StartRecord admitted this record only with exactly 8 bytes, so the copy is covered.
    case kElementCount: std::memcpy(&m_elements, m_small.data(), sizeof m_elements); break;
    case kError: m_error = m_small; break;
    case kKinds: if (!DecodeKinds(m_small, m_arrays.kinds)) return false; break;
    case kPhysicalNames: if (!DecodeNames(m_small, m_arrays.physicalNames)) return false; break;
    case kSurfaceNames: if (!DecodeNames(m_small, m_arrays.surfaceNames)) return false; break;
    case kEnd: m_finished = true; break;
    default: break;
  }
  m_small.clear();
  return true;
}

// Each pass takes either header bytes or payload bytes, so one chunk may end inside a header or
// hold several records.
bool CAnswer::Add(const char* bytes, std::size_t size) {
  if (m_broken) return false;
  while (size > 0) {
    // Nothing may follow the end, and nothing pass the limit.
    if (m_finished || m_received == m_limit) return !(m_broken = true);
    std::size_t n;
    if (m_headerDone < kHeaderSize) {
      n = std::min(size, kHeaderSize - m_headerDone);
      std::memcpy(m_header + m_headerDone, bytes, n);
      m_headerDone += n;
      m_received += n;
      // The expression sets m_broken and yields false in one go; from then on each call is
      // refused.
      if (m_headerDone == kHeaderSize && !StartRecord()) return !(m_broken = true);
    } else {
      n = static_cast<std::size_t>(std::min<std::uint64_t>(size, m_size - m_done));
      std::memcpy(m_target + m_done, bytes, n);
      m_done += n;
      m_received += n;
      if (m_done == m_size && !FinishRecord()) return !(m_broken = true);
    }
    bytes += n;
    size -= n;
  }
  return true;
}

// Results of 0 (end of file) and -1 (error) come from read itself. `most` must be above 0, as a
// read of no bytes also returns 0.
long CAnswer::ReadFrom(int fd, std::size_t most) {
  if (m_broken) return -2;
  ssize_t n;
  // Shorter remainders go through the buffer below, where one read can fetch the payload's tail
  // along with the records after it.
  if (m_headerDone == kHeaderSize && m_size - m_done >= 4096) {
    // Inside a payload: straight into its place.
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(most, m_size - m_done));
    // A signal that interrupts the read before any data came is no failure, so the call is
    // repeated.
    do n = ::read(fd, m_target + m_done, want);
    while (n < 0 && errno == EINTR);
    if (n <= 0) return static_cast<long>(n);
    m_done += static_cast<std::size_t>(n);
    m_received += static_cast<std::size_t>(n);
    if (m_done == m_size && !FinishRecord()) {
      m_broken = true;
      return -2;
    }
    return static_cast<long>(n);
  }
  char buffer[4096];
  do n = ::read(fd, buffer, std::min(most, sizeof buffer));
  while (n < 0 && errno == EINTR);
  if (n <= 0) return static_cast<long>(n);
  return Add(buffer, static_cast<std::size_t>(n)) ? static_cast<long>(n) : -2;
}

bool CAnswer::TakeArrays(CGmshArrays& out) {
  out = {};
  if (!m_finished || m_broken) return false;
  out = std::move(m_arrays);
  // A moved-from object has no specified content; this leaves a defined, empty one.
  m_arrays = {};
  return true;
}

// The size serves as the limit, so a record cannot claim more bytes than were passed in.
bool DecodeArrays(const char* data, std::size_t size, CGmshArrays& out) {
  CAnswer answer(size);
  return answer.Add(data, size) && answer.TakeArrays(out);
}

}  // namespace gmsh_wire
