/*
 * Reads a number field by trimming blanks, dropping one leading plus and requiring from_chars to
 * use up the rest. The caller's value is written only on success, so a refused field leaves it
 * unchanged.
 */
#include "FieldText.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

std::string_view Trimmed(const std::string& text) {
  const char* blanks = " \t\r\n\v\f";
  const size_t begin = text.find_first_not_of(blanks);
  if (begin == std::string::npos) return {};
  const size_t end = text.find_last_not_of(blanks);
  return std::string_view(text).substr(begin, end - begin + 1);
}

// from_chars takes no '+'; a sign of its own is allowed before a digit or a point.
std::string_view WithoutPlus(std::string_view s) {
  if (s.size() > 1 && s[0] == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
  return s;
}

template <class T>
bool ParseWhole(std::string_view s, T& value) {
  s = WithoutPlus(s);
  if (s.empty()) return false;
  const auto result = std::from_chars(s.data(), s.data() + s.size(), value);
  // Reading "12.5" as an integer succeeds with 12 but stops at the point, so the end check refuses
  // it.
  return result.ec == std::errc() && result.ptr == s.data() + s.size();
}

}  // namespace

bool ParseDoubleField(const std::string& text, double& value) {
  double v = 0;
  if (!ParseWhole(Trimmed(text), v) || !std::isfinite(v)) return false;
  value = v;
  return true;
}

IntFieldStatus ParseIntField(const std::string& text, int minimum, int maximum, int& value) {
  long long v = 0;
  if (!ParseWhole(Trimmed(text), v)) {
    // Digits beyond the range of any integer are still an integer, too large.
    double d = 0;
    // "99999999999999999999" overflows long long but is a whole double, hence OutOfRange; "1.5"
    // has a fraction and gives NotAnInteger.
    return ParseWhole(Trimmed(text), d) && std::isfinite(d) && d == std::floor(d) ? IntFieldStatus::OutOfRange
                                                                                 : IntFieldStatus::NotAnInteger;
  }
  // Comparing as long long, before the cast, keeps a large number from wrapping into the range.
  if (v < minimum || v > maximum) return IntFieldStatus::OutOfRange;
  value = static_cast<int>(v);
  return IntFieldStatus::Ok;
}
