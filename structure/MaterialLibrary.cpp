#include "MaterialLibrary.h"

#include <charconv>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "FileBoundary.h"
#include "Format.h"
#include "Profile.h"
#include "QuotedTexts.h"
#include "ShiftJis.h"
#include "StructureMessages.h"
#include "TextFileReader.h"
#include "UserInterface.h"

namespace {

constexpr const char* kHeader = "Name\tdensity\tyoungs_modulus\tpoissons_ratio\tdescription\n";

// White space as the C library's "C" locale knows it, whatever the program's
// locale is.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Any white space would end the field when read back, and a bare line end
// would split the record, so every line break becomes "-N-" and every other
// white space character "-S-".
std::string EscapeDescription(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += "-N-";
      ++i;
    } else if (c == '\r' || c == '\n') {
      out += "-N-";
    } else if (IsSpace(c)) {
      out += "-S-";
    } else {
      out += c;
    }
  }
  return out;
}

std::string UnescapeDescription(const std::string& text) {
  return ReplaceAll(ReplaceAll(text, "-N-", "\r\n"), "-S-", " ");
}

// Shortest form that reads back as the same double, whatever the locale.
std::string NumberText(double v) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

// A reader of one line in the manner of sscanf with "%s\t%lf\t%lf\t%lf\t%s":
// white space separates the fields (the tabs are not required).
class CFieldScanner {
 public:
  explicit CFieldScanner(std::string_view text) : m_text(text) {}

  bool Word(std::string& out) {
    SkipSpace();
    const size_t begin = m_pos;
    while (m_pos < m_text.size() && !IsSpace(m_text[m_pos])) ++m_pos;
    if (m_pos == begin) return false;
    out.assign(m_text.substr(begin, m_pos - begin));
    return true;
  }

  bool Number(double& out) {
    SkipSpace();
    const char* first = m_text.data() + m_pos;
    const char* last = m_text.data() + m_text.size();
    if (first < last && *first == '+' && first + 1 < last && first[1] != '-') ++first;
    auto result = std::from_chars(first, last, out);
    if (result.ec != std::errc()) return false;  // also a value beyond the range of a double
    m_pos = static_cast<size_t>(result.ptr - m_text.data());
    return true;
  }

 private:
  void SkipSpace() {
    while (m_pos < m_text.size() && IsSpace(m_text[m_pos])) ++m_pos;
  }

  std::string_view m_text;  // borrowed: the line being read
  size_t m_pos = 0;
};

// An entry of a line with a name and three numbers, and a description if
// there is one; false for any other line.
bool ParseLine(std::string_view line, CMaterialProperty& entry) {
  CFieldScanner scan(line);
  std::string name, description;
  double density = 0, youngs = 0, poisson = 0;
  if (!scan.Word(name) || !scan.Number(density) || !scan.Number(youngs) || !scan.Number(poisson)) return false;
  scan.Word(description);
  entry = CMaterialProperty();
  entry.m_name = FromShiftJis(name);
  entry.m_constant1 = density;
  entry.m_constant2 = youngs;
  entry.m_constant3 = poisson;
  entry.m_description = UnescapeDescription(FromShiftJis(description));
  return true;
}

}  // namespace

std::string MaterialLibraryPath() { return DataFolder() + "MP.lib"; }

CMaterialLibrary::CMaterialLibrary() : CMaterialLibrary(MaterialLibraryPath()) {}

CMaterialLibrary::CMaterialLibrary(std::string path) : m_path(std::move(path)) {}

void CMaterialLibrary::Read() {
  m_entries.clear();
  m_changed = false;
  CTextFileReader reader;
  const FileOutcome outcome = RunAtFileBoundary([&] { return reader.Open(m_path); }, false);
  if (outcome == FileOutcome::Missing) return;  // no library yet
  if (outcome != FileOutcome::Ok) {
    ShowMessage(Format(msg::kCannotReadLibrary, m_path.c_str()));
    return;
  }
  ReadLines(reader);
}

void CMaterialLibrary::ReadText(std::string bytes) {
  m_entries.clear();
  m_changed = false;
  CTextFileReader reader;
  reader.OpenBytes(std::move(bytes));
  ReadLines(reader);
}

