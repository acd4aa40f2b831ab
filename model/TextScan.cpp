/*
 * Checks the shape of each token by hand and converts it with from_chars only if it passes, one
 * field after the other along the line. Numbers before a failing token are already stored when
 * false comes back, so the outputs count only after true.
 */
#include "TextScan.h"

#include <charconv>
#include <system_error>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The end of a plain decimal starting at p, or null when it is not one.
const char* PlainDecimalEnd(const char* p, const char* end, bool integer) {
  if (p < end && (*p == '+' || *p == '-')) ++p;
  const char* digits = p;
  while (p < end && IsDigit(*p)) ++p;
  // Nine digits always fit a 32-bit int: 999999999 passes, 1000000000 does not.
  if (integer) return p > digits && p - digits <= 9 ? p : nullptr;
  bool any = p > digits;
  if (p < end && *p == '.') {
    const char* fraction = ++p;
    while (p < end && IsDigit(*p)) ++p;
    // Digits on either side of the point suffice, so "5." and ".5" pass and a lone "." fails.
    any = any || p > fraction;
  }
  if (!any) return nullptr;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    if (p < end && (*p == '+' || *p == '-')) ++p;
    const char* exponent = p;
    while (p < end && IsDigit(*p)) ++p;
    if (p == exponent) return nullptr;  // "1e" reads differently in sscanf and strtod
  }
  return p;
}

}  // namespace

bool ScanPlainNumbers(std::string_view line, const char* fields, int* ints, double* doubles) {
  const char* p = line.data();
  const char* const end = p + line.size();
  for (; *fields; ++fields) {
    while (p < end && IsSpace(*p)) ++p;
    const bool integer = *fields == 'd';
    const char* tokenEnd = PlainDecimalEnd(p, end, integer);
    // For 'd', "1.5" ends here, because the integer stops before the point.
    if (!tokenEnd || (tokenEnd < end && !IsSpace(*tokenEnd))) return false;
    const char* first = *p == '+' ? p + 1 : p;  // from_chars takes no leading '+'
    std::from_chars_result result;
    if (integer)
      result = std::from_chars(first, tokenEnd, *ints++);
    else
      result = std::from_chars(first, tokenEnd, *doubles++);
    // Catches values of the right shape but out of range, such as 1e999.
    if (result.ec != std::errc() || result.ptr != tokenEnd) return false;
    p = tokenEnd;
  }
  return true;
}
