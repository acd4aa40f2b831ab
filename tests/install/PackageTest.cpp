// The Debian package, the desktop metadata, the manual pages, the shell
// completion and the split of the packages that running and testing need.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CommandRunner.h"
#include "TestModels.h"

namespace {

bool Exists(const std::string& path) { return std::filesystem::exists(path); }
const bool kWithWindow = Exists(VELK_BINARY_DIR "/app/velk");

std::set<std::string> Words(const std::string& text) {
  std::set<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.insert(word);
  return words;
}

std::set<std::string> PackageList(const char* step) {
  return Words(RunCommand(VELK_SOURCE_DIR "/scripts/install-deps.sh --list " + std::string(step)).out);
}

// The Debian package that holds a file, "" when none does.
std::string OwningPackage(const std::string& path) {
  const CCommandResult run = RunCommand("dpkg -S '" + path + "' 2>/dev/null | head -n 1");
  const std::string line = run.out;
  const size_t colon = line.find(':');
  return run.status == 0 && colon != std::string::npos ? line.substr(0, colon) : "";
}

}  // namespace

// The package is built by CPack and installs into a scratch root, where the
// programs run, and is removed again without leaving a file behind.
TEST(Package, BuildsInstallsIntoAScratchRootAndRemovesWithoutLeftovers) {
  if (!Exists("/usr/bin/dpkg-shlibdeps")) GTEST_SKIP() << "dpkg-dev is not installed";
  CTempFolder folder;
  const std::string out = folder.Path("packages");
  const CCommandResult build = RunCommand("cd '" VELK_BINARY_DIR "' && cpack -G DEB -B '" + out + "' >/dev/null");
  ASSERT_EQ(build.status, 0) << build.err;
  const std::string deb = out + "/velk_" VELK_VERSION "_" + RunCommand("dpkg --print-architecture | tr -d '\\n'").out + ".deb";
  ASSERT_TRUE(Exists(deb)) << deb;

  // Its dependencies were found from the programs: the solvers, Gmsh, Qt.
  const std::string depends = RunCommand("dpkg-deb -f '" + deb + "' Depends").out;
  for (const char* library : {"libcholmod", "libumfpack", "libhypre", "libgmsh", "libqt6widgets6", "libc6"})
    EXPECT_TRUE(Contains(depends, library)) << depends;

  const std::string root = folder.Path("root");
  for (const char* dir : {"/var/lib/dpkg/info", "/var/lib/dpkg/updates", "/var/lib/dpkg/triggers"})
    std::filesystem::create_directories(root + dir);
  WriteFileBytes(root + "/var/lib/dpkg/status", "");
  WriteFileBytes(root + "/var/lib/dpkg/available", "");
  // The scratch root has no libraries of its own: the machine's serve.
  const std::string dpkg = "dpkg --root='" + root + "' --force-depends --force-not-root --log=/dev/null ";
  const CCommandResult install = RunCommand(dpkg + "-i '" + deb + "' >/dev/null 2>&1");
  ASSERT_EQ(install.status, 0) << install.err;
  for (const char* file : {"usr/bin/velk-cli", "usr/share/man/man1/velk-cli.1", "usr/share/bash-completion/completions/velk-cli",
                           "usr/share/metainfo/org.velk.VELK.metainfo.xml", "usr/share/icons/hicolor/scalable/apps/velk.svg",
                           "usr/share/velk/examples/flow-channel.velk"})
    EXPECT_TRUE(Exists(root + "/" + file)) << file;
  const CCommandResult run = RunCommand("cd '" + root + "/usr/share/velk' && '" + root +
                                        "/usr/bin/velk-cli' solve examples/flow-channel.velk --json");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "\"name\":\"velocity potential\"")) << run.out;
  if (kWithWindow) {
    EXPECT_TRUE(Exists(root + "/usr/share/man/man1/velk.1"));
    EXPECT_TRUE(Contains(ReadFileBytes(root + "/usr/share/applications/velk.desktop"), "\nExec=\"/usr/bin/velk\" %f\n"));
  }

  ASSERT_EQ(RunCommand(dpkg + "-r velk >/dev/null 2>&1").status, 0);
  EXPECT_FALSE(Exists(root + "/usr")) << "files left behind: " << RunCommand("find '" + root + "/usr' -type f").out;
}

TEST(Package, MetadataAndIconsValidate) {
  if (!Exists("/usr/bin/appstreamcli")) GTEST_SKIP() << "appstream is not installed";
  const CCommandResult valid =
      RunCommand("appstreamcli validate --no-net '" VELK_SOURCE_DIR "/res/desktop/org.velk.VELK.metainfo.xml'");
  EXPECT_EQ(valid.status, 0) << valid.out << valid.err;
  const std::string svg = ReadFileBytes(VELK_SOURCE_DIR "/res/icons/velk.svg");
  EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
  EXPECT_TRUE(Contains(svg, "viewBox=\"0 0 256 256\"") && Contains(svg, "</svg>\n"));
}

