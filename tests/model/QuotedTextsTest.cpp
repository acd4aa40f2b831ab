#include <gtest/gtest.h>

#include "QuotedTexts.h"

namespace {

std::string Repeated(const std::string& text, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += text;
  return s;
}

}  // namespace

TEST(QuotedTexts, LongTextsAreCutAtACharacterAndLongListsCounted) {
  // A line break and 39 double-byte characters, 41 in all: the cut falls
  // after the 40th character, not inside one; the break shows as blanks.
  EXPECT_EQ(QuotedText("\r\n" + Repeated("鋼", 39)), "「  " + Repeated("鋼", 38) + "…」");
  EXPECT_EQ(QuotedText(Repeated("鋼", 40)), "「" + Repeated("鋼", 40) + "」");
  EXPECT_EQ(QuotedText("a\tb"), "「a b」");
  EXPECT_EQ(QuotedTextLines({}), "");
  EXPECT_EQ(QuotedTextLines({"1", "2", "3", "4", "5", "6", "7"}),
            "\r\n「1」\r\n「2」\r\n「3」\r\n「4」\r\n「5」\r\nほか2件");
}
