#include "GeoScriptCheck.h"

#include <cctype>
#include <cstring>

namespace {

// Statements that reach outside the geometry: processes, files written or
// removed, other files read (which this check would not see), the end of
// the process, and plug-ins (some of them write files).
const char* const kRefused[] = {
    "SystemCall", "NonBlockingSystemCall", "OnelabRun", "Exit",  "CreateDir",     "DeleteFile",
    "RenameFile", "Save",                  "Print",     "Merge", "MergeWithBoundingBox", "Include",
    "ShapeFromFile", "Plugin",
};
// Option families that can do the same: General.AbortOnError ends the
// process, the solver options name programs to run.
const char* const kRefusedPrefixes[] = {"General.", "Solver."};
// Messages that can be sent into a file with "> name" or ">> name".
const char* const kPrinting[] = {"Printf", "Warning", "Error"};

bool IdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

class CScanner {
 public:
  explicit CScanner(const std::string& s) : m_s(s) {}

  // Skips blanks, comments and strings; false at the end.
  bool SkipToToken() {
    while (m_pos < m_s.size()) {
      const char c = m_s[m_pos];
      if (std::isspace(static_cast<unsigned char>(c))) {
        ++m_pos;
      } else if (m_s.compare(m_pos, 2, "//") == 0) {
        while (m_pos < m_s.size() && m_s[m_pos] != '\n') ++m_pos;
      } else if (m_s.compare(m_pos, 2, "/*") == 0) {
        const size_t end = m_s.find("*/", m_pos + 2);
        m_pos = end == std::string::npos ? m_s.size() : end + 2;
      } else if (c == '"') {
        for (++m_pos; m_pos < m_s.size() && m_s[m_pos] != '"'; ++m_pos)
          if (m_s[m_pos] == '\\') ++m_pos;
        ++m_pos;
      } else {
        return true;
      }
    }
    return false;
  }
  char Peek() const { return m_s[m_pos]; }
  void Advance() { ++m_pos; }
  // A name with its dotted parts ("Mesh.MeshSizeFactor"); at an identifier start.
  std::string Identifier() {
    const size_t start = m_pos;
    while (m_pos < m_s.size() &&
           (IdentifierChar(m_s[m_pos]) || (m_s[m_pos] == '.' && m_pos + 1 < m_s.size() && IdentifierStart(m_s[m_pos + 1]))))
      ++m_pos;
    return m_s.substr(start, m_pos - start);
  }

 private:
  const std::string& m_s;
  size_t m_pos = 0;
};

bool OneOf(const std::string& word, const char* const* list, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (word == list[i]) return true;
  return false;
}

}  // namespace

std::string GeoScriptRefusal(const std::string& script) {
  CScanner scan(script);
  // Set after a printing statement: the depth of its parentheses, and
  // whether they have closed (then a ">" sends it into a file).
  bool printing = false, closed = false;
  int depth = 0;
  std::string printWord;
  while (scan.SkipToToken()) {
    const char c = scan.Peek();
    if (IdentifierStart(c)) {
      const std::string word = scan.Identifier();
      if (OneOf(word, kRefused, std::size(kRefused))) return word;
      for (const char* prefix : kRefusedPrefixes)
        if (word.compare(0, std::strlen(prefix), prefix) == 0) return word;
      if (OneOf(word, kPrinting, std::size(kPrinting))) {
        printing = true;
        printWord = word;
        closed = false;
        depth = 0;
      } else if (closed) {
        printing = false;
      }
      continue;
    }
    scan.Advance();
    if (!printing) continue;
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (--depth == 0) closed = true;
    } else if (closed) {
      if (c == '>') return printWord + " >";
      printing = false;
    }
  }
  return "";
}
