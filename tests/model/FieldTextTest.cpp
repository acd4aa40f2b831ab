/*
 * Checks how text typed into a field becomes a number, and how a message is split into the
 * program's words and a library's. Both parsers report success by their return value and write the
 * result only then, so each case starts from a marker value that must survive a refusal.
 */
#include <gtest/gtest.h>

#include <climits>

#include "FieldText.h"
#include "LibraryDetail.h"

TEST(FieldText, ANumberFieldTakesAWholeFiniteNumberOnly) {
  // Blanks are allowed around the number but not inside it. The words nan and inf, hexadecimal and
  // the overflowing 1e999 are refused, although strtod would take them.
  const struct {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"1.5", true, 1.5},   {"  -2e3 ", true, -2000}, {"+.5", true, 0.5}, {"0", true, 0},
      {"1.5x", false, 0},   {"1.5 2", false, 0},      {"", false, 0},     {"   ", false, 0},
      {"x1", false, 0},     {"nan", false, 0},        {"inf", false, 0},  {"1e999", false, 0},
      {"1,5", false, 0},    {"+-1", false, 0},        {"0x10", false, 0},
  };
  for (const auto& c : cases) {
    double v = 42;
    EXPECT_EQ(ParseDoubleField(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : 42) << c.text << ": a refused text leaves the member";
  }
}

TEST(FieldText, AnIntegerRangeIncludesBothBounds) {
  // A whole number too big for any int counts as out of range, not as malformed; 1.5 and an empty
  // text are not integers at all.
  const struct {
    const char* text;
    int minimum, maximum;
    IntFieldStatus status;
  } cases[] = {
      {"1", 1, 20, IntFieldStatus::Ok},
      {"20", 1, 20, IntFieldStatus::Ok},
      {" 7 ", 1, 20, IntFieldStatus::Ok},
      {"0", 1, 20, IntFieldStatus::OutOfRange},
      {"21", 1, 20, IntFieldStatus::OutOfRange},
      {"-2147483648", INT_MIN, INT_MAX, IntFieldStatus::Ok},
      {"2147483647", INT_MIN, INT_MAX, IntFieldStatus::Ok},
      {"2147483648", INT_MIN, INT_MAX, IntFieldStatus::OutOfRange},
      {"99999999999999999999999", 1, 20, IntFieldStatus::OutOfRange},
      {"1.5", 1, 20, IntFieldStatus::NotAnInteger},
      {"5x", 1, 20, IntFieldStatus::NotAnInteger},
      {"", 1, 20, IntFieldStatus::NotAnInteger},
  };
  for (const auto& c : cases) {
    int v = -7;
    EXPECT_EQ(ParseIntField(c.text, c.minimum, c.maximum, v), c.status) << c.text;
    // The text is converted again only for accepted cases, since std::stoll throws on an empty
    // text or one with too many digits.
    if (c.status == IntFieldStatus::Ok)
      EXPECT_EQ(v, std::stoll(c.text)) << c.text;
    else
      EXPECT_EQ(v, -7) << c.text;
  }
}

// What a library said ("Gmsh: ...") is split off the program's own text.
TEST(LibraryDetail, TheLibrarysLinesComeApartFromTheProgramsText) {
  // The CR LF between the two parts belongs to neither. A second line without the library's
  // prefix, as in the next case, stays in the message.
  const CMessageParts parts = SplitLibraryDetail("ファイル形式が違います\r\nGmsh: Unknown command 'Foo'");
  EXPECT_EQ(parts.message, "ファイル形式が違います");
  EXPECT_EQ(parts.detail, "Gmsh: Unknown command 'Foo'");
  const CMessageParts plain = SplitLibraryDetail("計算できません\r\n二行目");
  EXPECT_EQ(plain.message, "計算できません\r\n二行目");
  EXPECT_EQ(plain.detail, "");
}
