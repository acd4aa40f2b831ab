/*
 * Tests the material library end to end: a tab-separated Shift-JIS file is read into entries, the
 * entries are listed, copied, deleted or overwritten as a dialog would do it, and a changed
 * library is written back. Each test works in its own temporary folder, mostly by writing a file,
 * reading it and comparing entries or raw bytes. Questions and messages go to a scripted
 * interface, whose answers must be set before the call that asks. Reading replaces the entries
 * held so far, and saving touches the file only after a real change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Format.h"
#include "MaterialLibrary.h"
#include "Profile.h"
#include "ScriptedInterface.h"
#include "ShiftJis.h"
#include "StructureMessages.h"
#include "TestModels.h"

namespace {

// The writer puts this line first. Reading it back yields no entry, since its second field is not
// a number.
const char* kHeader = "Name\tdensity\tyoungs_modulus\tpoissons_ratio\tdescription\r\n";

// Writes the UTF-8 text as the library file (Shift-JIS) and reads it.
CMaterialLibrary ReadLibrary(const CTempFolder& folder, const std::string& text) {
  // The test source is UTF-8, so the text must be converted before it reaches the disk. The folder
  // has to outlive the returned library, which writes to the same path when it is saved.
  WriteFileBytes(folder.Path("MP.lib"), ToShiftJis(text));
  CMaterialLibrary library(folder.Path("MP.lib"));
  library.Read();
  return library;
}

// The arguments come as E, nu, density, but the file holds density, E, nu. In an entry m_constant1
// is the density, m_constant2 Young's modulus and m_constant3 Poisson's ratio.
CMaterialFields Fields(const std::string& name, double E, double nu, double density, const std::string& description) {
  CMaterialFields f;
  f.name = name;
  f.youngsModulus = E;
  f.poissonsRatio = nu;
  f.density = density;
  f.description = description;
  return f;
}

// Compares the representation, because == takes -0.0 and 0.0 for equal and would miss a lost sign.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST(MaterialLibrary, ReadsEntriesAndSkipsOtherLines) {
  CTempFolder folder;
  // A line counts when a name is followed by three numbers; the description may be absent. "Two
  // words" fails because its second field is "words", "Bad" has x for a number and "Short" has two
  // numbers only. With the empty line skipped too, five of the nine lines remain.
  const CMaterialLibrary library = ReadLibrary(folder, std::string(kHeader) +
                                                           "Steel\t7.85e-9\t205\t0.3\tmild-S-steel-N-grade\r\n"
                                                           "\r\n"
                                                           "Four\t1\t2\t3\r\n"
                                                           "Two words\t1\t2\t3\tx\r\n"
                                                           "Bad\t1\tx\t3\td\r\n"
                                                           "Short\t1\t2\r\n"
                                                           "鋼材\t+2.5\t2.05e5\t.3\t説明-S-です\r\n"
                                                           "Blanks   1 2  3   d\r\n"
                                                           "Last\t1\t2\t3\tend");
  const auto& e = library.Entries();
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[0].m_name, "Steel");
  EXPECT_EQ(e[0].m_constant1, 7.85e-9);
  EXPECT_EQ(e[0].m_constant2, 205);
  EXPECT_EQ(e[0].m_constant3, 0.3);
  // In the file -S- stands for a blank and -N- for a line break, since a real one would end the
  // field or the record.
  EXPECT_EQ(e[0].m_description, "mild steel\r\ngrade");
  EXPECT_EQ(e[0].m_id, 0);
  EXPECT_EQ(e[1].m_name, "Four");
  EXPECT_EQ(e[1].m_description, "") << "four fields";
  EXPECT_EQ(e[2].m_name, "鋼材");
  // A leading plus sign and a number without a digit before the point, such as .3, are accepted.
  EXPECT_EQ(e[2].m_constant1, 2.5);
  EXPECT_EQ(e[2].m_constant3, 0.3);
  EXPECT_EQ(e[2].m_description, "説明 です");
  EXPECT_EQ(e[3].m_name, "Blanks") << "blanks separate fields as tabs do";
  EXPECT_EQ(e[3].m_description, "d");
  EXPECT_EQ(e[4].m_name, "Last") << "the last line needs no line end";
  // Skipped lines do not count as a change, so closing after a mere read leaves the file alone.
  EXPECT_FALSE(library.Changed());
}

TEST(MaterialLibrary, WrittenLibraryReadsBackTheSameValues) {
  CTempFolder folder;
  CScriptedInterface ui;
  CMaterialLibrary library(folder.Path("MP.lib"));
  library.Read();
  // Values that a short decimal text would damage: 1/3 needs 16 digits, 5e-324 is the smallest
  // positive double and -0.0 keeps its sign only if it is written.
  const double numbers[] = {0.1, 1.0 / 3, 7.85e-9, 2.05e11, 5e-324, -0.0, 1e300, 123456789.123456789, -2.5e-17};
  // The indices are shifted by one and two and wrap round, so each number passes through all three
  // fields. m0 gets E = 0.1, nu = 1/3 and density 7.85e-9; m8 gets E = -2.5e-17, nu = 0.1 and
  // density 1/3.
  for (size_t i = 0; i < std::size(numbers); ++i)
    library.AddOrOverwrite(Fields("m" + std::to_string(i), numbers[i], numbers[(i + 1) % std::size(numbers)],
                                  numbers[(i + 2) % std::size(numbers)], ""));
  library.AddOrOverwrite(Fields("鋼", 205, 0.3, 7.85e-9, "一行目 と\r\n二行目"));
  library.AddOrOverwrite(Fields("tabs", 1, 0, 1, "a\tb\nc"));
  ASSERT_TRUE(library.Changed());
  ASSERT_TRUE(library.SaveIfChanged());

  const std::string bytes = ReadFileBytes(folder.Path("MP.lib"));
  EXPECT_EQ(bytes.substr(0, std::strlen(kHeader)), kHeader);
  EXPECT_NE(bytes.find(ToShiftJis("鋼\t7.85e-09\t205\t0.3\t一行目-S-と-N-二行目\r\n")), std::string::npos);
  EXPECT_NE(bytes.find("m0\t7.85e-09\t0.1\t0.3333333333333333\t\r\n"), std::string::npos)
      << "density, Young's modulus, Poisson's ratio; an empty description ends the line with the tab";
  // The first line feed belongs to a CR LF pair and both characters occur equally often. The bare
  // line feed in the description "a\tb\nc" would upset the count if it were written as it is.
  EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), std::count(bytes.begin(), bytes.end(), '\r'));

  CMaterialLibrary back(folder.Path("MP.lib"));
  back.Read();
  ASSERT_EQ(back.Entries().size(), library.Entries().size());
  for (size_t i = 0; i < back.Entries().size(); ++i) {
    // Entries are compared by position, so the file must also keep their order.
    const CMaterialProperty &a = library.Entries()[i], &b = back.Entries()[i];
    EXPECT_EQ(b.m_name, a.m_name);
    EXPECT_TRUE(SameBits(b.m_constant1, a.m_constant1)) << a.m_name;
    EXPECT_TRUE(SameBits(b.m_constant2, a.m_constant2)) << a.m_name;
    EXPECT_TRUE(SameBits(b.m_constant3, a.m_constant3)) << a.m_name;
  }
  // The nine numbered entries take positions 0 to 8, which puts these two at 9 and 10.
  EXPECT_EQ(back.Entries()[9].m_description, "一行目 と\r\n二行目");
  // A tab or a bare line end would break the record; they come back as a
  // blank and a line break.
  EXPECT_EQ(back.Entries()[10].m_description, "a b\r\nc");
}

TEST(MaterialLibrary, NameWithABlankIsWrittenButNotReadBack) {
  CTempFolder folder;
  CMaterialLibrary library(folder.Path("MP.lib"));
  library.AddOrOverwrite(Fields("mild steel", 205, 0.3, 7.85e-9, ""));
  library.AddOrOverwrite(Fields("alu", 70, 0.33, 2.7e-9, ""));
  ASSERT_TRUE(library.SaveIfChanged());
  EXPECT_NE(ReadFileBytes(folder.Path("MP.lib")).find("mild steel\t"), std::string::npos);
  // A blank separates fields when reading, so "steel" lands where the density is expected and the
  // line is skipped. The entries in memory are replaced by what the file yields, not added to.
  library.Read();
  ASSERT_EQ(library.Entries().size(), 1u);
  EXPECT_EQ(library.Entries()[0].m_name, "alu");
}

TEST(MaterialLibrary, LongLinesAreReadWholeAndEveryWrittenEntryReadsBackExactly) {
  CTempFolder folder;
  CScriptedInterface ui;
  // A line far past 254 bytes is one record: what follows its description
  // word is not taken for another entry.
  const std::string veryLong = "Huge\t1\t2\t3\t" + std::string(600, 'c') + " Tail 1 2 3 y";
  // If the line were cut into pieces, "Tail 1 2 3 y" would look like a valid entry and the count
  // would be three.
  const CMaterialLibrary read = ReadLibrary(folder, veryLong + "\r\nEnd\t7\t8\t9\r\n");
  ASSERT_EQ(read.Entries().size(), 2u);
  // The description is a single word in the file, so it ends at the first blank and the rest of
  // the line is dropped.
  EXPECT_EQ(read.Entries()[0].m_description, std::string(600, 'c'));
  EXPECT_EQ(read.Entries()[1].m_name, "End");

  // What the writer writes comes back: long descriptions with double-byte
  // characters at any place, and numbers whose text is long.
  CMaterialLibrary library(folder.Path("new.lib"));
  // The first description places double-byte characters after 290 single bytes and contains a line
  // break and a blank, both of which must survive as marks. The second has the longest number
  // texts, with the largest finite double as density and the largest double below 0.5 as Poisson's
  // ratio.
  const std::vector<CMaterialFields> entries = {
      Fields("長い説明", 27000000000.0, 0.3, 7.85e-9, std::string(290, 'x') + "鋼\r\n材 質" + std::string(5, 'y')),
      Fields("x", -1.2345678901234567e-300, 0.49999999999999994, 1.7976931348623157e308, std::string(300, 'z')),
  };
  for (const auto& f : entries) ASSERT_TRUE(library.AddOrOverwrite(f));
  ASSERT_TRUE(library.SaveIfChanged());
  CMaterialLibrary back(folder.Path("new.lib"));
  back.Read();
  ASSERT_EQ(back.Entries().size(), entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const CMaterialProperty& m = back.Entries()[i];
    EXPECT_EQ(m.m_name, entries[i].name);
    EXPECT_EQ(m.m_constant2, entries[i].youngsModulus);
    EXPECT_EQ(m.m_constant3, entries[i].poissonsRatio);
    EXPECT_EQ(m.m_constant1, entries[i].density);
    EXPECT_EQ(m.m_description, entries[i].description);
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST(MaterialLibrary, FileIsRewrittenOnlyWhenTheLibraryChanged) {
  CTempFolder folder;
  CScriptedInterface ui;
  // Blanks in place of tabs, no header and a junk line: any rewrite would change these bytes, so
  // an equal file proves that nothing was written.
  const std::string original = "Steel 7.85e-9 205 0.3\r\nheader-like junk\r\n";
  CMaterialLibrary library = ReadLibrary(folder, original);
  ASSERT_EQ(library.Entries().size(), 1u);
  CMaterialFields fields;
  library.InfoText(0);
  library.TakeOver(0, fields);
  library.DeleteLine(-1);
  // One refusal for each of the two questions that follow, the deletion and the overwriting of
  // "Steel".
  ui.answers = {false, false};
  library.DeleteLine(0);
  library.AddOrOverwrite(Fields("Steel", 1, 0, 1, ""));
  EXPECT_FALSE(library.Changed());
  // True means that nothing is left unsaved; it does not mean that a file was written.
  EXPECT_TRUE(library.SaveIfChanged());
  EXPECT_EQ(ReadFileBytes(folder.Path("MP.lib")), ToShiftJis(original));

  library.AddOrOverwrite(Fields("Alu", 70, 0.33, 2.7e-9, ""));
  EXPECT_TRUE(library.SaveIfChanged());
  // A save writes the whole library anew: the header appears, tabs replace the blanks, the junk
  // line is gone and 7.85e-9 becomes 7.85e-09.
  EXPECT_EQ(ReadFileBytes(folder.Path("MP.lib")),
            std::string(kHeader) + "Steel\t7.85e-09\t205\t0.3\t\r\nAlu\t2.7e-09\t70\t0.33\t\r\n");
}

TEST(MaterialLibrary, MissingOrUnwritableFile) {
  CTempFolder folder;
  CScriptedInterface ui;
  // The folder "none" is never created, so reading finds no file and saving cannot make one.
  CMaterialLibrary library(folder.Path("none/MP.lib"));
  library.Read();
  EXPECT_TRUE(library.Entries().empty());
  library.AddOrOverwrite(Fields("Steel", 205, 0.3, 7.85e-9, ""));
  EXPECT_TRUE(ui.messages.empty()) << "no library yet is not a fault";
  EXPECT_FALSE(library.SaveIfChanged()) << "the folder does not exist";

  // A library that is a folder, or cannot be read, is reported and empty.
  ui.messages.clear();
  // The path names an existing folder, which differs from a missing file: it does produce a
  // message.
  CMaterialLibrary folderLibrary(folder.Root());
  folderLibrary.Read();
  EXPECT_TRUE(folderLibrary.Entries().empty());
  EXPECT_EQ(ui.messages, std::vector<std::string>{Format(msg::kCannotReadLibrary, folder.Root().c_str())});
  // Without a path the library uses MP.lib in the data folder.
  EXPECT_EQ(CMaterialLibrary().Path(), DataFolder() + "MP.lib");
}

TEST(MaterialLibrary, ListOperationsOfTheDialog) {
  CTempFolder folder;
  CScriptedInterface ui;
  CMaterialLibrary library =
      ReadLibrary(folder, "Steel\t7.85e-9\t205\t0.3\tmild-S-steel\nAlu\t2.7e-9\t70\t0.33\t\nSteel\t1\t2\t0.1\tsecond\n");
  // One line per entry in file order. Reading keeps duplicate names, and bare line feeds end a
  // line as well.
  EXPECT_EQ(library.ListLines(), (std::vector<std::string>{"Steel", "Alu", "Steel"}));

  // Either Steel line stands for the first Steel.
  const std::string steelText =
      "材料名:\tSteel\r\n\r\n弾性率\t=\t205\r\nポアソン比\t=\t0.3\r\n質量密度\t=\t7.85e-09\r\n\r\n説明:\r\nmild steel";
  EXPECT_EQ(library.InfoText(0), steelText);
  EXPECT_EQ(library.InfoText(2), steelText);
  EXPECT_EQ(library.InfoText(-1), "");
  CMaterialFields fields = Fields("typed", 1, 2, 3, "typed");
  // With no line chosen the fields keep what was typed.
  EXPECT_FALSE(library.TakeOver(-1, fields));
  EXPECT_EQ(fields.name, "typed");
  EXPECT_TRUE(library.TakeOver(2, fields));
  EXPECT_EQ(fields.name, "Steel");
  EXPECT_EQ(fields.youngsModulus, 205);
  EXPECT_EQ(fields.poissonsRatio, 0.3);
  EXPECT_EQ(fields.density, 7.85e-9);
  EXPECT_EQ(fields.description, "mild steel");

  // Deleting: a line must be chosen, the question may be cancelled, and the
  // first entry of the name goes.
  EXPECT_FALSE(library.DeleteLine(-1));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], msg::kSelectLibraryEntryToDelete);
  // Answers are used up in order: the first call is cancelled, the second confirmed.
  ui.answers = {false, true};
  EXPECT_FALSE(library.DeleteLine(2));
  EXPECT_EQ(library.Entries().size(), 3u);
  EXPECT_TRUE(library.DeleteLine(2));
  EXPECT_EQ(ui.messages.back(), msg::kConfirmLibraryDelete);
  ASSERT_EQ(library.Entries().size(), 2u);
  EXPECT_EQ(library.Entries()[0].m_name, "Alu");
  EXPECT_EQ(library.Entries()[1].m_description, "second");
  EXPECT_TRUE(library.Changed());

  // Adding: a new name is appended; an existing one is overwritten after OK.
  EXPECT_TRUE(library.AddOrOverwrite(Fields("Copper", 120, 0.34, 8.9e-9, "")));
  EXPECT_EQ(library.Entries().size(), 3u);
  ui.answers = {false};
  EXPECT_FALSE(library.AddOrOverwrite(Fields("Alu", 1, 0, 1, "")));
  EXPECT_EQ(ui.messages.back(), msg::kLibraryNameExists);
  EXPECT_EQ(library.Entries()[0].m_constant2, 70);
  ui.answers = {true};
  EXPECT_TRUE(library.AddOrOverwrite(Fields("Alu", 69, 0.32, 2.8e-9, "6061")));
  // Overwriting keeps the entry at its place in the list and adds none.
  ASSERT_EQ(library.Entries().size(), 3u);
  EXPECT_EQ(library.Entries()[0].m_constant2, 69);
  EXPECT_EQ(library.Entries()[0].m_constant3, 0.32);
  EXPECT_EQ(library.Entries()[0].m_constant1, 2.8e-9);
  EXPECT_EQ(library.Entries()[0].m_description, "6061");
  EXPECT_TRUE(library.AddOrOverwrite(Fields("alu", 1, 0, 1, ""))) << "names compare case-sensitively";
  EXPECT_EQ(library.Entries().size(), 4u);
}

TEST(MaterialLibrary, AddRefusesTextsShiftJisCannotHoldAndNamesThem) {
  CTempFolder folder;
  CScriptedInterface ui;
  CMaterialLibrary library = ReadLibrary(folder, "Steel\t7.85e-9\t205\t0.3\tmild\r\n");
  const std::string before = ReadFileBytes(folder.Path("MP.lib"));
  const struct {
    const char* what;
    CMaterialFields fields;
    // What the message is expected to quote after its fixed text, one line for each text at fault.
    // CR and LF each become a blank, hence the two blanks in "café  noir".
    std::string quoted;
  } cases[] = {
      {"an emoji in a new name", Fields("鋼🙂", 1, 0, 1, ""), "\r\n「鋼🙂」"},
      {"an accent in the description of an existing name", Fields("Steel", 1, 0, 1, "café\r\nnoir"),
       "\r\n「café  noir」"},
      {"both", Fields("é", 1, 0, 1, "🙂"), "\r\n「é」\r\n「🙂」"},
  };
  for (const auto& c : cases) {
    ui.messages.clear();
    ui.answers = {true};  // would let an overwrite through, were it asked
    EXPECT_FALSE(library.AddOrOverwrite(c.fields)) << c.what;
    // Exactly one message: the texts are checked before the question about an existing name, so
    // the waiting answer is not used.
    EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kLibraryTextNotStorable + c.quoted}) << c.what;
    ASSERT_EQ(library.Entries().size(), 1u) << c.what;
    EXPECT_EQ(library.Entries()[0].m_description, "mild") << c.what;
    EXPECT_FALSE(library.Changed()) << c.what;
  }
  EXPECT_TRUE(library.SaveIfChanged());
  EXPECT_EQ(ReadFileBytes(folder.Path("MP.lib")), before);

  // Characters only code page 932 has are stored, and read back as typed.
  ui.messages.clear();
  ASSERT_TRUE(library.AddOrOverwrite(Fields("①～－", 1, 0, 1, "Ⅱ㈱")));
  EXPECT_TRUE(ui.messages.empty());
  ASSERT_TRUE(library.SaveIfChanged());
  // Reading from the file again, and not from the entries in memory, shows that the characters
  // survived the conversion both ways.
  library.Read();
  ASSERT_EQ(library.Entries().size(), 2u);
  EXPECT_EQ(library.Entries()[1].m_name, "①～－");
  EXPECT_EQ(library.Entries()[1].m_description, "Ⅱ㈱");
}
