#pragma once
#include <string>
#include <vector>

// Texts the user typed, as a message names them: in 「」, at most 40
// characters (then "…"), line breaks and tabs shown as blanks.
std::string QuotedText(const std::string& text);
// The texts quoted one to a line, each line after "\r\n": at most five, then
// "ほか<n>件" for the rest.
std::string QuotedTextLines(const std::vector<std::string>& texts);
