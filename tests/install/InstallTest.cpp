// The installation (cmake --install into a temporary prefix) and the start
// of the window program without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CommandRunner.h"
#include "DocumentedCommands.h"
#include "TestModels.h"

namespace {

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// Tested once at program start and in the build tree, so a window program that was built but not
// installed fails the checks below instead of skipping them.
const bool kWithWindow = Exists(VELK_BINARY_DIR "/app/velk");

// Installs the build into a fresh prefix whose path holds a space.
class Installed : public ::testing::Test {
 protected:
  // Each test pays for an install of its own. The assertion is fatal, and GoogleTest does not
  // enter the test body after a fatal failure here.
  void SetUp() override {
    prefix = folder.Path("my prefix");
    // The single quotes keep each path one shell word; without them the space would cut the prefix
    // in two.
    const CCommandResult run =
        RunCommand("'" VELK_CMAKE_COMMAND "' --install '" VELK_BINARY_DIR "' --prefix '" + prefix + "'");
    ASSERT_EQ(run.status, 0) << run.err;
  }
  std::string Path(const std::string& name) const { return prefix + "/" + name; }

  CTempFolder folder;
  std::string prefix;
};

}  // namespace

TEST_F(Installed, HoldsTheProgramsTheirFilesAndTheDesktopEntries) {
  for (const char* file : {"bin/velk-cli", "bin/velk-gmsh-reader", "share/velk/manual/index.html", "share/velk/manual/home.html",
                           "share/velk/icons/new.xpm", "share/velk/icons/velk-48.png",
                           "share/velk/examples/flow-channel.velk", "share/velk/examples/flow-channel.md",
                           "share/velk/examples/plate.vor", "share/velk/examples/plate-holes.geo",
                           "share/icons/hicolor/48x48/apps/velk.png",
                           "share/icons/hicolor/256x256/mimetypes/application-x-velk.png", "share/mime/packages/velk.xml"})
    EXPECT_TRUE(Exists(Path(file))) << file;
  EXPECT_FALSE(Exists(Path("share/velk/examples/generator")));

  // The MIME type: *.velk, and the magic that every project begins with.
  const std::string mime = ReadFileBytes(Path("share/mime/packages/velk.xml"));
  EXPECT_TRUE(Contains(mime, "<mime-type type=\"application/x-velk\">")) << mime;
  EXPECT_TRUE(Contains(mime, "<glob pattern=\"*.velk\"/>"));
  EXPECT_TRUE(Contains(mime, "value=\"\\x04VELK\""));
  EXPECT_EQ(ReadFileBytes(Path("share/velk/examples/flow-channel.velk")).substr(0, 5), std::string("\x04VELK"));
  // The desktop's own tool reads the package (its database in the prefix).
  if (Exists("/usr/bin/update-mime-database")) {
    const CCommandResult update = RunCommand("update-mime-database '" + Path("share/mime") + "' >/dev/null");
    EXPECT_EQ(update.status, 0) << update.err;
    EXPECT_TRUE(Contains(ReadFileBytes(Path("share/mime/globs2")), ":application/x-velk:*.velk\n"));
    EXPECT_TRUE(Contains(ReadFileBytes(Path("share/mime/magic")), std::string("\0\x05\x04VELK\n", 8)));
  }

  if (!kWithWindow) GTEST_SKIP() << "built without the window";
  EXPECT_TRUE(Exists(Path("bin/velk")));
  EXPECT_TRUE(Exists(Path("bin/velk-screenshot")));
  const std::string entry = ReadFileBytes(Path("share/applications/velk.desktop"));
  EXPECT_TRUE(Contains(entry, "\nExec=\"" + Path("bin/velk") + "\" %f\n")) << entry;
  EXPECT_TRUE(Contains(entry, "\nTryExec=" + Path("bin/velk") + "\n")) << entry;
  for (const char* line : {"[Desktop Entry]\nType=Application\n", "\nName=VELK", "\nName[ja]=VELK 有限要素解析\n",
                           "\nIcon=velk\n", "\nMimeType=application/x-velk;\n"})
    EXPECT_TRUE(Contains(entry, line)) << line;
  if (Exists("/usr/bin/desktop-file-validate")) {
    const CCommandResult valid = RunCommand("desktop-file-validate '" + Path("share/applications/velk.desktop") + "'");
    EXPECT_EQ(valid.status, 0) << valid.out << valid.err;
    EXPECT_EQ(valid.out + valid.err, "");
  }
}

// The installed velk-cli runs the installed example pages' command lines
// from share/velk, as they are written.
TEST_F(Installed, InstalledCliRunsTheInstalledExamples) {
  const std::string share = Path("share/velk");
  int pages = 0;
  for (const auto& entry : std::filesystem::directory_iterator(share + "/examples")) {
    if (entry.path().extension() != ".md" || entry.path().filename() == "README.md") continue;
    const std::vector<std::string> lines = DocumentedCommandLines(entry.path().string());
    // A page without commands would otherwise pass with nothing run.
    EXPECT_FALSE(lines.empty()) << entry.path();
    for (const std::string& line : lines) {
      // Every command starts again from share/velk, so relative paths such as
      // examples/flow-channel.velk resolve there. The installed bin comes first in PATH, ahead of
      // the system's tools.
      const CCommandResult run =
          RunCommand("cd '" + share + "' && PATH='" + Path("bin") + "':/usr/bin:/bin " + RunnableHere(line));
      EXPECT_EQ(run.status, 0) << entry.path().filename() << ": " << line << "\n" << run.err;
    }
    ++pages;
  }
  EXPECT_GE(pages, 5);
  // The exit status says nothing about the numbers, so one result is compared. The closing newline
  // rejects a maximum such as 0.5.
  const CCommandResult run = RunCommand("cd '" + share + "' && PATH='" + Path("bin") +
                                        "':/usr/bin:/bin velk-cli solve examples/flow-channel.velk");
  EXPECT_TRUE(Contains(run.out, "velocity potential: -8.96014 .. 0\n")) << run.out;
  EXPECT_FALSE(Exists(share + "/examples/CMakeLists.txt"));
}

