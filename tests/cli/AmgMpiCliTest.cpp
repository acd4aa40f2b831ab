// velk-cli with the multigrid solver, alone and under mpirun with two
// processes on this machine: the same results as one process and as the
// direct solver, and acoustic sweeps whose frequencies the processes share
// with the table bit for bit as one process makes it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "AnalysisFlow.h"
#include "AppState.h"
#include "CommandRunner.h"
#include "DocumentedCommands.h"
#include "Document.h"
#include "MeshGenerator.h"
#include "ScriptedInterface.h"
#include "TestModels.h"

namespace {

const std::string kCli = std::string(VELK_BINARY_DIR) + "/cli/velk-cli";
const std::string kExamples = std::string(VELK_SOURCE_DIR) + "/examples";

// mpirun with P processes on this machine.
std::string Mpirun(int processes) { return MpirunHere() + "-n " + std::to_string(processes) + " "; }

// A flow project on a rectangle of 60 x 40 cells: potential 0 on the left
// side, 1 on the right, an inflow on the top; shuffled, with its nodes
// numbered in a random order.
void SaveFlowRectangle(const std::string& path, bool shuffled = false) {
  CScriptedInterface ui;
  g_analysisMode = 3;
  CVELKDoc doc;
  auto& flow = static_cast<CAnalysisFlow&>(*doc.Analysis());
  const CImportedMesh mesh = RectangleMesh(60, 40, 3.0, 2.0);
  BuildModel(flow, shuffled ? ShuffledNodes(mesh) : mesh);
  const int left = flow.AddVelocityPotentialBC(1, 0, CMatrix::Point(0, 0));
  const int right = flow.AddVelocityPotentialBC(1, 0, CMatrix::Point(1, 0));
  const int top = flow.AddVelocityBC(CMatrix::Point(-0.25, 0));
  AttachToLines(flow, left, [](double x, double) { return x == 0.0; });
  AttachToLines(flow, right, [](double x, double) { return x == 3.0; });
  AttachToLines(flow, top, [](double, double y) { return y == 2.0; });
  ASSERT_TRUE(doc.SaveProject(path));
}

void ExpectAgreement(const std::vector<double>& direct, const std::vector<double>& amg, const std::string& what) {
  ASSERT_EQ(direct.size(), amg.size()) << what;
  double largest = 0;
  for (double v : direct) largest = std::max(largest, std::fabs(v));
  for (size_t i = 0; i < direct.size(); ++i) ASSERT_NEAR(amg[i], direct[i], 1e-8 * largest) << what << " " << i;
}

}  // namespace

TEST(AmgMpiCli, AmgAloneAndOnTwoProcessesGivesTheDirectSolversResults) {
  CTempFolder folder;
  SaveFlowRectangle(folder.Path("flow.velk"));
  SaveFlowRectangle(folder.Path("shuffled.velk"), true);
  struct Case {
    std::string project;
  } cases[] = {{folder.Path("flow.velk")}, {folder.Path("shuffled.velk")}, {kExamples + "/plate-structure.velk"}, {kExamples + "/fin-heat.velk"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.project);
    const std::string direct = folder.Path("direct.velk"), one = folder.Path("one.velk"), two = folder.Path("two.velk");
    CCommandResult run = RunCommand(kCli + " solve " + c.project + " --solver sparse -o " + direct);
    ASSERT_EQ(run.status, 0) << run.err;
    // Without a launcher MPI starts as a group of one.
    run = RunCommand(kCli + " solve " + c.project + " --solver amg -o " + one);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "solver: AMG (conjugate gradients, BoomerAMG), ")) << run.out;
    run = RunCommand(Mpirun(2) + kCli + " solve " + c.project + " --solver amg -o " + two);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_TRUE(Contains(run.out, "solver: AMG")) << run.out;
    EXPECT_EQ(run.out.find("calculated: 1"), run.out.rfind("calculated: 1")) << "one process prints the summary";
    const std::vector<double> reference = CalculatedNodeResults(direct);
    ExpectAgreement(reference, CalculatedNodeResults(one), "one process");
    ExpectAgreement(reference, CalculatedNodeResults(two), "two processes");
  }
}

TEST(AmgMpiCli, TheJsonSummaryCarriesAmgsIterationsAndTheChoice) {
  const std::string project = kExamples + "/fin-heat.velk";
  CCommandResult run = RunCommand(kCli + " solve " + project + " --solver amg --tolerance 1e-9 --json");
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json amg = nlohmann::json::parse(run.out);
  EXPECT_EQ(amg["solver"], "AMG");
  EXPECT_EQ(amg["choice"], "as set");
  EXPECT_GT(amg["amg"]["iterations"].get<int>(), 0);
  EXPECT_LE(amg["amg"]["residual"].get<double>(), 1e-9);
  run = RunCommand(kCli + " solve " + project + " --solver sparse --json");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(nlohmann::json::parse(run.out)["amg"].is_null());
}

TEST(AmgMpiCli, ASweepOnTwoProcessesMakesTheTableOfOne) {
  CTempFolder folder;
  const std::string project = kExamples + "/duct-acoustic.velk";
  // AMG solves positive definite systems only: the Helmholtz system stays
  // with the direct solver, and the summary says so.
  CCommandResult one = RunCommand(kCli + " solve " + project + " --solver amg -o " + folder.Path("one.velk") +
                                  " --sweep-table " + folder.Path("one.txt"));
  ASSERT_EQ(one.status, 0) << one.err;
  EXPECT_TRUE(Contains(one.out, "solver: UMFPACK (AMG solves positive definite systems only)\n")) << one.out;
  CCommandResult two = RunCommand(Mpirun(2) + kCli + " solve " + project + " -o " + folder.Path("two.velk") +
                                 " --sweep-table " + folder.Path("two.txt"));
  ASSERT_EQ(two.status, 0) << two.out << two.err;
  EXPECT_TRUE(Contains(two.out, " in each of 2 processes ")) << two.out;
  EXPECT_EQ(ReadFileBytes(folder.Path("two.txt")), ReadFileBytes(folder.Path("one.txt")));
  EXPECT_EQ(ReadFileBytes(folder.Path("two.velk")), ReadFileBytes(folder.Path("one.velk")))
      << "the stored table of doubles and the final field are the same bit for bit";
}

TEST(AmgMpiCli, ARunThatFailsOnProcessZeroReleasesTheOthers) {
  // The other processes wait for work until process 0 ends, whatever way.
  CTempFolder folder;
  CCommandResult run = RunCommand(Mpirun(2) + kCli + " solve " + folder.Path("missing.velk") + " --solver amg");
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_TRUE(Contains(run.err, "missing.velk")) << run.err;
  run = RunCommand(Mpirun(2) + kCli + " --version");
  EXPECT_EQ(run.status, 0) << run.err;
}