void CMaterialLibrary::ReadLines(CTextFileReader& reader) {
  std::string line;
  while (reader.GetWholeLine(line)) {
    CMaterialProperty entry;
    if (ParseLine(line, entry)) m_entries.push_back(entry);
  }
}

std::string CMaterialLibrary::FileText(const std::vector<CMaterialProperty>& entries) {
  std::string text = kHeader;
  for (const CMaterialProperty& m : entries) {
    text += m.m_name + "\t" + NumberText(m.m_constant1) + "\t" + NumberText(m.m_constant2) + "\t" +
            NumberText(m.m_constant3) + "\t" + EscapeDescription(m.m_description) + "\n";
  }
  return text;
}

bool CMaterialLibrary::SaveIfChanged() {
  if (!m_changed) return true;
  const FileOutcome outcome = RunAtFileBoundary(
      [&] {
        // The data folder is made by the first file saved into it (another
        // folder that is missing stays a failure).
        const std::filesystem::path folder = std::filesystem::path(m_path).parent_path();
        std::error_code ec;
        if (folder == std::filesystem::path(DataFolder()).parent_path()) std::filesystem::create_directories(folder, ec);
        return WriteTextFile(m_path, ToShiftJis(FileText(m_entries))) ? FileOutcome::Ok : FileOutcome::WriteFailed;
      },
      true);
  return outcome == FileOutcome::Ok;
}

std::vector<std::string> CMaterialLibrary::ListLines() const {
  std::vector<std::string> lines;
  lines.reserve(m_entries.size());
  for (const CMaterialProperty& m : m_entries) lines.push_back(m.m_name);
  return lines;
}

int CMaterialLibrary::EntryOfLine(int line) const {
  if (line < 0 || line >= static_cast<int>(m_entries.size())) return -1;
  const std::string& name = m_entries[line].m_name;
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].m_name == name) return static_cast<int>(i);
  return -1;
}

std::string CMaterialLibrary::InfoText(int line) const {
  const int i = EntryOfLine(line);
  if (i < 0) return "";
  const CMaterialProperty& m = m_entries[i];
  // The density as %g like the others: in N and mm it is of the order of
  // 1e-9, which six decimals would show as 0.000000.
  return Format("材料名:\t%s\r\n\r\n弾性率\t=\t%g\r\nポアソン比\t=\t%g\r\n質量密度\t=\t%g\r\n\r\n説明:\r\n%s",
                m.m_name.c_str(), m.m_constant2, m.m_constant3, m.m_constant1, m.m_description.c_str());
}

bool CMaterialLibrary::TakeOver(int line, CMaterialFields& fields) const {
  const int i = EntryOfLine(line);
  if (i < 0) return false;
  const CMaterialProperty& m = m_entries[i];
  fields.youngsModulus = m.m_constant2;
  fields.density = m.m_constant1;
  fields.poissonsRatio = m.m_constant3;
  fields.name = m.m_name;
  fields.description = m.m_description;
  return true;
}

bool CMaterialLibrary::DeleteLine(int line) {
  const int i = EntryOfLine(line);
  if (i < 0) {
    ShowMessage(msg::kSelectLibraryEntryToDelete);
    return false;
  }
  if (!AskOkCancel(msg::kConfirmLibraryDelete)) return false;
  m_entries.erase(m_entries.begin() + i);
  m_changed = true;
  return true;
}

bool CMaterialLibrary::AddOrOverwrite(const CMaterialFields& fields) {
  // The file holds Shift-JIS: a character it lacks would come back as '?'.
  std::vector<std::string> unstorable;
  for (const std::string* text : {&fields.name, &fields.description})
    if (!RepresentableInShiftJis(*text)) unstorable.push_back(*text);
  if (!unstorable.empty()) {
    ShowMessage(msg::kLibraryTextNotStorable + QuotedTextLines(unstorable));
    return false;
  }
  CMaterialProperty* target = nullptr;
  for (CMaterialProperty& m : m_entries)
    if (m.m_name == fields.name) {
      target = &m;
      break;
    }
  if (target) {
    if (!AskOkCancel(msg::kLibraryNameExists)) return false;
  } else {
    target = &m_entries.emplace_back();
  }
  target->m_name = fields.name;
  target->m_constant2 = fields.youngsModulus;
  target->m_constant3 = fields.poissonsRatio;
  target->m_constant1 = fields.density;
  target->m_description = fields.description;
  m_changed = true;
  return true;
}
