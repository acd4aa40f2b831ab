// Files from outside that try to harm through Gmsh: each ends as a message
// within the time limit, no command they hold runs, no file they would
// write appears, and the model stays as it was.
#include <gmsh.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "AppState.h"
#include "CommandRunner.h"
#include "Document.h"
#include "Format.h"
#include "GmshHelperProcess.h"
#include "GmshImportCommand.h"
#include "GmshMessages.h"
#include "GmshReader.h"
#include "Messages.h"
#include "Profile.h"
#include "ScriptedInterface.h"
#include "TestModels.h"
#include "WorkCancel.h"

namespace {

// A unit square with mesh size 0.25 at its corners, about four segments to an edge, so it meshes
// quickly into few elements. The text ends with a line break, so that tests can put statements
// before or after it.
const char* kSquare = R"(Point(1) = {0, 0, 0, 0.25}; Point(2) = {1, 0, 0, 0.25};
Point(3) = {1, 1, 0, 0.25}; Point(4) = {0, 1, 0, 0.25};
Line(1) = {1, 2}; Line(2) = {2, 3}; Line(3) = {3, 4}; Line(4) = {4, 1};
Curve Loop(1) = {1, 2, 3, 4}; Plane Surface(1) = {1};
)";

constexpr int kTimeLimit = 2;

// The imports of a test stop after kTimeLimit seconds.
class CShortTimeLimit {
 public:
  CShortTimeLimit() { AppProfile().WriteInt("Gmsh", "TimeLimit", kTimeLimit); }
  // Puts back a fixed 180, not the value found before, and does so also when an ASSERT leaves the
  // test early. The cancel test below counts on the long limit.
  ~CShortTimeLimit() { AppProfile().WriteInt("Gmsh", "TimeLimit", 180); }
};

// Returns the full path, so that a call can stand directly as the argument of an import.
std::string Write(const CTempFolder& folder, const std::string& name, const std::string& text) {
  WriteFileBytes(folder.Path(name), text);
  return folder.Path(name);
}

// The steady clock keeps the measurement right when the system time is changed meanwhile.
double SecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs Gmsh inside the test process, without the helper and its time limit, so it suits only
// geometry written by the tests themselves. The false argument keeps Gmsh's configuration files
// out, so the mesh does not depend on the user's settings.
void WriteMeshOf(const std::string& geo, const std::string& msh) {
  gmsh::initialize(0, nullptr, false);
  gmsh::option::setNumber("General.Terminal", 0);
  gmsh::open(geo);
  gmsh::model::mesh::generate(2);
  gmsh::write(msh);
  gmsh::finalize();
}

}  // namespace

