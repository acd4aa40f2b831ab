// Models that no solver can answer truthfully, through velk-cli with every
// solver, alone and under mpirun with two processes, in every mode where the
// fault applies: a part of the mesh that nothing holds, and elements flat
// enough to break the system. Each run either fails with the message that
// names the fault (exit 1, no file written) or gives the direct solver's
// field within 1e-8 of its largest value; --json always stays JSON.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "AnalysisAcoustic.h"
#include "AnalysisHeat.h"
#include "AnalysisStructure.h"
#include "AppState.h"
#include "CommandRunner.h"
#include "Document.h"
#include "DocumentedCommands.h"
#include "Format.h"
#include "MeshGenerator.h"
#include "Messages.h"
#include "ScriptedInterface.h"
#include "TestModels.h"

namespace {

const std::string kCli = std::string(VELK_BINARY_DIR) + "/cli/velk-cli";
constexpr int kStructure = 0, kAcoustic = 1, kHeat = 2, kFlow = 3;

// The 2 x 1 rectangle of 10 x 10 cells: triangles of area 1e-2, edges of
// 0.2 along the bottom.
CImportedMesh Rectangle() { return RectangleMesh(10, 10, 2.0, 1.0); }

int NodeNumberAt(const CImportedMesh& mesh, double x, double y) {
  for (size_t i = 0; i < mesh.nodes.size(); ++i)
    if (std::fabs(mesh.nodes[i][0] - x) < 1e-12 && std::fabs(mesh.nodes[i][1] - y) < 1e-12)
      return static_cast<int>(i) + 1;
  return 0;
}

// Adds an element on three bottom nodes (x = 0.2, 0.4, 0.6), the middle one
// moved below the line by `height` times the element's longest edge (0.4):
// a sliver outside the rectangle whose area is 0.08 `height`.
void AddBottomSliver(CImportedMesh& mesh, double height) {
  const int a = NodeNumberAt(mesh, 0.2, 0), b = NodeNumberAt(mesh, 0.4, 0), c = NodeNumberAt(mesh, 0.6, 0);
  mesh.nodes[b - 1][1] = -height * 0.4;
  mesh.elements.push_back({a, c, b});
}

// The mode's conditions on the rectangle's left (x = 0) and right (x = 2)
// sides, and its properties on every element.
void HoldAtTheSides(CAnalysis& a, int mode) {
  auto left = [](double x, double) { return x == 0.0; };
  auto right = [](double x, double) { return x == 2.0; };
  auto top = [](double, double y) { return y == 1.0; };
  switch (mode) {
    case kFlow: {
      auto& flow = static_cast<CAnalysisFlow&>(a);
      AttachToLines(flow, flow.AddVelocityPotentialBC(1, 0, CMatrix::Point(-10, 0)), left);
      AttachToLines(flow, flow.AddVelocityPotentialBC(1, 0, CMatrix::Point(0, 0)), right);
      AttachToLines(flow, flow.AddVelocityBC(CMatrix::Point(-3, 0)), top);
      break;
    }
    case kHeat: {
      auto& heat = static_cast<CAnalysisHeat&>(a);
      AssignToAllElements(heat, heat.AddMaterial("k", 0, 0, 1.0, 0, ""), 0);
      AttachToLines(heat, heat.AddTemperatureBC(1, 0, 0, CMatrix::Point(20, 0)), left);
      AttachToLines(heat, heat.AddConvectionBC(CMatrix::Point(5, 2)), right);
      AttachToLines(heat, heat.AddHeatFluxBC(CMatrix::Point(-4, 0)), top);
      break;
    }
    case kStructure: {
      auto& plate = static_cast<CAnalysisStructure&>(a);
      AssignToAllElements(plate, plate.AddMaterial("m", 1000, 0.3, 1.0, 0, ""), plate.AddThickness("t", 1));
      AttachToLines(plate, plate.AddConstraintBC(1, 1, 0, CMatrix::Point(0, 0)), left);
      AttachToLines(plate, plate.AddLoadBC(CMatrix::Point(0, -1), ""), right);
      break;
    }
    case kAcoustic: {  // at 0 Hz, where a part needs a pressure
      auto& duct = static_cast<CAnalysisAcoustic&>(a);
      AssignToAllElements(duct, duct.AddMaterial("air", 0, 0, 1.2e-9, 343000.0, ""), 0);
      AttachToLines(duct, duct.AddPressureBC(1, 0, 0, CMatrix::Point(1, 0)), left);
      AttachToLines(duct, duct.AddPressureBC(1, 0, 0, CMatrix::Point(-2, 0)), right);
      break;
    }
  }
}

// One case of the table: how it changes the mesh and the conditions, in
// which modes it applies, and the message that refuses it ("" when every
// solver must give the direct solver's field).
struct Case {
  const char* what;
  std::vector<int> modes;
  std::function<void(CImportedMesh&)> mesh;
  std::function<void(CAnalysis&, int mode)> hold;
  const char* message;
  int namedElement;  // index of the element the message names; -1 the last one
};

const std::vector<int> kAllModes = {kStructure, kAcoustic, kHeat, kFlow};

void NoChange(CImportedMesh&) {}

const Case kCases[] = {
    {"an island without prescribed values", kAllModes,
     [](CImportedMesh& mesh) {
       // A separate triangle to the right, touching no condition.
       const int n = static_cast<int>(mesh.nodes.size());
       for (auto p : {std::array<double, 2>{3, 0}, {3.2, 0}, {3, 0.1}}) mesh.nodes.push_back(p);
       mesh.elements.push_back({n + 1, n + 2, n + 3});
     },
     HoldAtTheSides, msg::kFloatingPart, -1},
    {"a triangle hinged at one node", {kStructure},
     [](CImportedMesh& mesh) {
       const int n = static_cast<int>(mesh.nodes.size());
       mesh.nodes.push_back({2.5, 1.0});
       mesh.nodes.push_back({2.5, 1.5});
       mesh.elements.push_back({NodeNumberAt(mesh, 2, 1), n + 1, n + 2});
     },
     HoldAtTheSides, msg::kFloatingPart, -1},
    {"a plate held in x only", {kStructure}, NoChange,
     [](CAnalysis& a, int) {
       auto& plate = static_cast<CAnalysisStructure&>(a);
       AssignToAllElements(plate, plate.AddMaterial("m", 1000, 0.3, 1.0, 0, ""), plate.AddThickness("t", 1));
       AttachToLines(plate, plate.AddConstraintBC(1, 0, 0, CMatrix::Point(0, 0)), [](double x, double) { return x == 0; });
       AttachToLines(plate, plate.AddLoadBC(CMatrix::Point(1, 0), ""), [](double x, double) { return x == 2; });
     },
     msg::kFloatingPart, 0},
    {"a plate held at one node", {kStructure}, NoChange,
     [](CAnalysis& a, int) {
       auto& plate = static_cast<CAnalysisStructure&>(a);
       AssignToAllElements(plate, plate.AddMaterial("m", 1000, 0.3, 1.0, 0, ""), plate.AddThickness("t", 1));
       plate.Node(0).m_bcId = plate.AddConstraintBC(1, 1, 0, CMatrix::Point(0, 0));
       AttachToLines(plate, plate.AddLoadBC(CMatrix::Point(0, -1), ""), [](double x, double) { return x == 2; });
     },
     msg::kFloatingPart, 0},
    {"an element of relative height 1e-15", kAllModes, [](CImportedMesh& mesh) { AddBottomSliver(mesh, 1e-15); },
     HoldAtTheSides, msg::kFlatElement, -1},
    {"an element of area 3e-19 among elements of 1e-2", kAllModes,
     [](CImportedMesh& mesh) { AddBottomSliver(mesh, 3e-19 / 0.08); }, HoldAtTheSides, msg::kFlatElement, -1},
    {"coincident corners", kAllModes,
     [](CImportedMesh& mesh) {
       // A second node where the first one is.
       mesh.nodes.push_back(mesh.nodes[0]);
       mesh.elements.push_back({1, NodeNumberAt(mesh, 0.2, 0), static_cast<int>(mesh.nodes.size())});
     },
     HoldAtTheSides, msg::kCoincidentNodes, -1},
    {"collinear corners", kAllModes,
     [](CImportedMesh& mesh) {
       mesh.elements.push_back({NodeNumberAt(mesh, 0.2, 0), NodeNumberAt(mesh, 0.4, 0), NodeNumberAt(mesh, 0.6, 0)});
     },
     HoldAtTheSides, msg::kZeroAreaElement, -1},
    {"a poor but valid sliver of relative height 1e-3", kAllModes,
     [](CImportedMesh& mesh) { AddBottomSliver(mesh, 1e-3); }, HoldAtTheSides, "", 0},
};

// Saves the case's project in the mode; returns the id of the element its
// message must name.
int SaveCase(const Case& c, int mode, const std::string& path) {
  CScriptedInterface ui;
  g_analysisMode = mode;
  CVELKDoc doc;
  CImportedMesh mesh = Rectangle();
  c.mesh(mesh);
  CAnalysis& a = *doc.Analysis();
  BuildModel(a, mesh);
  c.hold(a, mode);
  EXPECT_TRUE(doc.SaveProject(path));
  return a.Element(c.namedElement < 0 ? a.ElementCount() - 1 : c.namedElement).m_id;
}

class FloatingAndDegenerate : public testing::TestWithParam<int> {};

std::string ModeName(const testing::TestParamInfo<int>& info) {
  static const char* const names[] = {"Structure", "Acoustics", "Heat", "Flow"};
  return names[info.param];
}

}  // namespace

