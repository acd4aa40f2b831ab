/*
 * Converts text between UTF-8 and CP932 with iconv. Both directions share Convert, which puts '?'
 * in place of what iconv rejects and carries on behind it. ASCII input comes back unchanged, and
 * so does any input when no converter can be opened.
 */
#include "ShiftJis.h"

#include <iconv.h>

#include <cerrno>

namespace {

// Most texts are plain ASCII and need no converter.
std::string Convert(std::string_view in, const char* to, const char* from) {
  std::string out;
  if (in.empty()) return out;
  if (IsAscii(in)) return std::string(in);
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
  out.resize(in.size() * 4 + 16);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  while (srcLeft > 0) {
    size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    if (rc != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      // Growing may move the buffer, so dst is rebuilt from the count of bytes already written.
      size_t used = out.size() - dstLeft;
      out.resize(out.size() * 2);
      dst = out.data() + used;
      dstLeft = out.size() - used;
      continue;
    }
    // An invalid or unconvertible sequence: write '?' and skip one character
    // of the input (a whole UTF-8 sequence, or one Shift-JIS byte).
    if (dstLeft == 0) continue;
    *dst++ = '?';
    --dstLeft;
    size_t skip = 1;
    if (from[0] == 'U') {
      unsigned char lead = static_cast<unsigned char>(*src);
      // The lead byte gives the length: 0xE3 skips 3 bytes, less when the text ends sooner.
      skip = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
      if (skip > srcLeft) skip = srcLeft;
    }
    src += skip;
    srcLeft -= skip;
    // Returns the converter to its initial state before it goes on.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  out.resize(out.size() - dstLeft);
  iconv_close(cd);
  return out;
}

}  // namespace

bool IsAscii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

std::string ToShiftJis(std::string_view utf8) { return Convert(utf8, "CP932", "UTF-8"); }

std::string FromShiftJis(std::string_view sjis) { return Convert(sjis, "UTF-8", "CP932"); }

bool RepresentableInShiftJis(std::string_view utf8) { return FromShiftJis(ToShiftJis(utf8)) == utf8; }
