// What velk-cli reports of a solve, for every solver, alone and under
// mpirun, in every mode a case applies to: either a failure (exit 1, a
// message naming what failed, no file written) or the field of the direct
// solver within 1e-8 of its largest value; never success with another
// field. Standard output stays one JSON object under --json, the errors' on
// a failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "AnalysisAcoustic.h"
#include "AnalysisFlow.h"
#include "AnalysisHeat.h"
#include "AnalysisStructure.h"
#include "CommandRunner.h"
#include "DocumentedCommands.h"
#include "Document.h"
#include "ScriptedInterface.h"
#include "TestModels.h"

namespace {

const std::string kCli = std::string(VELK_BINARY_DIR) + "/cli/velk-cli";
const std::string kExamples = std::string(VELK_SOURCE_DIR) + "/examples";

// An example project changed by `change` and saved as `path`.
void SaveChangedExample(const std::string& example, const std::string& path,
                        const std::function<void(CAnalysis&)>& change) {
  CScriptedInterface ui;
  CVELKDoc doc;
  ASSERT_TRUE(doc.OpenProject(kExamples + "/" + example));
  change(*doc.Analysis());
  ASSERT_TRUE(doc.SaveProject(path));
}

struct COutcomeCase {
  const char* name;  // the row's name in the test's
  const char* example;
  std::function<void(CAnalysis&)> change;
  std::string options;  // besides --solver
  const char* failure;  // what the message of a refusal names (part of its gloss)
  bool directSolves;    // the direct solver gives the reference field
  const char* sharedBy = "amg";  // the solver that spreads its work under mpirun
};

std::function<void(CAnalysis&)> Potential(double v) {
  return [v](CAnalysis& a) { static_cast<CAnalysisFlow&>(a).m_potentialBCs.at(0).m_values.At(0) = v; };
}

// A vibrating boundary and a medium whose product in the load overflows.
std::function<void(CAnalysis&)> LoudVibration(int analysisType) {
  return [analysisType](CAnalysis& a) {
    auto& acoustic = static_cast<CAnalysisAcoustic&>(a);
    acoustic.m_displacementBCs.at(0).m_values.At(0) = 1e300;
    for (CMaterialProperty& m : a.m_materials) m.m_constant1 = 1e300;
    acoustic.m_analysisType = analysisType;
    acoustic.m_frequency = 500;
  };
}

constexpr const char* kLibraryError = "the solver reported an error";
constexpr const char* kLoadNotFinite = "a load or prescribed value of the system is not a finite number";

const COutcomeCase kCases[] = {
    // The squares of the right-hand side overflow: hypre flags infinities
    // in its norm; the direct solvers do not need it.
    {"FlowPotentialMinus1e154", "flow-channel.velk", Potential(-1e154), "", kLibraryError, true},
    {"HeatTemperatureMinus1e154", "fin-heat.velk",
     [](CAnalysis& a) { static_cast<CAnalysisHeat&>(a).m_temperatureBCs.at(0).m_values.At(0) = -1e154; }, "",
     kLibraryError, true},
    {"StructureForcedDisplacementMinus1e154", "plate-structure.velk",
     [](CAnalysis& a) {
       for (CBCConstraint& c : static_cast<CAnalysisStructure&>(a).m_constraints)
         if (c.m_flag1 == 1 && c.m_flag2 == 1) c.m_values.At(0) = -1e154;
     },
     "", kLibraryError, true},
    // Products that overflow: refused before any solver runs.
    {"HeatConvection1e200Times1e200", "fin-heat.velk",
     [](CAnalysis& a) {
       for (CBCConvection& c : static_cast<CAnalysisHeat&>(a).m_convectionBCs) c.m_values.At(0) = c.m_values.At(1) = 1e200;
     },
     "", kLoadNotFinite, false},
    {"StructureYoungsModulus1e308", "plate-structure.velk",
     [](CAnalysis& a) {
       for (CMaterialProperty& m : a.m_materials) m.m_constant2 = 1e308;
     },
     "", "the system matrix holds a value that is not a finite number", false},
    {"AcousticSweepLoadOverflows", "duct-acoustic.velk", LoudVibration(2), "", kLoadNotFinite, false, "sparse"},
    {"AcousticOneFrequencyLoadOverflows", "duct-acoustic.velk", LoudVibration(1), "", kLoadNotFinite, false, ""},
    // A tolerance below the rounding of the product: the residual that
    // hypre updates goes below it, the true one cannot.
    {"FlowAmgToleranceBelowRounding", "flow-channel.velk", [](CAnalysis&) {}, " --tolerance 1e-17",
     "relative residual above its bound", true},
};

void PrintTo(const COutcomeCase& c, std::ostream* os) { *os << c.name; }

class SolverOutcome : public testing::TestWithParam<COutcomeCase> {};

}  // namespace

TEST_P(SolverOutcome, EverySolverReportsTheFailureOrGivesTheDirectField) {
  const COutcomeCase& c = GetParam();
  CTempFolder folder;
  const std::string project = folder.Path("case.velk"), reference = folder.Path("reference.velk");
  SaveChangedExample(c.example, project, c.change);
  std::vector<double> field;
  if (c.directSolves) {
    const CCommandResult direct = RunCommand(kCli + " solve " + project + " --solver sparse -o " + reference);
    ASSERT_EQ(direct.status, 0) << direct.err;
    field = CalculatedNodeResults(reference);
  }
  double largest = 0;
  for (double v : field) largest = std::max(largest, std::fabs(v));

  const std::string mpirun = MpirunHere() + "-n 2 ";
  for (const std::string solver : {"sparse", "dense", "amg"})
    for (const std::string& launcher : {std::string(), mpirun}) {
      // Under mpirun only AMG and the sweeps share out their work.
      if (!launcher.empty() && solver != c.sharedBy) continue;
      const std::string out = folder.Path("out.velk");
      // A tolerance is AMG's: the direct solvers refuse it on the command line.
      const bool amgOption = c.options.find("--tolerance") != std::string::npos;
      const std::string options = amgOption && solver != "amg" ? "" : c.options;
      const std::string line = launcher + kCli + " solve " + project + " --solver " + solver + options + " --json -o " + out;
      SCOPED_TRACE(line);
      const CCommandResult run = RunCommand(line);
      if (run.status == 0) {
        ASSERT_TRUE(c.directSolves) << "success where the direct solver fails";
        EXPECT_TRUE(nlohmann::json::parse(run.out, nullptr, false).is_object()) << run.out;
        const std::vector<double> got = CalculatedNodeResults(out);
        ASSERT_EQ(got.size(), field.size());
        for (size_t i = 0; i < got.size(); ++i) ASSERT_NEAR(got[i], field[i], 1e-8 * largest) << i;
        std::filesystem::remove(out);
        continue;
      }
      EXPECT_EQ(run.status, 1) << run.err;
      // Standard output holds one JSON object with the errors.
      const nlohmann::json failed = nlohmann::json::parse(run.out, nullptr, false);
      ASSERT_TRUE(failed.is_object()) << run.out;
      EXPECT_EQ(failed["status"], 1);
      ASSERT_FALSE(failed["errors"].empty());
      EXPECT_TRUE(Contains(failed["errors"].dump(), c.failure)) << run.out;
      EXPECT_TRUE(Contains(run.err, c.failure)) << run.err;
      EXPECT_FALSE(std::filesystem::exists(out));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SolverOutcome, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<COutcomeCase>& info) { return std::string(info.param.name); });