TEST_P(FloatingAndDegenerate, EverySolverFailsWithTheMessageOrGivesTheDirectField) {
  const int mode = GetParam();
  CTempFolder folder;
  struct Run {
    const Case* c;
    std::string project, solver, launcher, out;
    int named;
    CCommandResult result;
  };
  std::vector<Run> runs;
  std::vector<std::vector<double>> references(std::size(kCases));
  for (size_t k = 0; k < std::size(kCases); ++k) {
    const Case& c = kCases[k];
    if (std::find(c.modes.begin(), c.modes.end(), mode) == c.modes.end()) continue;
    const std::string project = folder.Path(Format("case%zu.velk", k));
    const int named = SaveCase(c, mode, project);
    if (*c.message == '\0') {
      const std::string direct = folder.Path(Format("direct%zu.velk", k));
      const CCommandResult run = RunCommand(kCli + " solve " + project + " --solver sparse --quiet -o " + direct);
      ASSERT_EQ(run.status, 0) << c.what << run.err;
      references[k] = CalculatedNodeResults(direct);
    }
    for (const char* solver : {"sparse", "dense", "amg"})
      for (const std::string& launcher : {std::string(), MpirunHere() + "-n 2 "})
        runs.push_back({&c, project, solver, launcher, folder.Path(Format("out%zu.velk", runs.size())), named, {}});
  }
  // The runs are separate processes: a few at a time. Their files are read
  // here afterwards, since a document is one per process.
  std::atomic<size_t> next = 0;
  std::vector<std::thread> workers;
  for (int w = 0; w < 3; ++w)
    workers.emplace_back([&] {
      for (size_t i; (i = next++) < runs.size();) {
        Run& r = runs[i];
        r.result = RunCommand(r.launcher + kCli + " solve " + r.project + " --json --solver " + r.solver + " -o " + r.out);
      }
    });
  for (std::thread& w : workers) w.join();

  for (const Run& r : runs) {
    SCOPED_TRACE(std::string(r.c->what) + ", " + r.solver + (r.launcher.empty() ? ", one process" : ", mpirun -n 2"));
    const CCommandResult& run = r.result;
    if (!run.out.empty() || run.status == 0) {
      EXPECT_TRUE(nlohmann::json::accept(run.out)) << run.out;
    }
    if (*r.c->message != '\0') {
      EXPECT_EQ(run.status, 1) << run.out << run.err;
      // The terminal shows the message on one line.
      std::string fixed = std::string(r.c->message).substr(0, std::string(r.c->message).find('%'));
      for (size_t at; (at = fixed.find("\r\n")) != std::string::npos;) fixed.replace(at, 2, " ");
      EXPECT_TRUE(Contains(run.err, fixed)) << run.err;
      EXPECT_TRUE(Contains(run.err, Format("ID:%d", r.named))) << run.err;
      EXPECT_FALSE(std::filesystem::exists(r.out)) << "nothing is written";
    } else {
      ASSERT_EQ(run.status, 0) << run.err;
      const std::vector<double>& reference = references[r.c - kCases];
      double largest = 0;
      for (double v : reference) largest = std::max(largest, std::fabs(v));
      const std::vector<double> field = CalculatedNodeResults(r.out);
      ASSERT_EQ(field.size(), reference.size());
      for (size_t i = 0; i < field.size(); ++i) ASSERT_NEAR(field[i], reference[i], 1e-8 * largest) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, FloatingAndDegenerate, testing::Values(kStructure, kAcoustic, kHeat, kFlow),
                         ModeName);
