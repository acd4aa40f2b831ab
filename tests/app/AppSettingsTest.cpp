// The settings the shell keeps (app/AppSettings), without a window: the
// recent-file list in the settings file, which is Shift-JIS.
#include <QTemporaryDir>
#include <QtTest>

#include "AppSettings.h"
#include "Format.h"
#include "Messages.h"
#include "Profile.h"
#include "UserInterface.h"

namespace {

// Records every message; answers OK.
class CRecordingInterface : public CUserInterface {
 public:
  CRecordingInterface() { SetUserInterface(this); }
  ~CRecordingInterface() override { SetUserInterface(nullptr); }
  bool Message(const std::string& text, bool) override {
    messages.push_back(text);
    return true;
  }
  std::vector<std::string> messages;
};

// The recent files as the settings file on disk holds them.
std::vector<std::string> RecentFilesOnDisk() {
  const CProfile disk(AppProfile().Path());
  std::vector<std::string> files;
  for (int i = 1; i <= app_settings::kRecentFileCount; ++i) {
    const std::string f = disk.GetString("Recent File List", Format("File%d", i), "");
    if (!f.empty()) files.push_back(f);
  }
  return files;
}

// One line per text, for comparing with readable failures.
QString Lines(const std::vector<std::string>& texts) {
  QStringList lines;
  for (const std::string& t : texts) lines << QString::fromStdString(t);
  return lines.join('\n');
}

}  // namespace

class AppSettingsTest : public QObject {
  Q_OBJECT

 private slots:
  void recentPathShiftJisCannotHoldIsLeftOutWithAMessage_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("an emoji") << QString::fromUtf8("plate🙂.velk");
    QTest::newRow("an accented letter") << QString::fromUtf8("café.velk");
    QTest::newRow("a letter of another script") << QString::fromUtf8("한.velk");
  }
  void recentPathShiftJisCannotHoldIsLeftOutWithAMessage() {
    QFETCH(QString, name);
    CRecordingInterface ui;
    const std::string kept = "/work/鋼材①～.velk";  // Shift-JIS and code page 932 hold these
    app_settings::AddRecentFile(kept);
    QCOMPARE(Lines(ui.messages), QString());
    QCOMPARE(Lines(RecentFilesOnDisk()), Lines({kept}));

    const std::string path = "/work/" + name.toStdString();
    app_settings::AddRecentFile(path);
    QCOMPARE(Lines(ui.messages), Lines({Format(msg::kRecentPathNotStored, path.c_str())}));
    QCOMPARE(Lines(app_settings::RecentFiles()), Lines({kept}));
    QCOMPARE(Lines(RecentFilesOnDisk()), Lines({kept}));
  }

  // A list edited by hand (or by an older version) that names one file twice:
  // the menu shows it once, a new file still keeps three others, and
  // removing the file takes out every entry of it.
  void recentListHoldingOnePathTwiceShowsItOnceAndRemovesItWhole() {
    CRecordingInterface ui;
    const std::vector<std::string> found = {"/w/a.velk", "/w/b.velk", "/w/a.velk", "/w/c.velk"};
    for (int i = 1; i <= app_settings::kRecentFileCount; ++i)
      AppProfile().WriteString("Recent File List", Format("File%d", i), found[i - 1]);
    QCOMPARE(Lines(app_settings::RecentFiles()), Lines({"/w/a.velk", "/w/b.velk", "/w/c.velk"}));

    app_settings::AddRecentFile("/w/d.velk");
    QCOMPARE(Lines(RecentFilesOnDisk()), Lines({"/w/d.velk", "/w/a.velk", "/w/b.velk", "/w/c.velk"}));
    for (int i = 1; i <= app_settings::kRecentFileCount; ++i)
      AppProfile().WriteString("Recent File List", Format("File%d", i), found[i - 1]);
    app_settings::AddRecentFile("/w/a.velk");
    QCOMPARE(Lines(RecentFilesOnDisk()), Lines({"/w/a.velk", "/w/b.velk", "/w/c.velk"}));

    for (int i = 1; i <= app_settings::kRecentFileCount; ++i)
      AppProfile().WriteString("Recent File List", Format("File%d", i), found[i - 1]);
    app_settings::RemoveRecentFile("/w/a.velk");
    QCOMPARE(Lines(app_settings::RecentFiles()), Lines({"/w/b.velk", "/w/c.velk"}));
    QCOMPARE(Lines(RecentFilesOnDisk()), Lines({"/w/b.velk", "/w/c.velk"}));
    QCOMPARE(Lines(ui.messages), QString());
  }
};

// No window is shown, so no display is needed; the settings file is one of
// the test's own.
int main(int argc, char** argv) {
  QTemporaryDir data;
  qputenv("XDG_DATA_HOME", data.path().toUtf8());
  AppSettingsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "AppSettingsTest.moc"
