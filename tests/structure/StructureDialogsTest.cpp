// The structural dialogs beyond their members: the controls that the
// boundary-condition dialog switches, and the material dialog's library
// with the materials a new library starts with.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "Format.h"
#include "ScriptedInterface.h"
#include "ShiftJis.h"
#include "StarterMaterials.h"
#include "StructureDialogs.h"
#include "StructureMessages.h"
#include "TestModels.h"

namespace {

// The controls of an open window: the radio group shows a choice, and each
// control remembers what it was last set to.
class CFakeControls : public CDialogControls {
 public:
  // A label other than 拘束 gets -1 instead of the radio value, so the dialog has to ask for the
  // group by exactly this label to see the choice that the test set.
  int Choice(const std::string& label) const override { return label == "拘束" ? radio : -1; }
  void SetEditable(const std::string& label, bool editable) override { editableOf[label] = editable; }
  int radio = 0;
  std::map<std::string, bool> editableOf;
};

}  // namespace

TEST(StructureDialogs, RadioButtonsSwitchTheConstraintControls) {
  CBCInputDlg dlg;
  dlg.m_mode = CBCInputDlg::kForcedDisplacement;  // the members do not decide; the shown choice does
  CFakeControls controls;
  controls.radio = CBCInputDlg::kSupport;
  dlg.UpdateControls(controls);
  // The maps are compared whole: a control that is left out, or one switched in addition to these
  // four, fails just as a wrong state does. Since m_mode says forced displacement here, reading
  // the member instead of the shown choice would give the opposite states.
  EXPECT_EQ(controls.editableOf, (std::map<std::string, bool>{
                                     {"x方向拘束", true}, {"y方向拘束", true}, {"x方向変位", false}, {"y方向変位", false}}));
  controls.radio = CBCInputDlg::kForcedDisplacement;
  dlg.UpdateControls(controls);
  EXPECT_EQ(controls.editableOf, (std::map<std::string, bool>{
                                     {"x方向拘束", false}, {"y方向拘束", false}, {"x方向変位", true}, {"y方向変位", true}}));
}

TEST(StructureDialogs, NewLibraryStartsWithCommonMaterials) {
  CScriptedInterface ui;
  CTempFolder folder;
  const std::string path = folder.Path("MP.lib");
  CMaterialDlg dlg(path);
  // The new folder holds no MP.lib, which is what makes OpenLibrary write the starter set to the
  // path. The bytes are read further down before CloseLibrary runs, so they show what opening
  // wrote.
  dlg.OpenLibrary();
  const auto starter = StarterMaterials();
  ASSERT_EQ(starter.size(), 6u);
  ASSERT_EQ(dlg.m_library.Entries().size(), starter.size()) << "read back from the file written";
  for (size_t i = 0; i < starter.size(); ++i) {
    const CMaterialProperty& m = dlg.m_library.Entries()[i];
    EXPECT_EQ(m.m_name, starter[i].name);
    // The entry keeps its numbers in an order of its own: density in m_constant1, Young's modulus
    // in m_constant2 and Poisson's ratio in m_constant3.
    EXPECT_EQ(m.m_constant2, starter[i].youngsModulus) << m.m_name;
    EXPECT_EQ(m.m_constant3, starter[i].poissonsRatio) << m.m_name;
    EXPECT_EQ(m.m_constant1, starter[i].density) << m.m_name;
    EXPECT_EQ(m.m_description, starter[i].description) << m.m_name;
    // Values a plate in N and mm can be calculated with.
    EXPECT_GT(m.m_constant2, 1e4) << m.m_name;
    EXPECT_LT(m.m_constant2, 3e5) << m.m_name;
    EXPECT_GT(m.m_constant3, 0) << m.m_name;
    EXPECT_LT(m.m_constant3, 0.5) << m.m_name;
    EXPECT_GT(m.m_constant1, 1e-9) << m.m_name;
    EXPECT_LT(m.m_constant1, 1e-8) << m.m_name;
  }
  EXPECT_EQ(dlg.m_library.Entries()[0].m_name, "鋼");
  EXPECT_EQ(dlg.m_library.Entries()[0].m_constant2, 2.05e5) << "the steel of the example";
  // The starter set counts as already saved, so closing the library has nothing to write.
  EXPECT_FALSE(dlg.m_library.Changed());
  const std::string bytes = ReadFileBytes(path);
  EXPECT_EQ(bytes.find("Name\tdensity\tyoungs_modulus\tpoissons_ratio\tdescription\r\n"), 0u);
  EXPECT_NE(bytes.find(ToShiftJis("ステンレス鋼")), std::string::npos) << "Shift-JIS";
  dlg.CloseLibrary();
  EXPECT_EQ(ReadFileBytes(path), bytes) << "not written again";
  EXPECT_TRUE(ui.messages.empty());
}

TEST(StructureDialogs, ExistingLibraryIsReadAsItIs) {
  CScriptedInterface ui;
  CTempFolder folder;
  const std::string path = folder.Path("MP.lib");
  // An existing file of length zero is not taken for a missing one, so no starter materials
  // appear. The second text has no heading line and is still read as one entry, and closing does
  // not add the heading.
  for (const std::string& text : {std::string(), std::string("Mine\t1\t2\t0.25\t\r\n")}) {
    WriteFileBytes(path, text);
    CMaterialDlg dlg(path);
    dlg.OpenLibrary();
    EXPECT_EQ(dlg.m_library.Entries().size(), text.empty() ? 0u : 1u) << "an emptied library stays empty";
    dlg.CloseLibrary();
    EXPECT_EQ(ReadFileBytes(path), text);
  }
}

TEST(StructureDialogs, LibraryThatCannotBeWrittenIsReported) {
  CScriptedInterface ui;
  CTempFolder folder;
  const std::string path = folder.Path("missing/MP.lib");  // a folder that is not there
  CMaterialDlg dlg(path);
  dlg.OpenLibrary();
  EXPECT_EQ(dlg.m_library.Entries().size(), 6u) << "the common materials are still offered";
  EXPECT_TRUE(ui.messages.empty());
  // The failed write stays silent on opening and is reported here, with the path and the reason
  // joined into one message.
  dlg.CloseLibrary();
  EXPECT_EQ(ui.messages,
            std::vector<std::string>{Format(msg::kCannotWriteLibrary, (path + "\r\n保存先のフォルダがありません").c_str())});
  EXPECT_FALSE(std::filesystem::exists(path));
}
