/*
 * Checks how settings travel between memory and an INI file on disk. Values are written through
 * one CProfile and mostly read back through a second one or as raw bytes, so that the file itself
 * is tested and not just the copy in memory. A write saves at once, merging its change into what
 * the file holds by then. The files lie in temporary folders; the last test instead changes an
 * environment variable of the process and sets it again at its end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "DisplaySettings.h"
#include "Format.h"
#include "Messages.h"
#include "Profile.h"
#include "ScriptedInterface.h"
#include "ShiftJis.h"
#include "TestModels.h"

TEST(Profile, ReadsWhatWasWrittenAndDefaultsOtherwise) {
  CTempFolder folder;
  const std::string path = folder.Path("setting.ini");
  {
    // This object is gone before the second one below opens the file, so what that one reads can
    // only come from disk.
    CProfile p(path);
    EXPECT_EQ(p.GetInt("VELK", "AnaMode", 3), 3);
    p.WriteInt("VELK", "AnaMode", 1);
    p.WriteString("Directory", "data", "/データ/");
  }
  CProfile p(path);
  EXPECT_EQ(p.GetInt("velk", "anamode", 3), 1) << "sections and keys ignore case";
  EXPECT_EQ(p.GetString("Directory", "data", ""), "/データ/");
  EXPECT_EQ(p.GetString("Directory", "none", "x"), "x");
  EXPECT_NE(ReadFileBytes(path).find(ToShiftJis("データ")), std::string::npos) << "Shift-JIS on disk";
  // Numbers are stored as decimal text and lines end in CR LF.
  EXPECT_NE(ReadFileBytes(path).find("AnaMode=1\r\n"), std::string::npos);
}

TEST(Profile, DisplaySettingsRoundTrip) {
  CTempFolder folder;
  CProfile p(folder.Path("setting.ini"));
  CDisplaySettings defaults;
  CDisplaySettings loaded;
  loaded.Load(p);
  // Red is the lowest byte of a colour, so 0x00FFFF is red 255, green 255 and blue 0.
  EXPECT_EQ(loaded.m_nodeColour, 0x00FFFF) << "an empty file leaves the defaults";
  EXPECT_EQ(loaded.m_lineSize, 3);
  CDisplaySettings changed;
  changed.m_nodeColour = MakeColour(10, 20, 30);
  changed.m_nodeSize = 9;
  changed.m_showBCText = 0;
  // Changed like the others to show that Save leaves it out: the reloaded settings have 0.0, not
  // 2.0.
  changed.m_bcOffset = 2.0;
  changed.m_undeformedColour = MakeColour(1, 2, 3);
  changed.Save(p);
  CDisplaySettings back;
  back.Load(CProfile(folder.Path("setting.ini")));
  EXPECT_EQ(back.m_nodeColour, MakeColour(10, 20, 30));
  EXPECT_EQ(back.m_nodeSize, 9);
  EXPECT_EQ(back.m_showBCText, 0);
  EXPECT_EQ(back.m_bcOffset, 0.0) << "the offset is not stored";
  // A colour is stored as three keys, R, G and B, in the section of its item.
  EXPECT_EQ(p.GetInt("Node", "G", -1), 20);
  EXPECT_EQ(back.m_undeformedColour, MakeColour(1, 2, 3));
  EXPECT_EQ(p.GetInt("Undeformed", "B", -1), 3);
}

TEST(Profile, ASettingsFileWithoutTheUndeformedColourKeepsItsOtherKeys) {
  CTempFolder folder;
  const std::string path = folder.Path("setting.ini");
  // There is no [Undeformed] section here. Load must replace only what the file names and keep the
  // default for the rest.
  WriteFileBytes(path, "[Node]\r\nR=1\r\nG=2\r\nB=3\r\nSize=7\r\n[Elm]\r\nShowEdge=0\r\n");
  CDisplaySettings loaded;
  loaded.Load(CProfile(path));
  EXPECT_EQ(loaded.m_nodeColour, MakeColour(1, 2, 3));
  EXPECT_EQ(loaded.m_nodeSize, 7);
  EXPECT_EQ(loaded.m_showEdge, 0);
  EXPECT_EQ(loaded.m_undeformedColour, MakeColour(255, 255, 255)) << "a file from before has the default";
}

TEST(Profile, ASectionOrKeyListedTwiceIsReadAndWrittenInOnePlace) {
  CTempFolder folder;
  const std::string path = folder.Path("setting.ini");
  // AnaMode appears three times, as 1, 0 and 2, and the section twice in different case. Reading
  // gives 1, the first.
  WriteFileBytes(path, "[VELK]\r\nAnaMode=1\r\nAnaMode=0\r\n[Node]\r\nSize=7\r\n[velk]\r\nAnaMode=2\r\nManualURL=m\r\n");
  CProfile p(path);
  EXPECT_EQ(p.GetInt("VELK", "AnaMode", 3), 1) << "the first copy counts";
  EXPECT_EQ(p.GetString("VELK", "ManualURL", ""), "m") << "keys of the second copy join the first";
  p.WriteInt("VELK", "AnaMode", 2);
  p.WriteInt("VELK", "AnaMode", 2);  // written twice: still one line
  // The save leaves one AnaMode line in the first [VELK] section, moves ManualURL up into it and
  // drops the second section. [Node] follows unchanged.
  EXPECT_EQ(ReadFileBytes(path), "[VELK]\r\nAnaMode=2\r\nManualURL=m\r\n[Node]\r\nSize=7\r\n");
  EXPECT_EQ(CProfile(path).GetInt("velk", "anamode", 3), 2) << "read where it was written";
}

TEST(Profile, AFailedSaveIsReportedOnceAndAnUnreadableFileIsNotWrittenOver) {
  CTempFolder folder;
  CScriptedInterface ui;
  // The settings file is a folder: nothing can be read or saved.
  CProfile p(folder.Root());
  EXPECT_FALSE(p.WriteInt("VELK", "AnaMode", 1));
  EXPECT_FALSE(p.WriteInt("Node", "Size", 5));
  // Two writes failed but only one message appears, so a run of failures does not bother the user
  // each time.
  EXPECT_EQ(ui.messages, std::vector<std::string>{Format(msg::kCannotWriteSettings,
                                                         (folder.Root() + "\r\n" + msg::kSettingsNotWrittenOver).c_str())});
  EXPECT_EQ(p.GetInt("VELK", "AnaMode", 3), 1) << "kept in memory";
  EXPECT_TRUE(std::filesystem::is_directory(folder.Root()));

  // A save into a folder that is gone fails, and succeeds again once it is
  // back; the next failure is reported anew.
  ui.messages.clear();
  const std::string path = folder.Path("sub/setting.ini");
  CProfile q(path);
  EXPECT_TRUE(q.WriteInt("VELK", "AnaMode", 1)) << "the folder is made";
  std::filesystem::remove_all(folder.Path("sub"));
  // A plain file now holds the folder's name, so the folder cannot be made again as it was for the
  // first write.
  WriteFileBytes(folder.Path("sub"), "a file where the folder was");
  EXPECT_FALSE(q.WriteInt("VELK", "AnaMode", 2));
  std::filesystem::remove(folder.Path("sub"));
  // This success ends the first run of failures; without it the failure below would add no second
  // message.
  EXPECT_TRUE(q.WriteInt("VELK", "AnaMode", 3));
  std::filesystem::remove_all(folder.Path("sub"));
  WriteFileBytes(folder.Path("sub"), "again");
  EXPECT_FALSE(q.WriteInt("VELK", "AnaMode", 4));
  // Each names the file and why it could not be written.
  const std::string message = Format(msg::kCannotWriteSettings, (path + "\r\n保存先のフォルダがありません").c_str());
  // One message for the write of 2 and one for the write of 4.
  EXPECT_EQ(ui.messages, (std::vector<std::string>{message, message}));
}

// Two programs with the settings open: each save writes back only its own
// changes over what the other saved, so neither undoes the other.
TEST(Profile, TwoProgramsSavingTheSameFileKeepEachOthersChanges) {
  CTempFolder folder;
  const std::string path = folder.Path("setting.ini");
  WriteFileBytes(path, "[VELK]\r\nAnaMode=1\r\n[Node]\r\nSize=7\r\n");
  // Both objects read the file before either one writes, so each starts with AnaMode 1 and Size 7
  // in memory.
  CProfile window(path), other(path);
  EXPECT_TRUE(window.WriteInt("Node", "Size", 9));
  // The copy in this object still has Size 7. Writing the whole copy back would undo the 9 just
  // saved.
  EXPECT_TRUE(other.WriteInt("VELK", "AnaMode", 2));  // read before the window's save
  EXPECT_TRUE(other.WriteString("Solver", "Kind", "1"));
  const CProfile back(path);
  EXPECT_EQ(back.GetInt("Node", "Size", 0), 9) << "the other program's save kept the window's change";
  EXPECT_EQ(back.GetInt("VELK", "AnaMode", 0), 2);
  EXPECT_EQ(back.GetString("Solver", "Kind", ""), "1");
  EXPECT_EQ(other.GetInt("Node", "Size", 0), 9) << "a save reads what is on disk";
  EXPECT_TRUE(window.WriteInt("Node", "Colour", 5));
  // The window read AnaMode as 1 at the start and never changed it, so its save must leave the 2
  // on disk alone.
  EXPECT_EQ(CProfile(path).GetInt("VELK", "AnaMode", 0), 2) << "a value written once is not written again";
}

// The XDG rules: a relative XDG_DATA_HOME is ignored, and finding the data
// folder makes nothing.
TEST(Profile, ARelativeDataHomeIsIgnoredAndNothingIsMadeBeforeASave) {
  CTempFolder folder;
  const char* before = std::getenv("XDG_DATA_HOME");
  // Copied into a string, because setenv may invalidate the pointer that getenv returned.
  const std::string kept = before ? before : "";
  const char* home = std::getenv("HOME");
  setenv("XDG_DATA_HOME", "relative/data", 1);
  EXPECT_EQ(DataFolder(), std::string(home ? home : ".") + "/.local/share/velk/data/");
  setenv("XDG_DATA_HOME", folder.Path("xdg").c_str(), 1);
  EXPECT_EQ(DataFolder(), folder.Path("xdg") + "/velk/data/");
  // Asking for the path must leave the disk as it was.
  EXPECT_FALSE(std::filesystem::exists(folder.Path("xdg")));
  setenv("XDG_DATA_HOME", kept.c_str(), 1);
}
