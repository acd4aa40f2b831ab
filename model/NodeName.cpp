/*
 * Keeps a node name in one pointer-sized word, either as a tagged id or as a pointer to an owned
 * string. Text coming in, by assignment or from an archive, is first tried as a default name by
 * ParseDefault and becomes a heap string only when that fails. Release runs before an existing
 * word is overwritten, so that a string it owned is not leaked.
 */
#include "NodeName.h"

#include <charconv>
#include <ostream>

#include "Archive.h"
#include "ShiftJis.h"

namespace {

constexpr std::string_view kPrefixUtf8 = "観測点";
constexpr std::string_view kPrefixShiftJis = "\x8a\xcf\x91\xaa\x93\x5f";  // 観測点 in code page 932

// The id of a default name, "<prefix><id>" with the id as "%d" writes it
// (no '+', no leading zeros); false for any other text.
bool ParseDefault(std::string_view text, std::string_view prefix, int& id) {
  if (text.size() <= prefix.size() || text.compare(0, prefix.size(), prefix) != 0) return false;
  const std::string_view digits = text.substr(prefix.size());
  const size_t first = digits[0] == '-' ? 1 : 0;
  // These texts stay plain text because Digits would write them back differently: "007" would
  // return as "7".
  if (first >= digits.size() || (digits[first] == '0' && digits.size() > 1)) return false;  // "-", "-0", "007"
  const char* end = digits.data() + digits.size();
  const auto [ptr, ec] = std::from_chars(digits.data(), end, id);
  // An id beyond int sets ec, and a tail as in "12a" leaves ptr short of end.
  return ec == std::errc() && ptr == end;
}

std::string Digits(int id) {
  char buffer[16];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, id);
  return std::string(buffer, written.ptr);
}

}  // namespace

CNodeName::CNodeName(const CNodeName& other) { *this = other; }

// The source becomes the empty name, so its destructor does not delete the string taken over here.
CNodeName::CNodeName(CNodeName&& other) noexcept : m_bits(other.m_bits) { other.m_bits = 0; }

CNodeName::~CNodeName() { Release(); }

CNodeName& CNodeName::operator=(const CNodeName& other) {
  if (this == &other) return *this;
  // A tagged id or the empty name owns nothing, so its bits can be copied. Text needs a string of
  // its own, or both names would delete the same one.
  if (other.IsDefault() || other.m_bits == 0) {
    Release();
    m_bits = other.m_bits;
  } else {
    SetText(*other.Text());
  }
  return *this;
}

CNodeName& CNodeName::operator=(CNodeName&& other) noexcept {
  if (this != &other) {
    Release();
    m_bits = other.m_bits;
    other.m_bits = 0;
  }
  return *this;
}

CNodeName& CNodeName::operator=(std::string_view text) {
  int id = 0;
  if (ParseDefault(text, kPrefixUtf8, id))
    SetDefault(id);
  else
    SetText(std::string(text));
  return *this;
}

void CNodeName::SetDefault(int id) {
  Release();
  // Id 3 becomes 7, that is 3 * 2 + 1. The step through uint32_t keeps the sign bits of a negative
  // id out of the upper half.
  m_bits = (static_cast<uintptr_t>(static_cast<uint32_t>(id)) << 1) | 1;
}

std::string CNodeName::Str() const {
  if (m_bits == 0) return {};
  if (IsDefault()) return std::string(kPrefixUtf8) + Digits(DefaultId());
  return *Text();
}

void CNodeName::Release() {
  if (m_bits != 0 && !IsDefault()) delete Text();
  m_bits = 0;
}

void CNodeName::SetText(std::string text) {
  Release();
  if (text.empty()) return;
  // A std::string is aligned to more than one byte, so the pointer's lowest bit is 0 and cannot be
  // taken for the tag.
  m_bits = reinterpret_cast<uintptr_t>(new std::string(std::move(text)));
}

void CNodeName::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    if (IsDefault())
      ar.WriteShiftJisString(std::string(kPrefixShiftJis) + Digits(DefaultId()));
    else
      ar << Str();
    return;
  }
  const std::string_view bytes = ar.ReadShiftJisString();
  int id = 0;
  // The prefix is compared as raw Shift-JIS bytes, so a default name is recognised without
  // converting it.
  if (ParseDefault(bytes, kPrefixShiftJis, id))
    SetDefault(id);
  else
    SetText(FromShiftJis(bytes));
}

bool operator==(const CNodeName& name, std::string_view text) {
  if (name.m_bits == 0) return text.empty();
  if (!name.IsDefault()) return *name.Text() == text;
  int id = 0;
  return ParseDefault(text, kPrefixUtf8, id) && id == name.DefaultId();
}

std::ostream& operator<<(std::ostream& out, const CNodeName& name) { return out << name.Str(); }
