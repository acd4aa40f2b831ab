#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ShiftJis.h"
#include "TestModels.h"

namespace {

struct CommandResult {
  int status;
  std::string output;
};

// Runs a command line and collects what it prints (stdout and stderr).
CommandResult RunCommand(const std::string& command) {
  CommandResult run{-1, {}};
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

const std::string kCli = std::string(VELK_BINARY_DIR) + "/cli/velk-cli";
const std::string kExamples = std::string(VELK_SOURCE_DIR) + "/examples";

}  // namespace

TEST(Cli, SolvesAProjectAndWritesItsResults) {
  CTempFolder folder;
  for (const char* solver : {"sparse", "dense"}) {
    CommandResult run = RunCommand(kCli + " solve " + kExamples + "/flow-channel.velk -o " + folder.Path("out.velk") +
                         " --export " + folder.Path("r.txt") + " --solver " + solver);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("計算が終了しました!"), std::string::npos);
    EXPECT_NE(run.output.find("calculated: 1"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(folder.Path("r.txt")).rfind(ToShiftJis("<節点情報>\r\n"), 0), 0u);
    CommandResult info = RunCommand(kCli + " info " + folder.Path("out.velk"));
    EXPECT_EQ(info.status, 0);
    EXPECT_NE(info.output.find("mode: 3 (flow)\nnodes: 440\n"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("calculated: 1"), std::string::npos);
  }
}

TEST(Cli, ImportsMeshesIntoAMode) {
  CTempFolder folder;
  for (const char* mesh : {"flow-channel.vor", "flow-channel.txt"}) {
    CommandResult run = RunCommand(kCli + " import " + kExamples + "/" + mesh + " --mode 3 -o " + folder.Path("m.velk"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("nodes: 440\nelements: 768\noutline points: 114"), std::string::npos) << run.output;
  }
}

TEST(Cli, ErrorsPrintAMessageAndFail) {
  CTempFolder folder;
  WriteFileBytes(folder.Path("bad.velk"), "not a project");
  const struct {
    std::string args;
    int status;
    const char* output;
  } cases[] = {
      {"solve " + folder.Path("bad.velk"), 1, "非対応のﾌｧｲﾙです"},
      {"solve " + folder.Path("missing.velk"), 1, "ファイルが開けません"},
      // A folder where a file is expected: a message, not an abort.
      {"solve " + folder.Root(), 1, "ファイルが開けません"},
      {"info " + folder.Root(), 1, "ファイルが開けません"},
      {"import " + folder.Root() + " --mode 2 -o " + folder.Path("x.velk"), 1, "ファイルが開けません"},
      {"solve " + kExamples + "/flow-channel.velk --solver fast", 2, "unknown solver"},
      {"import " + kExamples + "/flow-channel.vor --mode 7 -o " + folder.Path("x.velk"), 2, "--mode"},
      {"info", 2, "expected exactly one file"},
      {"frobnicate", 2, "usage"},
  };
  for (const auto& c : cases) {
    CommandResult run = RunCommand(kCli + " " + c.args);
    EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.output;
    EXPECT_NE(run.output.find(c.output), std::string::npos) << c.args << "\n" << run.output;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.Path("x.velk")));
}

TEST(Examples, CommittedFilesAreWhatTheGeneratorMakes) {
  CTempFolder folder;
  CommandResult run = RunCommand(std::string(VELK_BINARY_DIR) + "/examples/velk-make-examples " + folder.Root());
  ASSERT_EQ(run.status, 0) << run.output;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Root())) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(ReadFileBytes(entry.path().string()), ReadFileBytes(kExamples + "/" + name))
        << name << " differs: run velk-make-examples examples";
    ++files;
  }
  EXPECT_GT(files, 0);
}

TEST(Examples, CommandLinesInTheTextsRun) {
  CTempFolder folder;
  int commands = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kExamples)) {
    if (entry.path().extension() != ".md") continue;
    std::ifstream in(entry.path());
    std::string line;
    bool inShell = false;
    while (std::getline(in, line)) {
      if (line.rfind("```", 0) == 0) {
        inShell = line == "```sh";
        continue;
      }
      if (!inShell || line.rfind("velk-cli ", 0) != 0) continue;
      std::string command = kCli + line.substr(8);
      for (size_t at; (at = command.find(" examples/")) != std::string::npos;)
        command.replace(at, 10, " " + kExamples + "/");
      CommandResult run = RunCommand("cd " + folder.Root() + " && " + command);
      EXPECT_EQ(run.status, 0) << entry.path().filename() << ": " << line << "\n" << run.output;
      ++commands;
    }
  }
  EXPECT_GT(commands, 0);
}
