#include "GmshWire.h"

#include <cstring>
#include <type_traits>

namespace gmsh_wire {
namespace {

static_assert(sizeof(std::size_t) == sizeof(std::uint64_t), "node tags travel as 8-byte numbers");

template <class T>
void Put(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <class T>
void PutArray(std::string& out, const std::vector<T>& values) {
  static_assert(std::is_trivially_copyable_v<T>);
  Put(out, static_cast<std::uint64_t>(values.size()));
  if (!values.empty()) out.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
}

void PutText(std::string& out, const std::string& text) {
  Put(out, static_cast<std::uint64_t>(text.size()));
  out += text;
}

void PutNames(std::string& out, const std::map<int, std::string>& names) {
  Put(out, static_cast<std::uint64_t>(names.size()));
  for (const auto& [tag, name] : names) {
    Put(out, static_cast<std::int32_t>(tag));
    PutText(out, name);
  }
}

// Reads from bytes that may be anything: every count is checked against
// what is left before it is used.
class CReader {
 public:
  CReader(const char* data, std::size_t size) : m_data(data), m_left(size) {}
  bool AtEnd() const { return m_left == 0; }

  template <class T>
  bool Get(T& value) {
    if (m_left < sizeof value) return false;
    std::memcpy(&value, m_data, sizeof value);
    Skip(sizeof value);
    return true;
  }
  // A count of items of itemSize bytes each that the rest can hold.
  bool Count(std::size_t itemSize, std::uint64_t& count) {
    return Get(count) && count <= m_left / itemSize;
  }
  template <class T>
  bool GetArray(std::vector<T>& values) {
    std::uint64_t count = 0;
    if (!Count(sizeof(T), count)) return false;
    values.resize(count);
    if (count > 0) std::memcpy(values.data(), m_data, count * sizeof(T));
    Skip(count * sizeof(T));
    return true;
  }
  bool GetText(std::string& text) {
    std::uint64_t size = 0;
    if (!Count(1, size)) return false;
    text.assign(m_data, size);
    Skip(size);
    return true;
  }
  bool GetNames(std::map<int, std::string>& names) {
    std::uint64_t count = 0;
    // An entry holds at least its tag and its length.
    if (!Count(sizeof(std::int32_t) + sizeof(std::uint64_t), count)) return false;
    for (std::uint64_t i = 0; i < count; ++i) {
      std::int32_t tag = 0;
      std::string name;
      if (!Get(tag) || !GetText(name) || !names.emplace(tag, std::move(name)).second) return false;
    }
    return true;
  }

 private:
  void Skip(std::size_t n) {
    m_data += n;
    m_left -= n;
  }
  const char* m_data;
  std::size_t m_left;
};

bool Decode(CReader& in, CGmshArrays& a) {
  if (!in.GetArray(a.nodeTags) || !in.GetArray(a.coordinates)) return false;
  std::uint64_t kinds = 0;
  if (!in.Count(sizeof(std::uint64_t) + 3 * sizeof(std::int32_t) + sizeof(std::uint64_t), kinds)) return false;
  a.kinds.resize(kinds);
  for (auto& k : a.kinds) {
    std::int32_t dimension = 0, order = 0, nodes = 0;
    std::uint64_t count = 0;
    if (!in.GetText(k.name) || !in.Get(dimension) || !in.Get(order) || !in.Get(nodes) || !in.Get(count)) return false;
    k.dimension = dimension;
    k.order = order;
    k.nodesPerElement = nodes;
    k.count = count;
  }
  return in.GetArray(a.triangles) && in.GetArray(a.curveLines) && in.GetArray(a.curvePhysicals) &&
         in.GetNames(a.physicalNames) && in.GetArray(a.trianglePhysicals) && in.GetNames(a.surfaceNames) &&
         in.AtEnd();
}

}  // namespace

std::string RecordHeader(Tag tag, std::size_t size) {
  std::string out(1, static_cast<char>(tag));
  Put(out, static_cast<std::uint64_t>(size));
  return out;
}

void AppendRecord(std::string& out, Tag tag, const void* payload, std::size_t size) {
  out += RecordHeader(tag, size);
  if (size > 0) out.append(static_cast<const char*>(payload), size);
}

void AppendCount(std::string& out, std::uint64_t count) { AppendRecord(out, kElementCount, &count, sizeof count); }

std::string EncodeArrays(const CGmshArrays& a) {
  std::string out;
  out.reserve(8 * (a.nodeTags.size() + a.coordinates.size() + a.triangles.size() + a.curveLines.size()) +
              4 * (a.curvePhysicals.size() + a.trianglePhysicals.size()) + 4096);
  PutArray(out, a.nodeTags);
  PutArray(out, a.coordinates);
  Put(out, static_cast<std::uint64_t>(a.kinds.size()));
  for (const auto& k : a.kinds) {
    PutText(out, k.name);
    Put(out, static_cast<std::int32_t>(k.dimension));
    Put(out, static_cast<std::int32_t>(k.order));
    Put(out, static_cast<std::int32_t>(k.nodesPerElement));
    Put(out, static_cast<std::uint64_t>(k.count));
  }
  PutArray(out, a.triangles);
  PutArray(out, a.curveLines);
  PutArray(out, a.curvePhysicals);
  PutNames(out, a.physicalNames);
  PutArray(out, a.trianglePhysicals);
  PutNames(out, a.surfaceNames);
  return out;
}

bool DecodeArrays(const char* data, std::size_t size, CGmshArrays& out) {
  out = {};
  CReader in(data, size);
  if (Decode(in, out)) return true;
  out = {};
  return false;
}

bool CAnswer::Scan() {
  while (m_bytes.size() - m_scanned >= kHeaderSize) {
    const char tag = m_bytes[m_scanned];
    std::uint64_t size = 0;
    std::memcpy(&size, m_bytes.data() + m_scanned + 1, sizeof size);
    const std::size_t at = m_scanned + kHeaderSize;
    switch (tag) {
      case kElementCount:
        if (size != sizeof(std::uint64_t)) return false;
        break;
      case kError:
        if (size > 65536) return false;
        break;
      case kArrays:
        if (m_arraysFound) return false;
        break;
      default:
        return false;
    }
    if (m_bytes.size() - at < size) return true;  // the rest is still to come
    if (tag == kElementCount) {
      std::uint64_t count = 0;
      std::memcpy(&count, m_bytes.data() + at, sizeof count);
      if (count > m_elements) m_elements = count;
    } else if (tag == kError) {
      m_error.assign(m_bytes.data() + at, size);
    } else {
      m_arraysFound = true;
      m_arraysAt = at;
      m_arraysSize = size;
    }
    m_scanned = at + size;
  }
  return true;
}

bool CAnswer::DecodeArrays(CGmshArrays& out) const {
  if (!m_arraysFound) return false;
  return gmsh_wire::DecodeArrays(m_bytes.data() + m_arraysAt, m_arraysSize, out);
}

}  // namespace gmsh_wire
