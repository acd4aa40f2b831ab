/*
 * Checks ScanPlainNumbers against sscanf, which serves as the reference. The scan may decline a
 * line by returning false, but a line it accepts must give the same conversion count and
 * bit-identical values. Fixed tables state which lines must be accepted and which declined, and
 * random lines test the agreement alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "TextScan.h"

namespace {

// What sscanf gives for the fields: the conversion count and the values.
struct CScanned {
  // Can also be negative: sscanf returns EOF when the input ends before the first conversion.
  int converted = 0;
  int ints[3] = {0, 0, 0};
  double doubles[3] = {0, 0, 0};
};

// Each letter of fields is one number, d for an int and f for a double. Only the four combinations
// below are known; with another one, converted stays 0 and the caller's count check fails. A blank
// or tab in a format matches any run of white space, so the two are interchangeable.
CScanned Sscanf(const std::string& line, const std::string& fields) {
  CScanned s;
  int* i[3] = {&s.ints[0], &s.ints[1], &s.ints[2]};
  double* d[3] = {&s.doubles[0], &s.doubles[1], &s.doubles[2]};
  if (fields == "fff") s.converted = std::sscanf(line.c_str(), "%lf %lf %lf", d[0], d[1], d[2]);
  if (fields == "ddd") s.converted = std::sscanf(line.c_str(), "%d %d %d", i[0], i[1], i[2]);
  if (fields == "dff") s.converted = std::sscanf(line.c_str(), "%d\t%lf\t%lf", i[0], d[0], d[1]);
  if (fields == "ff") s.converted = std::sscanf(line.c_str(), "%lf\t%lf", d[0], d[1]);
  return s;
}

// Whenever the fast scan reads a line, sscanf converts every field of it to
// the same bits.
void ExpectSameAsSscanf(const std::string& line, const std::string& fields, bool& taken) {
  int ints[3] = {0, 0, 0};
  double doubles[3] = {0, 0, 0};
  // Set before the early return, so the caller learns that the line was declined.
  taken = ScanPlainNumbers(line, fields.c_str(), ints, doubles);
  if (!taken) return;
  const CScanned expected = Sscanf(line, fields);
  ASSERT_EQ(expected.converted, static_cast<int>(fields.size())) << "'" << line << "' as " << fields;
  // Ints and doubles are counted apart, as each kind fills its own array: "dff" on "4 0.5 0.75"
  // gives ints[0] = 4, doubles[0] = 0.5 and doubles[1] = 0.75.
  int ni = 0, nd = 0;
  for (char f : fields) {
    if (f == 'd') {
      EXPECT_EQ(ints[ni], expected.ints[ni]) << "'" << line << "'";
      ++ni;
    } else {
      // Compares bytes because == would take -0.0 and 0.0 as equal.
      EXPECT_EQ(std::memcmp(&doubles[nd], &expected.doubles[nd], sizeof(double)), 0)
          << "'" << line << "': " << doubles[nd] << " against " << expected.doubles[nd];
      ++nd;
    }
  }
}

}  // namespace

TEST(TextScan, PlainLinesAreReadAsSscanfReadsThem) {
  const struct {
    const char* line;
    const char* fields;
  } plain[] = {
      {"1 0.5 0.25\n", "fff"},
      {"  7\t2.5   3.5\n", "fff"},
      {"12 -1.5e-3 +4E+2\n", "fff"},
      {"3 1. .5\n", "fff"},
      {"1 0.1000000000000000055511151231257827 1e308", "fff"},
      {"5 -0.0 4.9e-324\n", "fff"},
      {"1 2 3 and a remark\n", "fff"},
      {"1 2 3\n", "ddd"},
      {"+10 -20 999999999\n", "ddd"},
      {"4\t0.5\t0.75\n", "dff"},
      {"0.5 0.75\n", "ff"},
  };
  for (const auto& c : plain) {
    bool taken = false;
    ExpectSameAsSscanf(c.line, c.fields, taken);
    EXPECT_TRUE(taken) << "a plain line goes the fast way: '" << c.line << "'";
  }
}

TEST(TextScan, OtherLinesAreLeftToSscanf) {
  // Some of these are valid for sscanf and still must be declined, such as hexadecimal, inf and
  // the ten-digit integer 1234567890; nine digits are accepted in the test above.
  const struct {
    const char* line;
    const char* fields;
  } other[] = {
      {"\n", "fff"},           {"   \n", "fff"},        {"ノード数 4\n", "fff"},  {"1 2\n", "fff"},
      {"1 0x10 2\n", "fff"},   {"1 inf 2\n", "fff"},    {"1 nan 2\n", "fff"},     {"1 1e 2\n", "fff"},
      {"1 1e400 2\n", "fff"},  {"1 1e-400 2\n", "fff"}, {"1,5 2 3\n", "fff"},     {"1.5 2 3\n", "ddd"},
      {"1 2 3e1\n", "ddd"},    {"1 2 1234567890\n", "ddd"}, {"1-2 3 4\n", "ddd"}, {"+-1 2 3\n", "ddd"},
      {"1 .\n", "ff"},         {"- 1 2\n", "ff"},
  };
  for (const auto& c : other) {
    int ints[3];
    double doubles[3];
    EXPECT_FALSE(ScanPlainNumbers(c.line, c.fields, ints, doubles)) << "'" << c.line << "' as " << c.fields;
  }
  // A NUL ends the line for sscanf; the fast scan leaves such a line to it.
  int ints[3];
  double doubles[3];
  // The explicit length 7 keeps the NUL and what follows it in the string; without it, the text
  // would end after "1 2".
  EXPECT_FALSE(ScanPlainNumbers(std::string("1 2\0 3\n", 7), "fff", ints, doubles));
}

// Random lines of number-like characters: the fast scan may decline any of
// them, but what it reads must be what sscanf reads.
TEST(TextScan, RandomNumberLikeLinesAgreeWithSscanf) {
  // With a fixed seed this generator yields the same sequence everywhere, so a failing line can be
  // reproduced.
  std::mt19937 random(12345);
  // Digits fill 40 of the 49 places, which makes lines that form real numbers frequent enough.
  const std::string alphabet = "0123456789012345678901234567890123456789 \t+-.eE.x";
  const char* fieldSets[] = {"fff", "ddd", "dff", "ff"};
  int taken = 0;
  for (int n = 0; n < 40000; ++n) {
    std::string line;
    const int length = 1 + static_cast<int>(random() % 30);
    for (int i = 0; i < length; ++i) line += alphabet[random() % alphabet.size()];
    if (random() % 2) line += '\n';
    bool fast = false;
    ExpectSameAsSscanf(line, fieldSets[n % 4], fast);
    taken += fast;
    // A failed ASSERT leaves only the helper it stands in, so the loop has to stop itself.
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(taken, 100) << "the random lines also exercise the fast way";
}