// The installed Python package imports from the prefix's Python folder and
// calculates an installed example.
TEST_F(Installed, InstalledPythonModuleImportsFromThePrefix) {
  std::string site;
  if (!Exists(Path("lib"))) GTEST_SKIP() << "built without the Python module";
  for (const auto& entry : std::filesystem::directory_iterator(Path("lib")))
    if (Exists(entry.path().string() + "/site-packages/velk/__init__.py")) site = entry.path().string() + "/site-packages";
  if (site.empty()) GTEST_SKIP() << "built without the Python module";
  const CCommandResult run = RunCommand("cd / && PYTHONPATH='" + site + "' /usr/bin/python3 -c \"import velk; m = velk.open('" +
                                        Path("share/velk/examples/flow-channel.velk") +
                                        "'); m.solve(); print(round(m.node_fields['potential'].min(), 5))\"");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "-8.96014\n");
}

// Without a display the window program and the run step say so in one line,
// with the way to run it, and end with status 1 (not Qt's abort).
TEST(Startup, WithoutADisplayTheWindowSaysSoInOneLine) {
  if (!kWithWindow) GTEST_SKIP() << "built without the window";
  // Clears what a developer's own desktop session sets. env handles its -u options before the
  // assignments after them, so a case can append DISPLAY=:7731 and have just that one set.
  const std::string unset = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ";
  const struct {
    std::string command;
    const char* says;
  } cases[] = {
      {unset + VELK_BINARY_DIR "/app/velk", "velk: no display found (DISPLAY and WAYLAND_DISPLAY are not set)"},
      {unset + "DISPLAY=:7731 " VELK_BINARY_DIR "/app/velk", "velk: no display found (cannot connect to the X server"},
      {unset + "QT_QPA_PLATFORM=xcb " VELK_BINARY_DIR "/app/velk-screenshot out.png p.velk", "velk-screenshot: no display"},
      {unset + VELK_SOURCE_DIR "/scripts/run.sh", "run.sh: no display found"},
      {unset + "DISPLAY=:7731 " VELK_SOURCE_DIR "/scripts/run.sh", "run.sh: no display found (cannot connect to the X server"},
  };
  for (const auto& c : cases) {
    const CCommandResult run = RunCommand(c.command);
    EXPECT_EQ(run.status, 1) << c.command << "\n" << run.err;
    EXPECT_EQ(run.err.rfind(c.says, 0), 0u) << c.command << "\n" << run.err;
    EXPECT_TRUE(Contains(run.err, "xvfb-run")) << run.err;
    // The first newline must also be the last character. Empty output would pass here, as npos
    // equals 0 - 1 in size_t, but the prefix check above fails it.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    EXPECT_EQ(run.out, "");
  }
}

// Started as the README says, each time under a fresh `xvfb-run -a`: such an
// X server resets when its last client leaves, and a connection that comes
// during the reset fails. A display check that closed its connection before
// the window made its own thus ended about one start in ten in Qt's abort
// ("could not connect to display", status 134). velk-screenshot without
// arguments connects and then stops at its usage line (status 2); velk
// itself is ended after two seconds by timeout (124). VELK_TEST_STARTS sets
// the number of velk-screenshot starts (50), a tenth of it those of velk.
TEST(Startup, UnderAFreshVirtualXServerEveryStartConnects) {
  if (!kWithWindow) GTEST_SKIP() << "built without the window";
  if (RunCommand("command -v xvfb-run").status != 0) GTEST_SKIP() << "no xvfb-run";
  const char* given = std::getenv("VELK_TEST_STARTS");
  const int starts = given && std::atoi(given) > 0 ? std::atoi(given) : 50;
  CTempFolder data;  // velk writes its settings there, not into the user's
  const std::string environment = "env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ASAN_OPTIONS=detect_leaks=0 XDG_DATA_HOME='" +
                                  data.Root() + "' ";
  const struct {
    const char* program;
    const char* run;  // how sh runs the program ($0)
    int starts;
    const char* status;
  } programs[] = {
      {VELK_BINARY_DIR "/app/velk-screenshot", "\"$0\"", starts, "exit 2"},
      {VELK_BINARY_DIR "/app/velk", "timeout -s TERM 2 \"$0\"", std::max(1, starts / 10), "exit 124"},
  };
  for (const auto& p : programs) {
    const std::string command = environment + "xvfb-run -a sh -c '" + p.run + " 2>&1; echo \"exit $?\"' " + p.program;
    for (int start = 1; start <= p.starts; ++start) {
      // Where two servers took the same free number at once, xvfb-run itself
      // fails before the program runs; that start is tried again.
      CCommandResult run;
      for (int attempt = 0; attempt < 3 && !Contains(run.out, "exit "); ++attempt) run = RunCommand(command);
      ASSERT_TRUE(Contains(run.out, std::string(p.status) + "\n"))
          << p.program << ", start " << start << " of " << p.starts << ":\n" << run.out << run.err;
    }
  }
}
