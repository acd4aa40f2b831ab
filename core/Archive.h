#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Raised while loading when the bytes cannot be what the system wrote: the
// file ends early, a count is negative or larger than the rest of the file can
// hold, or a string runs past the end. The document catches it and shows a
// message; nothing half-read is kept.
class CArchiveException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The binary archive of the project file: int32 and double little-endian,
// strings as a length prefix (one byte below 255; else 0xFF and 16 bits below
// 0xFFFE; else 0xFF, 0xFFFF and 32 bits) followed by their Shift-JIS bytes.
// Strings are UTF-8 in the program and converted at this boundary.
class CArchive {
 public:
  // An archive that stores into its own byte buffer.
  CArchive();
  // An archive that loads from the given bytes.
  explicit CArchive(std::vector<uint8_t> bytes);
  // Where a storing archive passes its bytes on, block by block; false when
  // they could not be taken.
  using Sink = std::function<bool(const uint8_t* bytes, size_t size)>;
  // An archive that stores through the sink, holding at most one block of
  // bytes itself: a big project is written without a copy of it in memory.
  explicit CArchive(Sink sink);

  bool IsStoring() const { return m_storing; }
  bool IsLoading() const { return !m_storing; }

  CArchive& operator<<(int32_t v) {
    PutRaw(&v, 4);
    return *this;
  }
  CArchive& operator<<(double v) {
    PutRaw(&v, 8);
    return *this;
  }
  CArchive& operator<<(const std::string& s);
  // Numbers are stored and read inline: a big project holds hundreds of
  // millions.
  CArchive& operator>>(int32_t& v) {
    GetRaw(&v, 4);
    return *this;
  }
  CArchive& operator>>(double& v) {
    GetRaw(&v, 8);
    return *this;
  }
  CArchive& operator>>(std::string& s);
  // A string already in Shift-JIS, stored as operator<< stores one.
  void WriteShiftJisString(std::string_view bytes);
  // The Shift-JIS bytes of a stored string, unconverted; valid until the
  // next read.
  std::string_view ReadShiftJisString();

  // Reads a count of records that take at least minBytesEach bytes each and
  // refuses one that is negative or cannot fit into the rest of the bytes.
  int32_t ReadCount(size_t minBytesEach);

  // Passes what a sink archive holds on to its sink; false when the sink
  // refused any block (the bytes after a refusal are dropped).
  bool Flush();

  size_t Remaining() const { return m_bytes.size() - m_pos; }
  // Everything stored (with a sink: what it has not passed on yet).
  const std::vector<uint8_t>& Bytes() const { return m_bytes; }
  // Storing: the strings that Shift-JIS cannot hold as they are (they were
  // written with '?' in place of what it lacks), in writing order.
  const std::vector<std::string>& ChangedTexts() const { return m_changedTexts; }

 private:
  void Need(size_t n) const {
    if (Remaining() < n) ThrowEndOfFile();
  }
  [[noreturn]] static void ThrowEndOfFile();
  void PutRaw(const void* p, size_t n) {
    const size_t size = m_bytes.size();
    m_bytes.resize(size + n);
    std::memcpy(m_bytes.data() + size, p, n);
    if (m_sink && m_bytes.size() >= kSinkBlock) Flush();
  }
  static constexpr size_t kSinkBlock = 1 << 20;
  void GetRaw(void* p, size_t n) {
    Need(n);
    std::memcpy(p, m_bytes.data() + m_pos, n);
    m_pos += n;
  }

  bool m_storing;
  std::vector<uint8_t> m_bytes;
  Sink m_sink;
  bool m_sinkFailed = false;
  size_t m_pos = 0;  // read position while loading
  std::vector<std::string> m_changedTexts;
};
