/*
 * Runs the built velk-cli program as a separate process through RunCommand and judges it from
 * outside, by its exit status, its standard output and standard error, and the files it leaves
 * behind. Inputs come from the examples folder of the source tree or are written first into a
 * temporary folder, which also takes the outputs. The example projects whose names end in -solved
 * already hold results, so tests of export, probing, integrals and reactions can start from them
 * without solving. Text output is checked by fragments, JSON output by parsing it, and exported
 * tables by their first bytes or line counts. The two tests on the examples themselves regenerate
 * the committed files and run the command lines found in the documentation.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "AppState.h"
#include "Document.h"
#include "MeshGenerator.h"
#include "ScriptedInterface.h"
#include "ShiftJis.h"
#include "CommandRunner.h"
#include "DocumentedCommands.h"
#include "TestModels.h"

namespace {

// Both paths are fixed when the tests are compiled, so the tests do not depend on the directory
// they are started from. They are put into shell command lines without quotes, so neither
// directory may contain spaces.
const std::string kCli = std::string(VELK_BINARY_DIR) + "/cli/velk-cli";
// This is the real source folder, not a copy: commands read from it, and their outputs have to go
// elsewhere.
const std::string kExamples = std::string(VELK_SOURCE_DIR) + "/examples";

// Saves a flow project of a 2 x 2 rectangle; with no conditions it cannot
// be calculated.
void SaveRectangle(const std::string& path, bool withMesh) {
  // The document is built inside the test process, not by velk-cli. The order is interface object,
  // then mode, then document, and SaveCase in FloatingAndDegenerateTest.cpp keeps the same order.
  CScriptedInterface ui;
  g_analysisMode = 3;
  CVELKDoc doc;
  // The first two arguments count cells and the last two give the size, so this is a unit square
  // cut into 2 x 2 cells. Without the mesh the saved project is still readable but is refused as
  // holding no model; with it, solving gets as far as the equations and fails there.
  if (withMesh) BuildModel(*doc.Analysis(), RectangleMesh(2, 2, 1, 1));
  ASSERT_TRUE(doc.SaveProject(path));
}

}  // namespace

// Solves the same project with two solvers and expects identical printed figures, then reads the
// saved project back with a second command. That second step shows that the results were stored in
// the file and not just printed.
TEST(Cli, SolvesAProjectAndWritesItsResults) {
  CTempFolder folder;
  for (const char* solver : {"sparse", "dense"}) {
    // Both rounds use the same two output names, so the dense run writes over what the sparse run
    // left.
    CCommandResult run = RunCommand(kCli + " solve " + kExamples + "/flow-channel.velk -o " + folder.Path("out.velk") +
                                   " --export " + folder.Path("r.txt") + " --solver " + solver);
    // A fatal check, because everything after it reads files that exist only if this run
    // succeeded.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(Contains(run.out, "計算が終了しました!")) << run.out;
    // The fragment spans a line break, so it also fixes that the potential's range comes directly
    // after the calculated flag.
    EXPECT_TRUE(Contains(run.out, "calculated: 1\nvelocity potential: -8.96014 .. 0\n")) << run.out;
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins
    // with". The heading is converted first because the exported file is Shift-JIS while the
    // literal here is not.
    EXPECT_EQ(ReadFileBytes(folder.Path("r.txt")).rfind(ToShiftJis("<節点情報>\r\n"), 0), 0u);
    CCommandResult info = RunCommand(kCli + " info " + folder.Path("out.velk"));
    EXPECT_EQ(info.status, 0);
    EXPECT_TRUE(Contains(info.out, "mode: 3 (flow)\nnodes: 440\n")) << info.out;
    EXPECT_TRUE(Contains(info.out, "calculated: 1")) << info.out;
  }
}

// The same channel is stored in two mesh formats, and both must give the same counts of nodes,
// elements and outline points. A difference between the two readers would show up in one round of
// the loop.
TEST(Cli, ImportsMeshesIntoAMode) {
  CTempFolder folder;
  for (const char* mesh : {"flow-channel.vor", "flow-channel.txt"}) {
    CCommandResult run = RunCommand(kCli + " import " + kExamples + "/" + mesh + " --mode 3 -o " + folder.Path("m.velk"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(Contains(run.out, "nodes: 440\nelements: 768\noutline points: 114")) << run.out;
  }
  // Uses the --mode=2 spelling where the loop above uses --mode 3, so both ways of giving a value
  // are exercised.
  CCommandResult heat = RunCommand(kCli + " import " + kExamples + "/plate.txt --mode=2 -o " + folder.Path("h.velk"));
  EXPECT_EQ(heat.status, 0) << heat.err;
  EXPECT_TRUE(Contains(heat.out, "mode: 2 (heat)")) << heat.out;
}

TEST(Cli, InfoListsTheGroupsOfLinesAndElements) {
  CTempFolder folder;
  WriteFileBytes(folder.Path("two.msh"), kSteelAluMsh);
  CCommandResult info = RunCommand(kCli + " info " + folder.Path("two.msh"));
  ASSERT_EQ(info.status, 0) << info.err;
  // The whole block is matched as one string, which fixes the order of the groups as well as their
  // counts. A group of lines reports 0 elements and a group of elements reports 0 lines.
  EXPECT_TRUE(Contains(info.out, "calculated: 0\ngroups: 3\ngroup fixed: 1 lines, 0 elements\n"
                                 "group steel: 0 lines, 2 elements\ngroup alu: 0 lines, 2 elements\n"))
      << info.out;
  CCommandResult json = RunCommand(kCli + " info " + folder.Path("two.msh") + " --json");
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json groups = nlohmann::json::parse(json.out)["groups"];
  // The size check is fatal because the lines after it index into the array. Entry 1 is steel,
  // following the order fixed, steel, alu seen in the text output.
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[1]["name"], "steel");
  EXPECT_EQ(groups[1]["elements"], 2);
  // A model without groups lists none.
  CCommandResult plain = RunCommand(kCli + " info " + kExamples + "/flow-channel.velk");
  EXPECT_FALSE(Contains(plain.out, "group")) << plain.out;
}

// Every command line with its exit status, what it prints on standard output
// (a part of it; "" for nothing at all) and on standard error.
TEST(Cli, CommandLinesGiveTheirStatusAndMessages) {
  CTempFolder folder;
  // Four inputs that fail at different stages: bad.velk is not recognised as a project,
  // nothing.txt is read but yields no model, empty.velk is a proper project without a mesh, and
  // free.velk has a mesh but equations that cannot be solved.
  WriteFileBytes(folder.Path("bad.velk"), "not a project");
  WriteFileBytes(folder.Path("nothing.txt"), "no model here\n");
  SaveRectangle(folder.Path("empty.velk"), false);
  SaveRectangle(folder.Path("free.velk"), true);
  const std::string flow = kExamples + "/flow-channel.velk";
  const std::string plate = kExamples + "/plate.vor";
  const std::string missing = folder.Path("missing.velk");
  const std::string geo = kExamples + "/plate-holes.geo";
  // The same script line is stored under two extensions because the two are refused with different
  // messages. If either import ran it, a file named ran would appear, which is checked after the
  // loop.
  WriteFileBytes(folder.Path("script.msh"), "SystemCall \"touch ran\";\n");
  WriteFileBytes(folder.Path("run.geo"), "SystemCall \"touch ran\";\n");
  const struct {
    // Appended to the program path as it stands and interpreted by the shell, so a row can contain
    // a redirection such as "info - < bad.velk".
    std::string args;
    // 0 for success, 1 when the work itself failed, 2 when the command line was refused. A row
    // with status 1 may still expect output: a solve whose export folder does not exist prints
    // "calculated: 1" before it reports the failed write.
    int status;
    std::string out;  // "" : nothing at all
    std::string err;  // "" : nothing at all
  } cases[] = {
      {"--help", 0, "Exit status: 0 success; 1 the work failed", ""},
      {"solve --help", 0, "--sweep-table TABLE.txt", ""},
      {"--version", 0, "velk-cli ", ""},
      {"", 2, "", "velk-cli: no command given\nusage:"},
      {"frobnicate", 2, "", "velk-cli: unknown command 'frobnicate'"},
      {"--frobnicate", 2, "", "velk-cli: unknown option '--frobnicate'"},
      {"solve " + flow + " --frob", 2, "", "velk-cli: solve: unknown option '--frob'"},
      {"solve " + flow + " --solver fast", 2, "", "velk-cli: --solver takes auto, sparse, amg or dense, not 'fast'\n"},
      {"solve " + flow + " --solver", 2, "", "velk-cli: --solver needs a value (auto|sparse|amg|dense)\n"},
      {"solve " + flow + " --tolerance 0", 2, "",
       "velk-cli: --tolerance takes a relative residual above 0 and below 1, not '0'\n"},
      {"solve " + flow + " --quiet=yes", 2, "", "velk-cli: --quiet takes no value\n"},
      {"solve " + flow + " " + flow, 2, "", "velk-cli: solve takes one PROJECT.velk, got 2"},
      {"solve -o a.velk " + flow + " -o b.velk", 2, "", "velk-cli: solve: -o is given twice\n"},
      {"info", 2, "", "velk-cli: info needs FILE\n"},
      {"solve " + flow + " --sweep-table t.txt", 2, "", "; this is not an acoustic project\n"},
      {"solve " + missing, 1, "", "velk-cli: " + missing + ": ファイルが開けません (cannot open the file)\n"},
      {"solve " + folder.Path("bad.velk"), 1, "", "bad.velk: 非対応のﾌｧｲﾙです (not a VELK project"},
      {"solve " + folder.Path("empty.velk"), 1, "", "velk-cli: " + folder.Path("empty.velk") + ": holds no model\n"},
      {"solve " + folder.Path("free.velk"), 1, "", "free.velk: 連立方程式を解くことができません。 値を指定する"},
      {"solve " + flow + " --export " + folder.Path("no/r.txt"), 1, "calculated: 1",
       "velk-cli: " + folder.Path("no/r.txt") +
           ": ファイルに書き込めません 保存先のフォルダがありません (cannot write the file: the folder does not exist)\n"},
      {"solve " + kExamples + "/duct-acoustic.velk --sweep-table " + folder.Path("no/t.txt"), 1, "sweep: 99 frequencies",
       "velk-cli: " + folder.Path("no/t.txt") +
           ": ファイルに書き込めません 保存先のフォルダがありません (cannot write the file: the folder does not exist)\n"},
      {"solve " + flow + " --quiet --solver=dense", 0, "", ""},
      {"info " + folder.Path("nothing.txt"), 1, "", "nothing.txt: holds no model\n"},
      {"import " + plate + " -o " + folder.Path("p.velk"), 0, "mode: 3 (flow)\n",
       "velk-cli: " + plate + ": imported in mode 3 (flow), as no --mode was given\n"},
      {"import " + plate + " --mode 7 -o " + folder.Path("x.velk"), 2, "", "velk-cli: --mode takes 0, 1, 2 or 3, not '7'\n"},
      {"import " + plate + " --mode 0", 2, "", "velk-cli: import needs -o OUT.velk\n"},
      {"import " + plate + " --mode 0 -o " + plate, 2, "", ": is the file being imported; name another with -o\n"},
      {"import " + folder.Path("nothing.txt") + " -o " + folder.Path("x.velk"), 1, "", "nothing.txt: holds no model\n"},
      {"export " + flow + " -o " + folder.Path("x.txt"), 1, "", "flow-channel.velk: 計算が実行されていません (holds no results)\n"},
      {"export " + kExamples + "/flow-channel-solved.velk -o " + folder.Path("r.txt"), 0, "", ""},
      {"import " + geo + " --mode 0 --mesh-size 0 -o " + folder.Path("x.velk"), 2, "",
       "velk-cli: --mesh-size takes a positive number, not '0'\n"},
      {"import " + plate + " --mesh-size 2 -o " + folder.Path("x.velk"), 2, "", "--mesh-size is for .geo geometries"},
      {"import " + folder.Path("script.msh") + " -o " + folder.Path("x.velk"), 1, "",
       "script.msh: ファイル形式が違います (not a file of this format)\n"},
      {"import " + folder.Path("run.geo") + " -o " + folder.Path("x.velk"), 1, "",
       "run.geo: ファイル形式が違います (not a file of this format)\nvelk-cli: " + folder.Path("run.geo") + ": Gmsh: "},
      // What the project cannot give is refused before the calculation.
      {"solve " + flow + " --vtu " + folder.Path("x.pvd"), 2, "",
       "--vtu OUT.pvd needs an acoustic project set for a frequency sweep; this is not an acoustic project\n"},
      // Options that do not apply, and standard output asked for twice.
      {"solve " + flow + " --solver sparse --tolerance 1e-8", 2, "", "--tolerance is AMG's and does not apply"},
      {"solve " + flow + " --solver dense --tolerance 1e-8", 2, "", "--tolerance is AMG's and does not apply"},
      {"solve " + flow + " -o - --export -", 2, "", "velk-cli: only one output can go to standard output (-)\n"},
      {"solve " + flow + " -o - --json", 2, "", "--json prints to standard output"},
      {"export " + kExamples + "/flow-channel-solved.velk -o - --json", 2, "", "--json prints to standard output"},
      {"import - -o " + folder.Path("x.velk"), 2, "", "so it needs a file, not -\n"},
      {"info - < " + folder.Path("bad.velk"), 1, "", "velk-cli: -: 非対応のﾌｧｲﾙです"},
      {"info " + flow + " --quiet", 0, "", ""},
      {"import " + plate + " --quiet -o " + folder.Path("q.velk"), 0, "", ""},
      // A folder where a file is expected: a message, not an abort.
      {"solve " + folder.Root(), 1, "", ": ファイルが開けません (cannot open the file)\n"},
      {"info " + folder.Root(), 1, "", ": ファイルが開けません (cannot open the file)\n"},
      {"import " + folder.Root() + " --mode 2 -o " + folder.Path("x.velk"), 1, "", ": ファイルが開けません"},
  };
  // The rows run from top to bottom in one folder. Rows that must fail write to names starting
  // with x, while rows that succeed use other names such as p.velk, q.velk and r.txt; the checks
  // after the loop depend on this split, so a new row has to keep to it.
  for (const auto& c : cases) {
    CCommandResult run = RunCommand(kCli + " " + c.args);
    // Non-fatal checks, so one wrong row does not hide the rows after it; the arguments are
    // printed to tell which row failed.
    EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.err;
    // An empty string is a part of any text, so a plain search for "" would pass whatever was
    // printed. An empty expectation is therefore compared for equality instead.
    if (c.out.empty())
      EXPECT_EQ(run.out, "") << c.args;
    else
      EXPECT_TRUE(Contains(run.out, c.out)) << c.args << "\n" << run.out;
    if (c.err.empty())
      EXPECT_EQ(run.err, "") << c.args;
    else
      EXPECT_TRUE(Contains(run.err, c.err)) << c.args << "\n" << run.err;
  }
  // x.velk is named only in rows that must fail, so its presence would mean that a refused or
  // failed command had still written its output. The same holds for x.pvd and x.txt.
  EXPECT_FALSE(std::filesystem::exists(folder.Path("x.velk")));
  EXPECT_FALSE(std::filesystem::exists(folder.Path("x.pvd")));
  // A relative name, because the script's touch would create the file in the directory the command
  // runs in, not in the temporary folder.
  EXPECT_FALSE(std::filesystem::exists("ran"));
  EXPECT_FALSE(std::filesystem::exists(folder.Path("x.txt")));
  // The reverse check: r.txt comes from the one export row that succeeds, so the table must be
  // there and start with its heading.
  EXPECT_EQ(ReadFileBytes(folder.Path("r.txt")).rfind(ToShiftJis("<節点情報>\r\n"), 0), 0u);
  // One row names the imported mesh as its own output. The example must still begin with its own
  // header, which shows that the refusal came before the file was opened for writing.
  EXPECT_EQ(ReadFileBytes(plate).rfind("VELK mesh", 0), 0u) << "the mesh was overwritten";
}

// "-" reads a project from standard input and writes an output to standard
// output; what goes there is the file's bytes and nothing else.
TEST(Cli, StandardInputAndOutputStandForFiles) {
  CTempFolder folder;
  const std::string solved = kExamples + "/flow-channel-solved.velk";
  // The ordinary export to a file serves as the reference that the piped export is compared with,
  // byte for byte.
  CCommandResult toFile = RunCommand(kCli + " export " + solved + " -o " + folder.Path("r.txt"));
  ASSERT_EQ(toFile.status, 0) << toFile.err;
  CCommandResult piped = RunCommand(kCli + " export - -o - < " + solved);
  ASSERT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out, ReadFileBytes(folder.Path("r.txt")));

  // A shell pipeline normally returns the status of its last command, so the status check here
  // speaks for info rather than solve. That solve delivered its project is shown by the calculated
  // flag, since flow-channel.velk holds no results to begin with.
  CCommandResult chain = RunCommand(kCli + " solve - -o - < " + kExamples + "/flow-channel.velk | " + kCli + " info - --json");
  ASSERT_EQ(chain.status, 0) << chain.err;
  const nlohmann::json facts = nlohmann::json::parse(chain.out);
  EXPECT_EQ(facts["calculated"], 1);
  EXPECT_EQ(facts["results"][0]["name"], "velocity potential");

  CCommandResult vtu = RunCommand(kCli + " solve " + kExamples + "/flow-channel.velk --vtu -");
  ASSERT_EQ(vtu.status, 0) << vtu.err;
  // Any summary line printed before the XML would move the declaration away from position 0 and
  // fail this check.
  EXPECT_EQ(vtu.out.rfind("<?xml", 0), 0u) << "the VTK file alone: " << vtu.out.substr(0, 80);
}

// --json on every command that prints gives one JSON object and nothing else.
TEST(Cli, EveryPrintingCommandSpeaksJson) {
  CTempFolder folder;
  const std::string solved = kExamples + "/flow-channel-solved.velk";
  // The import names its mode on purpose: without --mode it would print a notice about the assumed
  // mode on standard error, which the loop requires to be empty.
  for (const std::string& args :
       {"info " + solved, "info " + kExamples + "/plate.vor", "import " + kExamples + "/plate.vor --mode 0 -o " +
                                                                   folder.Path("p.velk"),
        "export " + solved + " -o " + folder.Path("r.txt")}) {
    CCommandResult run = RunCommand(kCli + " " + args + " --json");
    ASSERT_EQ(run.status, 0) << args << run.err;
    EXPECT_EQ(run.err, "") << args;
    // parse throws if anything follows the JSON value, so a stray summary line before or after the
    // object fails the test.
    const nlohmann::json json = nlohmann::json::parse(run.out);
    EXPECT_TRUE(json.is_object()) << args;
  }
  // The command has finished by the time parse returns, so the file measured next is the one whose
  // size was reported.
  const nlohmann::json written =
      nlohmann::json::parse(RunCommand(kCli + " export " + solved + " -o " + folder.Path("r.txt") + " --json").out);
  EXPECT_EQ(written["bytes"].get<std::size_t>(), ReadFileBytes(folder.Path("r.txt")).size());
}

// A batch run takes its solver from the settings file only when it is named
// (--settings, VELK_SETTINGS), never from the window's, and a command that
// only reads makes no folder.
TEST(Cli, ReadsASettingsFileOnlyWhenToldAndMakesNoFolder) {
  CTempFolder folder;
  const std::string data = folder.Path("data");
  // Placed where the program would look for the window's settings once XDG_DATA_HOME is set to
  // data. It holds the same Kind=2 as the batch file, so what differs between the runs is how the
  // file is reached, not what it says.
  const std::string window = data + "/velk/data/setting.ini";
  std::filesystem::create_directories(data + "/velk/data");
  WriteFileBytes(window, "[Solver]\r\nKind=2\r\n");  // AMG, as the window would keep it
  const std::string batch = folder.Path("batch.ini");
  WriteFileBytes(batch, "[Solver]\r\nKind=2\r\n");
  const std::string solve = kCli + " solve " + kExamples + "/flow-channel.velk --json";
  // Gives the solver's name on success and the error text on failure, so a failed run shows its
  // message in the comparison instead of throwing while empty output is parsed.
  const auto solverOf = [](const CCommandResult& run) {
    return run.status == 0 ? nlohmann::json::parse(run.out)["solver"].get<std::string>() : run.err;
  };
  // An assignment in front of a command sets the variable for that command alone, so the test
  // process and the later runs are unaffected.
  EXPECT_NE(solverOf(RunCommand("XDG_DATA_HOME=" + data + " " + solve)), "AMG") << "the window's settings stay its own";
  EXPECT_EQ(solverOf(RunCommand(solve + " --settings " + batch)), "AMG");
  EXPECT_EQ(solverOf(RunCommand("VELK_SETTINGS=" + batch + " " + solve)), "AMG");

  // Only the path is formed; the folder is deliberately not created, so its existence at the end
  // would prove that a command made it.
  const std::string fresh = folder.Path("fresh");
  for (const std::string& args : {"info " + kExamples + "/flow-channel-solved.velk",
                                  "solve " + kExamples + "/flow-channel.velk", "export " + kExamples +
                                                                                   "/flow-channel-solved.velk -o " +
                                                                                   folder.Path("r.txt")}) {
    // HOME is redirected as well as XDG_DATA_HOME, so a data folder derived from either of them
    // would land under fresh and be noticed.
    CCommandResult run = RunCommand("XDG_DATA_HOME=" + fresh + " HOME=" + fresh + " " + kCli + " " + args);
    EXPECT_EQ(run.status, 0) << args << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(fresh)) << "no data folder for a command that only reads";
  // The window's file must keep its exact bytes, which shows that the runs did not rewrite it.
  EXPECT_EQ(ReadFileBytes(window), "[Solver]\r\nKind=2\r\n");
}

// Each mode names what its node results are, in the text and in the JSON
// summary; the JSON is all that standard output holds.
TEST(Cli, SummariesNameEachModesResults) {
  const struct {
    const char* project;
    // In the order the program reports them, because entry i of the JSON results is compared with
    // name i.
    std::vector<std::string> names;
    bool sweep;
  } cases[] = {
      {"flow-channel.velk", {"velocity potential"}, false},
      {"plate-structure.velk", {"displacement x", "displacement y"}, false},
      {"fin-heat.velk", {"temperature"}, false},
      {"duct-acoustic.velk", {"sound pressure"}, true},
  };
  for (const auto& c : cases) {
    const std::string project = kExamples + "/" + c.project;
    CCommandResult text = RunCommand(kCli + " solve " + project);
    ASSERT_EQ(text.status, 0) << c.project << text.err;
    // The leading line break and the trailing colon tie the name to a whole label at the start of
    // a line, so the word appearing inside another sentence does not count.
    for (const std::string& name : c.names) EXPECT_TRUE(Contains(text.out, "\n" + name + ": ")) << text.out;
    EXPECT_FALSE(Contains(text.out, "node result"));
    // Compares two truth values, so it fails both when the acoustic project lacks its sweep line
    // and when another project prints one.
    EXPECT_EQ(Contains(text.out, "\nsweep: "), c.sweep) << text.out;

    CCommandResult run = RunCommand(kCli + " solve " + project + " --json");
    ASSERT_EQ(run.status, 0) << c.project << run.err;
    const nlohmann::json json = nlohmann::json::parse(run.out);  // throws unless it is one JSON value
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json["calculated"], 1);
    EXPECT_GT(json["nodes"].get<int>(), 0);
    EXPECT_FALSE(json["solver"].get<std::string>().empty());
    // Factorising is one part of the whole run, so the total time can equal it but not be smaller.
    EXPECT_GE(json["times"]["total"].get<double>(), json["times"]["factorise"].get<double>());
    // Fatal, because indexing a constant JSON array past its end is undefined behaviour and the
    // loop below relies on the size.
    ASSERT_EQ(json["results"].size(), c.names.size());
    for (size_t i = 0; i < c.names.size(); ++i) {
      EXPECT_EQ(json["results"][i]["name"], c.names[i]);
      EXPECT_LE(json["results"][i]["min"].get<double>(), json["results"][i]["max"].get<double>());
    }
    EXPECT_EQ(json["sweep"].is_object(), c.sweep) << run.out;
    // Element results too: the stresses of the plate, with von Mises never below 0.
    const std::string elementNames = json["element_results"].dump();
    // The element results were turned into one string, so a name can be found without knowing its
    // position; the quotes in the search make it match the complete name.
    if (std::string(c.project) == "plate-structure.velk") {
      EXPECT_TRUE(Contains(elementNames, "\"von Mises\"")) << elementNames;
      EXPECT_TRUE(Contains(text.out, "\nsigma_z (elements): ")) << text.out;
      for (const auto& r : json["element_results"])
        if (r["name"] == "von Mises") EXPECT_GE(r["min"].get<double>(), 0.0);
    }
    if (std::string(c.project) == "flow-channel.velk") EXPECT_TRUE(Contains(elementNames, "\"velocity x\""));
    if (c.sweep) {
      // A sweep stores two table rows per frequency: with the 99 frequencies of duct-acoustic.velk
      // this means 198 rows.
      EXPECT_EQ(json["sweep"]["rows"].get<int>(), 2 * json["sweep"]["frequencies"].get<int>());
    }
  }
}

// Lets the generator write its files into an empty folder and compares each with the committed
// file of the same name, so changing the generator without committing its new output fails here.
TEST(Examples, CommittedFilesAreWhatTheGeneratorMakes) {
  CTempFolder folder;
  CCommandResult run = RunCommand(std::string(VELK_BINARY_DIR) + "/examples/velk-make-examples " + folder.Root());
  ASSERT_EQ(run.status, 0) << run.err;
  int files = 0;
  // Walks the generated files, not the examples folder, so a file that exists only in the examples
  // folder is not compared.
  for (const auto& entry : std::filesystem::directory_iterator(folder.Root())) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(ReadFileBytes(entry.path().string()), ReadFileBytes(kExamples + "/" + name))
        << name << " differs: run velk-make-examples examples";
    ++files;
  }
  // Without this count a generator that wrote nothing would pass, as the loop would have nothing
  // to compare.
  EXPECT_GT(files, 0);
}

// The velk-cli and mpirun lines of the shell blocks in the README and the
// example pages run as written from the top of a checkout, with velk-cli on
// the PATH.
TEST(Examples, CommandLinesInTheTextsRun) {
  CTempFolder folder;
  // The documented lines use paths such as examples/..., which resolve through this link from the
  // temporary folder. Other relative paths they write stay in the temporary folder, while a path
  // under examples/ leads to the real one.
  std::filesystem::create_directory_symlink(kExamples, folder.Path("examples"));
  std::vector<std::filesystem::path> texts = {std::filesystem::path(VELK_SOURCE_DIR) / "README.md"};
  for (const auto& entry : std::filesystem::directory_iterator(kExamples))
    if (entry.path().extension() == ".md") texts.push_back(entry.path());
  for (const auto& text : texts) {
    const std::vector<std::string> lines = DocumentedCommandLines(text.string());
    // Lines run in the order they appear and share one folder, so a later line can use a file that
    // an earlier one produced.
    for (const std::string& line : lines) {
      // The build directory is in single quotes and taken literally, while $PATH is in double
      // quotes so that the shell expands it. The && keeps the line from running in the wrong
      // directory if cd fails.
      CCommandResult run = RunCommand("cd '" + folder.Root() + "' && PATH='" + VELK_BINARY_DIR + "/cli':\"$PATH\" " +
                                      RunnableHere(line));
      EXPECT_EQ(run.status, 0) << text.filename() << ": " << line << "\n" << run.err;
    }
    // The README of the examples folder may have no command lines. Every other page must yield at
    // least one, or a page whose shell blocks were no longer recognised would pass without being
    // tested.
    if (text != std::filesystem::path(kExamples) / "README.md") {
      EXPECT_FALSE(lines.empty()) << text;
    }
  }
}

// The result commands: a point (negative coordinates are numbers), a line
// as CSV, the elements' integrals; refusals before any work with status 2,
// a point outside the model or a project without results with status 1.
TEST(Cli, ProbeLineAndIntegrateReadTheResults) {
  CTempFolder folder;
  const std::string solved = kExamples + "/flow-channel-solved.velk";
  CCommandResult probe = RunCommand(kCli + " probe " + solved + " -4 0.5 --json");
  ASSERT_EQ(probe.status, 0) << probe.err;
  const nlohmann::json at = nlohmann::json::parse(probe.out);
  EXPECT_NEAR(at["values"]["velocity x"].get<double>(), 1.0, 1e-3) << "the inlet's uniform velocity";
  // The start point is written with = because its value begins with a minus sign; the end point
  // uses the form with a space.
  CCommandResult line = RunCommand(kCli + " line " + solved + " --from=-4,0.9 --to 4,0.9 --samples 11 --csv " +
                                   folder.Path("l.csv"));
  ASSERT_EQ(line.status, 0) << line.err;
  const std::string csv = ReadFileBytes(folder.Path("l.csv"));
  EXPECT_EQ(csv.rfind("distance,x,y,potential,velocity x,", 0), 0u) << csv.substr(0, 80);
  // One header line plus one line for each of the 11 samples makes 12 line breaks.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 12);
  CCommandResult integrate = RunCommand(kCli + " integrate " + solved + " --json");
  ASSERT_EQ(integrate.status, 0) << integrate.err;
  // The channel is 16 in area and the cylinder of radius 0.5 takes away about 0.785, leaving about
  // 15.215. The tolerance of 0.01 leaves room for the circle being approximated by straight
  // element edges.
  EXPECT_NEAR(nlohmann::json::parse(integrate.out)["area"].get<double>(), 16.0 - M_PI * 0.25, 0.01) << "8 x 2 less the cylinder";

  const struct {
    std::string args;
    int status;
    // Never empty in this table, so the loop can search for it directly, without the separate case
    // for "" that the larger table needs.
    const char* err;
  } refusals[] = {
      {"probe " + solved + " 1", 2, "probe takes PROJECT.velk X Y"},
      {"probe " + solved + " one two", 2, "probe takes the point as two numbers"},
      {"probe " + solved + " 9 9", 1, "lies outside the model"},
      {"probe " + kExamples + "/flow-channel.velk 0 0", 1, "計算が実行されていません"},
      {"line " + solved + " --from 0 --to 1,1", 2, "--from takes a point X,Y"},
      {"line " + solved + " --from 0,0 --to 1,1 --samples 1", 2, "--samples takes a whole number"},
      {"integrate " + solved + " --elements some", 2, "--elements takes all or selected"},
  };
  for (const auto& r : refusals) {
    CCommandResult run = RunCommand(kCli + " " + r.args);
    EXPECT_EQ(run.status, r.status) << r.args << "\n" << run.err;
    EXPECT_TRUE(Contains(run.err, r.err)) << r.args << "\n" << run.err;
  }
}

// The element results beside the node tables: a heading, then one line per
// element with its centre and every element result; the tables' export
// stays as it was.
TEST(Cli, ExportWritesTheElementResultsAsATableOfTheirOwn) {
  CTempFolder folder;
  const std::string solved = kExamples + "/plate-structure-solved.velk";
  CCommandResult run = RunCommand(kCli + " export " + solved + " --elements -o " + folder.Path("e.txt"));
  ASSERT_EQ(run.status, 0) << run.err;
  // Converted back from Shift-JIS so that the headings can be compared with the literals as
  // written in this source.
  const std::string text = FromShiftJis(ReadFileBytes(folder.Path("e.txt")));
  EXPECT_EQ(text.rfind("<要素情報>\r\nID\tX座標\tY座標\tsigma_x\tsigma_y\ttau_xy\tsigma_1\tsigma_2\tvon Mises\tsigma_z\r\n", 0), 0u)
      << text.substr(0, 120);
  // Two lines come first, the title and the column names, then one for each of the 64 elements: 66
  // line breaks in all.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + 64) << "a line per element of the plate";
  CCommandResult tables = RunCommand(kCli + " export " + solved + " -o " + folder.Path("r.txt"));
  ASSERT_EQ(tables.status, 0) << tables.err;
  EXPECT_EQ(ReadFileBytes(folder.Path("r.txt")).rfind(ToShiftJis("<節点情報>\r\n"), 0), 0u);
  // The same project before solving has no element results, so the command must fail and leave no
  // file behind.
  CCommandResult none = RunCommand(kCli + " export " + kExamples + "/plate-structure.velk --elements -o " + folder.Path("x.txt"));
  EXPECT_EQ(none.status, 1);
  EXPECT_FALSE(std::filesystem::exists(folder.Path("x.txt")));
}

// The supports' forces balance the applied loads: the plate example carries
// -1000 on each of the four lines of its right side.
TEST(Cli, ReactionsBalanceTheAppliedLoads) {
  CCommandResult run = RunCommand(kCli + " reactions " + kExamples + "/plate-structure-solved.velk --json");
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json r = nlohmann::json::parse(run.out);
  // The tolerance is relative to the total load: 1e-8 of 4000 is 4e-5. The loads act along y
  // alone, so the supports' x forces must cancel out.
  EXPECT_NEAR(r["total"]["x"].get<double>(), 0.0, 1e-8 * 4000);
  // Four lines carrying -1000 each give -4000, and the supports answer with the opposite sign,
  // +4000.
  EXPECT_NEAR(r["total"]["y"].get<double>(), 4000.0, 1e-8 * 4000);
  ASSERT_EQ(r["conditions"].size(), 1u) << "the left side's support";
  EXPECT_EQ(r["nodes"].size(), 5u) << "the five nodes of the held side";
  // Adds up the forces node by node, so the detailed list is checked against the load
  // independently of the total that the program reports.
  double sum = 0;
  for (const auto& n : r["nodes"]) sum += n["y"].get<double>();
  EXPECT_NEAR(sum, 4000.0, 1e-8 * 4000);
  // A solved project of another mode: the refusal concerns the kind of analysis, not missing
  // results, and so ends with status 1.
  CCommandResult flow = RunCommand(kCli + " reactions " + kExamples + "/flow-channel-solved.velk");
  EXPECT_EQ(flow.status, 1);
  EXPECT_TRUE(Contains(flow.err, "gives no reactions")) << flow.err;
}
