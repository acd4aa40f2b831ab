#include "TextFileReader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

bool CTextFileReader::Open(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  m_text.clear();
  m_text.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    m_text.push_back(raw[i]);
  }
  m_pos = 0;
  return true;
}

bool CTextFileReader::NextPiece(int size, std::string_view& piece) {
  if (size <= 1 || m_pos >= m_text.size()) return false;
  const size_t most = std::min(static_cast<size_t>(size - 1), m_text.size() - m_pos);
  const char* start = m_text.data() + m_pos;
  const void* lineEnd = std::memchr(start, '\n', most);
  const size_t n = lineEnd ? static_cast<const char*>(lineEnd) - start + 1 : most;
  piece = std::string_view(start, n);
  m_pos += n;
  return true;
}

bool CTextFileReader::GetLine(char* buffer, int size) {
  if (size <= 0) return false;
  std::string_view piece;
  if (size == 1) {
    // fgets with room for the terminator only reads nothing but succeeds.
    if (m_pos >= m_text.size()) return false;
    buffer[0] = '\0';
    return true;
  }
  if (!NextPiece(size, piece)) return false;
  std::memcpy(buffer, piece.data(), piece.size());
  buffer[piece.size()] = '\0';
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
  const std::string temp = path + ".velk-tmp";
  bool ok = false;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (out) {
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      out.flush();
      ok = static_cast<bool>(out);
    }
  }
  std::error_code ec;
  if (ok) std::filesystem::rename(temp, path, ec);
  if (!ok || ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}
