#include <gtest/gtest.h>

#include "DisplaySettings.h"
#include "Profile.h"
#include "ShiftJis.h"
#include "TestModels.h"

TEST(Profile, ReadsWhatWasWrittenAndDefaultsOtherwise) {
  CTempFolder folder;
  const std::string path = folder.Path("setting.ini");
  {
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
  EXPECT_NE(ReadFileBytes(path).find("AnaMode=1\r\n"), std::string::npos);
}

TEST(Profile, DisplaySettingsRoundTrip) {
  CTempFolder folder;
  CProfile p(folder.Path("setting.ini"));
  CDisplaySettings defaults;
  CDisplaySettings loaded;
  loaded.Load(p);
  EXPECT_EQ(loaded.m_nodeColour, 0x00FFFF) << "an empty file leaves the defaults";
  EXPECT_EQ(loaded.m_lineSize, 3);
  CDisplaySettings changed;
  changed.m_nodeColour = MakeColour(10, 20, 30);
  changed.m_nodeSize = 9;
  changed.m_showBCText = 0;
  changed.m_bcOffset = 2.0;
  changed.Save(p);
  CDisplaySettings back;
  back.Load(CProfile(folder.Path("setting.ini")));
  EXPECT_EQ(back.m_nodeColour, MakeColour(10, 20, 30));
  EXPECT_EQ(back.m_nodeSize, 9);
  EXPECT_EQ(back.m_showBCText, 0);
  EXPECT_EQ(back.m_bcOffset, 0.0) << "the offset is not stored";
  EXPECT_EQ(p.GetInt("Node", "G", -1), 20);
}
