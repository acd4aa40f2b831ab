#pragma once
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "FileBoundary.h"

// Reads a text file line by line as the C library does in text mode on the
// platform the formats come from: CR LF is one line end ("\n"), and each read
// takes at most size - 1 bytes, so a longer line comes in several pieces.
// The bytes are not converted (the files are Shift-JIS).
class CTextFileReader {
 public:
  // Reads the whole file; the outcome says why it could not be read.
  FileOutcome Open(const std::string& path);
  // Reads the given bytes as if they were the file.
  void OpenBytes(std::string bytes);
  void Rewind() { m_pos = 0; }
  // The next piece as fgets(buffer, size, file) would read it, without
  // copying it: the bytes up to and including the next line end, at most
  // size - 1 of them; true while something was read. Valid while the reader
  // lives. NUL bytes are kept (fgets's copy would end there).
  bool NextPiece(int size, std::string_view& piece);
  // Where the next piece starts, in bytes from the start of the text.
  size_t Position() const { return m_pos; }
  // The next line whole, without its line end; true while there is one.
  bool GetWholeLine(std::string& line);

 private:
  std::string m_text;  // the whole file, CR LF already turned into LF
  size_t m_pos = 0;
};

// The line the formats' readers scan: a piece of at most kLineBuffer - 1
// bytes, as fgets copies it (a NUL in it ends the C string there).
constexpr int kLineBuffer = 100;
struct CLineCopy {
  explicit CLineCopy(std::string_view piece) {
    std::memcpy(text, piece.data(), piece.size());
    text[piece.size()] = '\0';
  }
  char text[kLineBuffer];
};

// Writes text in text mode: every "\n" becomes CR LF. The file is replaced
// as WriteFileAtomically does, so a failed write keeps the old one.
bool WriteTextFile(const std::string& path, const std::string& bytes);
// The same for bytes written as they are.
bool WriteBinaryFile(const std::string& path, const std::string& bytes);
