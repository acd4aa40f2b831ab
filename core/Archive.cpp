/*
 * Stores and loads the binary project format over one byte buffer. Storing appends to the buffer,
 * which PutRaw passes to the sink, if there is one, once it holds a full block; a shorter rest
 * goes out only when Flush is called at the end. Loading moves m_pos forward through the given
 * bytes, and each read is checked against what remains first.
 */
#include "Archive.h"

#include <bit>
#include <cstring>

#include "ShiftJis.h"

static_assert(std::endian::native == std::endian::little, "the archive is written little-endian");

CArchive::CArchive() : m_storing(true) {}

CArchive::CArchive(std::vector<uint8_t> bytes) : m_storing(false), m_bytes(std::move(bytes)) {}

CArchive::CArchive(Sink sink) : m_storing(true), m_sink(std::move(sink)) { m_bytes.reserve(2 * kSinkBlock); }

bool CArchive::Flush() {
  if (!m_sink) return true;
  // A refusal sticks: later blocks are dropped without calling the sink again, so one check after
  // the last write is enough.
  if (!m_sinkFailed && !m_bytes.empty()) m_sinkFailed = !m_sink(m_bytes.data(), m_bytes.size());
  m_bytes.clear();
  return !m_sinkFailed;
}

void CArchive::ThrowEndOfFile() { throw CArchiveException("unexpected end of file"); }

CArchive& CArchive::operator<<(const std::string& s) {
  const std::string bytes = ToShiftJis(s);
  // Converting back shows whether anything was lost.
  if (FromShiftJis(bytes) != s) m_changedTexts.push_back(s);
  WriteShiftJisString(bytes);
  return *this;
}

void CArchive::WriteShiftJisString(std::string_view bytes) {
  size_t n = bytes.size();
  if (n < 0xFF) {
    uint8_t len = static_cast<uint8_t>(n);
    PutRaw(&len, 1);
  } else {
    uint8_t mark = 0xFF;
    PutRaw(&mark, 1);
    // 300 bytes get the prefix FF 2C 01; 0xFFFE bytes already take the wide form, FF FF FF FE FF
    // 00 00.
    if (n < 0xFFFE) {
      uint16_t len = static_cast<uint16_t>(n);
      PutRaw(&len, 2);
    } else {
      uint16_t wide = 0xFFFF;
      uint32_t len = static_cast<uint32_t>(n);
      PutRaw(&wide, 2);
      PutRaw(&len, 4);
    }
  }
  PutRaw(bytes.data(), n);
}

CArchive& CArchive::operator>>(std::string& s) {
  s = FromShiftJis(ReadShiftJisString());
  return *this;
}

std::string_view CArchive::ReadShiftJisString() {
  uint8_t len8 = 0;
  GetRaw(&len8, 1);
  size_t n = len8;
  if (len8 == 0xFF) {
    uint16_t len16 = 0;
    GetRaw(&len16, 2);
    n = len16;
    if (len16 == 0xFFFF) {
      uint32_t len32 = 0;
      GetRaw(&len32, 4);
      n = len32;
    }
  }
  Need(n);
  const std::string_view bytes(reinterpret_cast<const char*>(m_bytes.data() + m_pos), n);
  m_pos += n;
  return bytes;
}

int32_t CArchive::ReadCount(size_t minBytesEach) {
  int32_t count = 0;
  *this >> count;
  if (count < 0) throw CArchiveException("negative count");
  // Dividing cannot overflow as count * minBytesEach could. With 20 bytes left and 8 each, 20 / 8
  // = 2, so a count of 3 is refused.
  if (minBytesEach > 0 && static_cast<size_t>(count) > Remaining() / minBytesEach)
    throw CArchiveException("count larger than the file");
  return count;
}
