/*
 * Sorts the lines of a message by prefix into the program's text and the library's detail, keeping
 * their order within each part and joining them with CRLF.
 */
#include "LibraryDetail.h"

namespace {
// The prefixes of the lines that libraries wrote.
constexpr const char* kLibraryPrefixes[] = {"Gmsh: "};

bool IsLibraryLine(const std::string& line) {
  for (const char* prefix : kLibraryPrefixes)
    if (line.rfind(prefix, 0) == 0) return true;
  return false;
}
}  // namespace

CMessageParts SplitLibraryDetail(const std::string& text) {
  CMessageParts parts;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    const bool lastLine = end >= text.size();
    std::string& into = IsLibraryLine(line) ? parts.detail : parts.message;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A final line break leaves an empty last line, which is dropped, while a blank line between
    // texts stays: "A\n\nB" becomes "A\r\n\r\nB".
    if (!line.empty() || !lastLine) {
      if (!into.empty()) into += "\r\n";
      into += line;
    }
    if (lastLine) break;
    start = end + 1;
  }
  return parts;
}
