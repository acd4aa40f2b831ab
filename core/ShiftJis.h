#pragma once
#include <string>
#include <string_view>

// Conversion between the program's UTF-8 strings and the Shift-JIS (code page
// 932) bytes of every file the system reads or writes. Bytes that have no
// counterpart in the other encoding become '?', so a conversion never fails.
std::string ToShiftJis(std::string_view utf8);
std::string FromShiftJis(std::string_view sjis);

// True when the text survives the trip to Shift-JIS and back unchanged.
bool RepresentableInShiftJis(std::string_view utf8);
