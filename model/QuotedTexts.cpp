/*
 * Shortens user texts for messages, cutting between UTF-8 characters and never inside one.
 */
#include "QuotedTexts.h"

#include "Format.h"

std::string QuotedText(const std::string& text) {
  constexpr size_t kShown = 40;
  size_t end = 0, characters = 0;
  while (end < text.size() && characters < kShown) {
    // Bytes of the form 10xxxxxx continue a character, so "節" counts once although it takes three
    // bytes.
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    ++characters;
  }
  std::string line = text.substr(0, end);
  for (char& c : line)
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  return "「" + line + (end < text.size() ? "…」" : "」");
}

std::string QuotedTextLines(const std::vector<std::string>& texts) {
  constexpr size_t kListed = 5;
  std::string lines;
  for (size_t i = 0; i < texts.size() && i < kListed; ++i) lines += "\r\n" + QuotedText(texts[i]);
  // Seven texts give five quoted lines and then "ほか2件".
  if (texts.size() > kListed) lines += Format("\r\nほか%zu件", texts.size() - kListed);
  return lines;
}
