#pragma once
#include <string>
#include <string_view>

// Conversion between the program's UTF-8 strings and the Shift-JIS (code page
// 932) bytes of every file the system reads or writes. Bytes that have no
// counterpart in the other encoding become '?', so a conversion never fails.
std::string ToShiftJis(std::string_view utf8);
std::string FromShiftJis(std::string_view sjis);

// Plain ASCII is the same bytes in both encodings (code page 932 keeps
// 0x5C and 0x7E as backslash and tilde).
bool IsAscii(std::string_view text);

// True when the text survives the trip to Shift-JIS and back unchanged.
bool RepresentableInShiftJis(std::string_view utf8);