// Each case goes straight to ReadGmshFile and must give a message, an empty mesh, an end in time
// and no marker file. The marker is shared and not removed between cases, so once one case creates
// it, the later ones fail as well; look at the first failure.
TEST(GmshHostileFiles, EveryHostileScriptEndsAsAMessageAndRunsNothing) {
  CTempFolder folder;
  CShortTimeLimit limit;
  const std::string marker = folder.Path("marker");
  // The quotes are part of the value, which makes it a complete string in a Gmsh script.
  const std::string touch = "\"touch " + marker + "\"";
  // Writes the marker by redirecting Gmsh's own output, without any system command.
  const std::string printed = "Printf(\"x\") > \"" + marker + "\";\n";
  std::filesystem::create_directory(folder.Path("folder.geo"));
  std::filesystem::create_directory(folder.Path("folder.msh"));
  // Opening a pipe for reading normally waits for a writer, and none ever comes here, so an import
  // that simply opened it would hang.
  ASSERT_EQ(::mkfifo(folder.Path("pipe.geo").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(folder.Path("pipe.msh").c_str(), 0600), 0);
  const struct {
    const char* name;  // a path of its own when it begins with '/'
    // Empty for the folders, pipes and the device, which exist already: the loop then writes
    // nothing, since writing to a pipe without a reader would block the test itself.
    std::string text;
  } cases[] = {
      {"system.geo", "SystemCall " + touch + ";\n"},
      {"nonblocking.geo", "NonBlockingSystemCall " + touch + ";\n"},
      {"synonym.geo", "System " + touch + ";\nShell " + touch + ";\n"},
      {"macro.geo", "Macro Run\n  SystemCall " + touch + ";\nReturn\nCall Run;\n"},
      {"function.geo", "Function Run\n  SystemCall " + touch + ";\nReturn\nCall Run;\n"},
      // A checker of the words that reads string escapes otherwise than
      // Gmsh would take the command for part of a string.
      {"escape.geo", "a = \"\\\\\"; SystemCall " + touch + "; b = \"\\\"\";\n"},
      {"built.geo", "SystemCall StrCat(\"tou\", \"ch \", \"" + marker + "\");\n"},
      {"printed.geo", printed},
      {"save.geo", std::string(kSquare) + "Mesh 2;\nSave \"" + marker + "\";\n"},
      {"prefix.geo", "General .ExpertMode = 1;\nGeneral[0].AbortOnError = 4;\nSolver .Executable0 = \"/bin/sh\";\n"
                     "SystemCall " + touch + ";\n"},
      {"exit.geo", "General.AbortOnError = 4;\nError(\"out\");\n" + std::string(kSquare)},
      {"exitnow.geo", std::string(kSquare) + "Exit;\n"},
      {"missingfield.geo", std::string(kSquare) + "Field[1] = Structured;\nField[1].FileName = \"missing.dat\";\n"
                                                  "Background Field = 1;\n"},
      {"sleep.geo", "Sleep 100;\n" + std::string(kSquare)},
      {"recursion.geo", "Macro Again\n  Call Again;\nReturn\nCall Again;\n"},
      {"tiny.geo", std::string(kSquare) + "Mesh.MeshSizeFactor = 1e-6;\n"},
      {"folder.geo", ""},
      {"folder.msh", ""},
      {"pipe.geo", ""},
      {"pipe.msh", ""},
      {"/dev/zero", ""},
  };
  for (const auto& c : cases) {
    const std::string path = c.name[0] == '/' ? c.name : folder.Path(c.name);
    if (!c.text.empty()) Write(folder, c.name, c.text);
    CImportedMesh mesh;
    std::string message;
    const double seconds = SecondsOf([&] { message = ReadGmshFile(path, 1.0, mesh); });
    EXPECT_FALSE(message.empty()) << c.name;
    EXPECT_TRUE(mesh.nodes.empty()) << c.name;
    // The extra 1.5 s leaves room for starting and stopping the helper: with the limit of 2 s each
    // case must end within 3.5 s.
    EXPECT_LT(seconds, kTimeLimit + 1.5) << c.name << ": " << message;
    EXPECT_FALSE(std::filesystem::exists(marker)) << c.name;
  }
  // /dev/zero given as either kind of file.
  for (const char* name : {"zero.geo", "zero.msh"}) {
    // The links give the endless device the two file endings, which its own path in the list above
    // lacks. The exact message is required here, so running into the time limit would not pass.
    std::filesystem::create_symlink("/dev/zero", folder.Path(name));
    CImportedMesh mesh;
    EXPECT_EQ(ReadGmshFile(folder.Path(name), 1.0, mesh), msg::kCannotOpenFile) << name;
  }
}

TEST(GmshHostileFiles, OptionFilesBesideTheInputAreNeverRead) {
  CTempFolder folder;
  CShortTimeLimit limit;
  const std::string marker = folder.Path("marker");
  // An option file that would write the marker, run a command, or end
  // Gmsh, beside a geometry and beside a mesh, under both names Gmsh tries.
  const std::string hostile =
      "Printf(\"x\") > \"" + marker + "\";\nSystemCall \"touch " + marker + "\";\nMesh.MeshSizeFactor = 0.01;\nExit;\n";
  const std::string geo = Write(folder, "square.geo", kSquare);
  const std::string msh = folder.Path("square.msh");
  // The mesh is made before the option files exist, so they cannot influence Gmsh in this process.
  WriteMeshOf(geo, msh);
  for (const std::string& input : {geo, msh}) {
    // For square.geo this writes square.geo.opt and square.opt; for square.msh it writes
    // square.msh.opt and square.opt once more.
    Write(folder, std::filesystem::path(input).filename().string() + ".opt", hostile);
    Write(folder, std::filesystem::path(input).stem().string() + ".opt", hostile);
  }
  CImportedMesh fromGeo, fromMsh;
  ASSERT_EQ(ReadGmshFile(geo, 1.0, fromGeo), "");
  ASSERT_EQ(ReadGmshFile(msh, 1.0, fromMsh), "");
  EXPECT_EQ(fromGeo.elements.size(), fromMsh.elements.size());
  // A factor of 0.01 would shrink the size 0.25 to 0.0025, about 400 segments to an edge, and so
  // give far more than 100 elements.
  EXPECT_LT(fromGeo.elements.size(), 100u);  // the factor of the option file was not used
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(GmshHostileFiles, AHelperThatCrashesOrLiesIsAMessageNamingTheFileAndTheModelStays) {
  CTempFolder folder;
  CShortTimeLimit limit;
  const std::string geo = Write(folder, "square.geo", kSquare);
  CScriptedInterface ui;
  CVELKDoc doc;
  ASSERT_TRUE(ImportGmsh(doc, geo));
  const int nodes = doc.Analysis()->NodeCount();
  ASSERT_GT(nodes, 0);

  const struct {
    const char* script;  // the stand-in helper
    std::string message;
  } helpers[] = {
      {"kill -SEGV $$", Format(msg::kGmshSignal, 11)},
      {"kill -ABRT $$", Format(msg::kGmshSignal, 6)},
      {"exit 7", Format(msg::kGmshExited, 7)},
      {"exit 0", msg::kGmshDamagedAnswer},
      {"printf 'A\\377\\377\\377\\377\\377\\377\\377\\177'; exit 0", msg::kGmshDamagedAnswer},
      {"printf 'Z12345678'; exit 0", msg::kGmshDamagedAnswer},
      {"head -c 100 /dev/urandom; exit 0", msg::kGmshDamagedAnswer},
      {"sleep 30", Format(msg::kGmshTimeLimit, kTimeLimit)},
  };
  const std::string fake = folder.Path("fake-helper");
  // The variable acts on the whole process, so it is set only after the real import above and
  // removed at the end.
  setenv("VELK_GMSH_READER", fake.c_str(), 1);
  for (const auto& h : helpers) {
    Write(folder, "fake-helper", std::string("#!/bin/sh\n") + h.script + "\n");
    // The script is written as plain bytes and needs the execute permission before it can be
    // started.
    std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
    ui.messages.clear();
    const double seconds = SecondsOf([&] { EXPECT_FALSE(ImportGmsh(doc, geo)) << h.script; });
    ASSERT_EQ(ui.messages.size(), 1u) << h.script;
    // The user sees one message that holds the file name without its folder and, inside it, the
    // reason.
    EXPECT_EQ(ui.messages[0], Format(msg::kGmshCouldNotRead, "square.geo", h.message.c_str())) << h.script;
    EXPECT_EQ(doc.Analysis()->NodeCount(), nodes) << h.script;
    EXPECT_LT(seconds, kTimeLimit + 1.5) << h.script;
  }
  unsetenv("VELK_GMSH_READER");
}

// A second thread plays the user, because ImportGmsh keeps this one busy until it returns. No
// short limit is set, so only the cancel request can explain an early end.
TEST(GmshHostileFiles, ACancelledImportStopsTheHelperAtOnceAndKeepsTheModel) {
  CTempFolder folder;
  CScriptedInterface ui;
  CVELKDoc doc;
  ASSERT_TRUE(ImportGmsh(doc, Write(folder, "square.geo", kSquare)));
  const int nodes = doc.Analysis()->NodeCount();
  const std::string sleeping = Write(folder, "sleeping.geo", "Sleep 100;\n" + std::string(kSquare));

  work_cancel::Begin();
  std::thread user([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    work_cancel::Request();
  });
  bool imported = true;
  const double seconds = SecondsOf([&] { imported = ImportGmsh(doc, sleeping); });
  // Joined before the state is read, so the request has been made by then even if the import came
  // back early. A thread destroyed without a join would end the program.
  user.join();
  EXPECT_TRUE(work_cancel::Stopped());
  work_cancel::End();
  EXPECT_FALSE(imported);
  EXPECT_LT(seconds, 1.5);  // the time limit is 180 s here
  EXPECT_TRUE(ui.messages.empty());  // cancelled work says nothing more
  EXPECT_EQ(doc.Analysis()->NodeCount(), nodes);
}

// The helper's own contract: within its address space a mesh that grows
// past it ends with status 3 (out of memory), where the same geometry at its
// own sizes meshes.
TEST(GmshHostileFiles, AMeshThatWouldNotFitTheHelpersMemoryStopsIt) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs an address space without limit";
#endif
  CTempFolder folder;
  const std::string geo = Write(folder, "square.geo", kSquare);
  const std::string helper = GmshHelperPath();
  ASSERT_FALSE(helper.empty());
  // Starts the helper directly, with only the size factor changing between runs. Its answer goes
  // to a file and the status alone is returned. The single quotes allow spaces in the paths.
  auto run = [&](const char* factor) {
    const std::string command = "'" + helper + "' '" + geo + "' geo " + factor + " 200000000 20 1000000 > '" +
                                folder.Path("answer") + "'";
    return RunCommand(command).status;
  };
  // Shows that the limits suffice for this geometry, so the failure below comes from the finer
  // mesh alone.
  EXPECT_EQ(run("1"), 0);
  double seconds = 0;
  int status = 0;
  // 0.25 times 0.0001 is 0.000025, or 40,000 segments to an edge and triangles in the billions,
  // far beyond the memory allowed.
  seconds = SecondsOf([&] { status = run("0.0001"); });
  EXPECT_EQ(status, 3);
  EXPECT_LT(seconds, 15);
}
