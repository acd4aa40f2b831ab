/*
 * Loads a whole file into memory, settles its line ends once, and then hands out text from a
 * single read position that NextPiece and GetWholeLine share and move forward. Opening resets that
 * position. The writers work in the other direction and put the complete bytes into one atomic
 * replacement.
 */
#include "TextFileReader.h"

#include <algorithm>
#include <cstring>

FileOutcome CTextFileReader::Open(const std::string& path) {
  std::string raw;
  const FileOutcome outcome = ReadFileBytes(path, raw);
  if (outcome != FileOutcome::Ok) return outcome;
  OpenBytes(std::move(raw));
  return FileOutcome::Ok;
}

void CTextFileReader::OpenBytes(std::string raw) {
  // CR LF becomes LF in place: the text only shrinks.
  size_t out = 0;
  for (size_t i = 0; i < raw.size(); ++i) {
    // Only a CR directly before LF goes; a lone CR stays, also as the very last byte.
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    raw[out++] = raw[i];
  }
  raw.resize(out);
  m_text = std::move(raw);
  m_pos = 0;
}

bool CTextFileReader::NextPiece(int size, std::string_view& piece) {
  if (size <= 1 || m_pos >= m_text.size()) return false;
  const size_t most = std::min(static_cast<size_t>(size - 1), m_text.size() - m_pos);
  const char* start = m_text.data() + m_pos;
  const void* lineEnd = std::memchr(start, '\n', most);
  // With size 100, a line of 150 bytes and its LF comes as 99 bytes, then 52.
  const size_t n = lineEnd ? static_cast<const char*>(lineEnd) - start + 1 : most;
  piece = std::string_view(start, n);
  m_pos += n;
  return true;
}

bool CTextFileReader::GetWholeLine(std::string& line) {
  if (m_pos >= m_text.size()) return false;
  size_t end = m_text.find('\n', m_pos);
  if (end == std::string::npos) end = m_text.size();
  line.assign(m_text, m_pos, end - m_pos);
  // A last line without LF leaves the position at the end, so the next call returns false.
  m_pos = end < m_text.size() ? end + 1 : end;
  return true;
}

bool WriteTextFile(const std::string& path, const std::string& bytes) {
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 16);
  for (char c : bytes) {
    if (c == '\n') text += '\r';
    text += c;
  }
  return WriteBinaryFile(path, text);
}

bool WriteBinaryFile(const std::string& path, const std::string& bytes) {
  return WriteFileAtomically(path, bytes) == FileOutcome::Ok;
}
