#include <gtest/gtest.h>

#include "Archive.h"
#include "ShiftJis.h"

TEST(ShiftJis, CharactersOnlyCodePage932HasCrossTheBoundaryBothWays) {
  // Circled one, fullwidth tilde and fullwidth hyphen-minus: code page 932
  // has them, plain Shift-JIS does not (a conversion by that table would
  // turn them into '?' or other characters).
  const std::string text = "①～－";
  const std::string bytes("\x87\x40\x81\x60\x81\x7c", 6);
  EXPECT_EQ(ToShiftJis(text), bytes);
  EXPECT_EQ(FromShiftJis(bytes), text);
  EXPECT_TRUE(RepresentableInShiftJis(text));

  CArchive out;
  out << text;
  EXPECT_TRUE(out.ChangedTexts().empty());
  CArchive in(out.Bytes());
  std::string back;
  in >> back;
  EXPECT_EQ(back, text);
}

TEST(ShiftJis, TextsItCannotHoldAreKnownToTheArchive) {
  EXPECT_FALSE(RepresentableInShiftJis("café"));
  EXPECT_EQ(ToShiftJis("café"), "caf?");
  CArchive out;
  out << std::string("水") << std::string("🙂") << std::string("ok");
  EXPECT_EQ(out.ChangedTexts(), std::vector<std::string>{"🙂"});
}
