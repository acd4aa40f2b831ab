/*
 * Pins down the byte layout CArchive writes for strings, integers and doubles, and the exceptions
 * it throws when the bytes it is given cannot be right. Stored returns what a single string leaves
 * in an archive in memory, so layouts can be compared byte by byte. Damaged input is built
 * directly from byte vectors, and the last test compares an archive that passes blocks to a sink
 * with one that keeps its bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Archive.h"
#include "ShiftJis.h"

namespace {
std::string Stored(const std::string& s) {
  CArchive out;
  out << s;
  return std::string(out.Bytes().begin(), out.Bytes().end());
}
}  // namespace

TEST(Archive, StringLengthPrefixes) {
  struct Case {
    size_t length;
    std::string prefix;
  };
  // A length below 255 takes one byte. 0xFF announces 16 bits, low byte first, and 0xFFFF in those
  // announces 32 bits, so 0xFFFE is the first length that needs seven bytes.
  const Case cases[] = {
      {0, std::string("\x00", 1)},
      {254, "\xFE"},
      {255, std::string("\xFF\xFF\x00", 3)},
      {0xFFFD, std::string("\xFF\xFD\xFF", 3)},
      {0xFFFE, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)},
  };
  for (const Case& c : cases) {
    const std::string bytes = Stored(std::string(c.length, 'a'));
    EXPECT_EQ(bytes.substr(0, c.prefix.size()), c.prefix) << c.length;
    EXPECT_EQ(bytes.size(), c.prefix.size() + c.length);
    CArchive in(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    std::string back;
    in >> back;
    EXPECT_EQ(back.size(), c.length);
  }
}

TEST(Archive, StringsAreShiftJisOnDisk) {
  // The prefix counts the converted bytes: four halfwidth kana of one byte give 4, three kanji of
  // two bytes give 6.
  EXPECT_EQ(Stored("ﾚﾃﾞｨ"), "\x04\xDA\xC3\xDE\xA8");
  EXPECT_EQ(Stored("観測点"), "\x06\x8A\xCF\x91\xAA\x93\x5F");
  EXPECT_EQ(FromShiftJis(ToShiftJis("速度ﾎﾟﾃﾝｼｬﾙ 12")), "速度ﾎﾟﾃﾝｼｬﾙ 12");
}

TEST(Archive, NumbersAreLittleEndian) {
  CArchive out;
  out << int32_t{103} << 1.0;
  const std::vector<uint8_t> expected = {0x67, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
  EXPECT_EQ(out.Bytes(), expected);
}

TEST(Archive, RefusesWhatCannotBeInTheFile) {
  auto load = [](std::vector<uint8_t> bytes) { return CArchive(std::move(bytes)); };
  {
    CArchive in = load({1, 2});
    int32_t v;
    EXPECT_THROW(in >> v, CArchiveException);
  }
  {
    CArchive in = load({10, 'a', 'b'});
    std::string s;
    EXPECT_THROW(in >> s, CArchiveException) << "a string running past the end";
  }
  {
    // The whole input is a prefix announcing 0x7FFFFFFF bytes, which must be refused as such and
    // not end in a failed allocation.
    CArchive in = load({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
    std::string s;
    EXPECT_THROW(in >> s, CArchiveException) << "a 2 GB string in a 7-byte file";
  }
  {
    CArchive in = load({0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_THROW(in.ReadCount(1), CArchiveException) << "negative count";
  }
  {
    CArchive in = load({100, 0, 0, 0, 1, 2, 3});
    EXPECT_THROW(in.ReadCount(8), CArchiveException) << "more records than bytes";
  }
}

// A project stored through a sink is the same bytes as one stored in
// memory, while the archive itself never holds much more than one block.
TEST(Archive, StoringThroughASinkGivesTheSameBytesBlockByBlock) {
  auto store = [](CArchive& ar) {
    for (int i = 0; i < 300000; ++i) ar << int32_t{i} << i * 0.5 << std::string(i % 7, 'x');
  };
  CArchive memory;
  store(memory);
  std::vector<uint8_t> passed;
  size_t largestHeld = 0, blocks = 0;
  CArchive sunk([&](const uint8_t* bytes, size_t size) {
    passed.insert(passed.end(), bytes, bytes + size);
    ++blocks;
    return true;
  });
  for (int i = 0; i < 300000; ++i) {
    sunk << int32_t{i} << i * 0.5 << std::string(i % 7, 'x');
    largestHeld = std::max(largestHeld, sunk.Bytes().size());
  }
  ASSERT_TRUE(sunk.Flush());
  EXPECT_EQ(passed, memory.Bytes());
  EXPECT_GT(blocks, 3u);
  EXPECT_LT(largestHeld, memory.Bytes().size() / 3);

  int calls = 0;
  // The sink refuses its first call and would accept later ones, so the archive has to remember
  // the refusal for Flush to fail.
  CArchive refused([&](const uint8_t*, size_t) { return ++calls > 1 ? true : false; });
  store(refused);
  EXPECT_FALSE(refused.Flush()) << "a refused block fails the whole store";
  EXPECT_EQ(calls, 1) << "nothing is passed on after a refusal";
}