// The manual pages say what the programs' own --help says, option by
// option; the completion knows every command and option of the help.
TEST(Package, ManualPagesAndCompletionFollowTheHelp) {
  // The page's roff writes every '-' as "\\-".
  const std::string page =
      std::regex_replace(ReadFileBytes(VELK_BINARY_DIR "/man/velk-cli.1"), std::regex(R"(\\-)"), "-");
  ASSERT_FALSE(page.empty()) << "no manual page of velk-cli in the build";
  const std::string help = RunCommand(VELK_BINARY_DIR "/cli/velk-cli --help").out;
  const std::string completion = ReadFileBytes(VELK_SOURCE_DIR "/res/completion/velk-cli");
  for (const std::string& word : Words(help)) {
    if (word.rfind("--", 0) != 0 || word.size() < 4) continue;
    const std::string option = word.substr(0, word.find_first_of("=|,)"));
    EXPECT_TRUE(Contains(page, option)) << option;
    EXPECT_TRUE(Contains(completion, option)) << option << " is not completed";
  }
  for (const char* command : {"solve", "info", "import", "export"}) EXPECT_TRUE(Contains(completion, command));
  if (kWithWindow) EXPECT_TRUE(Contains(ReadFileBytes(VELK_BINARY_DIR "/man/velk.1"), "PROJECT.velk"));

  // In bash: commands, options, the choices of --solver, and files by kind.
  CTempFolder folder;
  for (const char* file : {"a.velk", "b.vor", "c.txt", "d.png"}) WriteFileBytes(folder.Path(file), "");
  const auto complete = [&](const std::string& line) {
    return RunCommand("cd '" + folder.Root() + "' && bash -c 'shopt -s extglob; source " VELK_SOURCE_DIR
                      "/res/completion/velk-cli; COMP_WORDS=(" + line + "); COMP_CWORD=$((${#COMP_WORDS[@]}-1)); "
                      "_velk_cli; echo ${COMPREPLY[*]}'")
        .out;
  };
  EXPECT_EQ(complete("velk-cli so"), "solve\n");
  EXPECT_EQ(complete("velk-cli solve --sol"), "--solver\n");
  EXPECT_EQ(complete("velk-cli solve --solver \"\""), "auto sparse amg dense\n");
  EXPECT_EQ(complete("velk-cli solve \"\""), "a.velk\n");
  EXPECT_EQ(Words(complete("velk-cli import \"\"")), (std::set<std::string>{"b.vor", "c.txt"}));
}

// velk --help and --version print and end, with no window and no display.
TEST(Package, TheWindowProgramAnswersHelpAndVersionWithoutADisplay) {
  if (!kWithWindow) GTEST_SKIP() << "built without the window";
  const std::string velk = "env -u DISPLAY -u WAYLAND_DISPLAY " VELK_BINARY_DIR "/app/velk";
  const CCommandResult help = RunCommand(velk + " --help");
  EXPECT_EQ(help.status, 0) << help.err;
  EXPECT_EQ(help.out.rfind("usage: velk [PROJECT.velk]\n", 0), 0u) << help.out;
  const CCommandResult version = RunCommand(velk + " --version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "velk " VELK_VERSION "\n");
}

// Running VELK installs only what building and running it need; what only
// the tests use comes with the test command. Every library the build found
// comes from a package of the run list (or one that such a package brings).
TEST(Package, RunAndTestPackageListsHoldWhatEachStepUses) {
  const std::set<std::string> run = PackageList("run"), test = PackageList("test");
  ASSERT_FALSE(run.empty());
  for (const char* testOnly : {"python3-vtk9", "xvfb", "xauth", "clang-14", "libfuzzer-14-dev", "libgtest-dev", "appstream"}) {
    EXPECT_EQ(run.count(testOnly), 0u) << testOnly << " is for the tests only";
    EXPECT_EQ(test.count(testOnly), 1u) << testOnly << " is missing from the test list";
  }
  for (const std::string& p : run) EXPECT_EQ(test.count(p), 0u) << p << " is in both lists";

  if (!Exists("/usr/bin/dpkg")) GTEST_SKIP() << "not a Debian machine";
  // What the packages of the run list bring along, at any depth.
  std::map<std::string, std::set<std::string>> dependsOf;
  std::istringstream installed(
      std::regex_replace(RunCommand("dpkg-query -W -f='${Package} ${Depends} ${Pre-Depends}\\n'").out,
                         std::regex("\\([^)]*\\)|[,|]|:any"), " "));
  for (std::string line; std::getline(installed, line);) {
    std::set<std::string> words = Words(line);
    std::istringstream first(line);
    std::string name;
    first >> name;
    words.erase(name);
    dependsOf[name] = words;
  }
  std::set<std::string> allowed;
  std::vector<std::string> queue(run.begin(), run.end());
  while (!queue.empty()) {
    const std::string p = queue.back();
    queue.pop_back();
    if (!allowed.insert(p).second) continue;
    for (const std::string& d : dependsOf[p]) queue.push_back(d);
  }
  const std::string cache = ReadFileBytes(VELK_BINARY_DIR "/CMakeCache.txt");
  std::istringstream lines(cache);
  int checked = 0;
  for (std::string line; std::getline(lines, line);) {
    // Libraries and headers the product found, not the tests' GoogleTest.
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    bool optional = false;
    for (const char* name : {"GTEST", "GMOCK", "Qt6Test"})
      optional = optional || line.rfind(name, 0) == 0 || Contains(line.substr(0, equals), name);
    if (optional) continue;
    const std::string value = line.substr(equals + 1);
    if (value.rfind("/usr/", 0) != 0 || !std::filesystem::is_regular_file(value) ||
        !(Contains(line, "_LIBRARY") || Contains(line, "_INCLUDE_DIR")))
      continue;
    const std::string owner = OwningPackage(value);
    if (owner.empty()) continue;
    EXPECT_EQ(allowed.count(owner), 1u) << value << " (" << line.substr(0, equals) << ") comes from " << owner
                                        << ", which no package of the run list brings";
    ++checked;
  }
  EXPECT_GT(checked, 5) << "the build's libraries were not found in its cache";
}
