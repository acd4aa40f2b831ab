/*
 * Checks the flow calculation from the element matrix through prescribed values and loads to the
 * solved potentials and the results derived from them. Models are built from rectangle meshes, get
 * their conditions on lines chosen by a test on coordinates or directly on nodes, and are solved
 * by Calculate, which sets m_calculated to 1 on success and leaves the potentials in the nodes'
 * m_values. The solver kind is shared state outside the models, so tests that switch to the dense
 * solver end with the sparse one selected. Tests that calculate first create a CScriptedInterface,
 * which collects the messages.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AnalysisFlow.h"
#include "ExampleModels.h"
#include "FlowMessages.h"
#include "Format.h"
#include "MeshGenerator.h"
#include "Messages.h"
#include "ScriptedInterface.h"
#include "TestModels.h"

namespace {

// A rectangle w x h with potential 0 on the left and 1 on the right.
std::unique_ptr<CAnalysisFlow> Gradient(double w, double h, int nx, int ny) {
  // nx and ny count cells, so the mesh has (nx + 1) * (ny + 1) nodes and 2 * nx * ny triangles.
  auto flow = FlowModel(RectangleMesh(nx, ny, w, h));
  const int left = flow->AddVelocityPotentialBC(1, 0, CMatrix::Point(0, 0));
  const int right = flow->AddVelocityPotentialBC(1, 0, CMatrix::Point(1, 0));
  AttachToLines(*flow, left, [](double x, double) { return x == 0.0; });
  // The comparison is exact, so it finds the side only if the mesh puts its last column at exactly
  // w.
  AttachToLines(*flow, right, [w](double x, double) { return x == w; });
  return flow;
}

// Returns the potentials by value, so a later Calculate on the same model can't change a result
// already taken.
std::vector<double> Potentials(const CAnalysis& a) {
  std::vector<double> phi;
  for (int i = 0; i < a.NodeCount(); ++i) phi.push_back(a.Node(i).m_values.At(0));
  return phi;
}

// Calculates with the sparse and the dense solver and returns both results.
std::pair<std::vector<double>, std::vector<double>> BothSolvers(CAnalysisFlow& a) {
  // The dense solver runs first so that the sparse one is left selected for whatever follows. The
  // returned pair is in the opposite order: sparse, then dense.
  SetSolverKind(SolverKind::Dense);
  a.Calculate();
  // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns a
  // value.
  EXPECT_EQ(a.m_calculated, 1);
  std::vector<double> dense = Potentials(a);
  SetSolverKind(SolverKind::Sparse);
  a.Calculate();
  EXPECT_EQ(a.m_calculated, 1);
  return {Potentials(a), dense};
}

}  // namespace

TEST(FlowElement, LaplaceMatrixOfTheUnitTriangle) {
  CImportedMesh mesh;
  mesh.nodes = {{0, 0}, {1, 0}, {0, 1}};
  // The corners are node numbers counted from 1, not indices.
  mesh.elements = {{1, 2, 3}};
  auto a = FlowModel(mesh);
  CMatrix k = a->Element(0).ElementMatrix();
  // Each entry is the area times the product of two shape function gradients. With area 0.5 and
  // gradients (-1, -1), (1, 0) and (0, 1), the first diagonal entry is 0.5 * 2 = 1, its neighbours
  // are 0.5 * -1 = -0.5, and the last two corners don't couple.
  const double expected[9] = {1, -0.5, -0.5, -0.5, 0.5, 0, -0.5, 0, 0.5};
  for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(k.At(i), expected[i]);
  // The formula itself carries the sign of the area: the same corners given
  // clockwise (bypassing the orientation fix) give the negated matrix.
  CElement& e = a->Element(0);
  // This matrix stays the same when its second and third corners trade places, so any difference
  // after the swap comes from the sign of the area alone.
  std::swap(e.m_nodes[1], e.m_nodes[2]);
  CMatrix negated = e.ElementMatrix();
  const double clockwise[9] = {-1, 0.5, 0.5, 0.5, -0.5, 0, 0.5, 0, -0.5};
  for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(negated.At(i), clockwise[i]);
}

TEST(FlowSolution, LinearPotentialInARectangle) {
  CScriptedInterface ui;
  auto flow = Gradient(2.0, 1.0, 6, 3);
  const int water = flow->AddMaterial("水", 0, 0, 1000, 0, "");
  // Only element 0 gets the medium. The potentials are still expected to be x / 2 everywhere, so
  // density enters the pressure but not the solution.
  flow->Element(0).m_materialId = water;
  flow->Calculate();
  ASSERT_EQ(flow->m_calculated, 1);
  EXPECT_TRUE(IsQuickFinishMessage(ui.messages)) << ui.messages.size();
  for (int i = 0; i < flow->NodeCount(); ++i) EXPECT_NEAR(flow->Node(i).m_values.At(0), flow->Node(i).X() / 2, 1e-12);
  CElement& e = flow->Element(5);
  // The potential x / 2 gives the velocity (0.5, 0): results 1 and 2 are its components and 3 its
  // length. Result 0 is half the density times the speed squared, 0.125 for density 1 and 125 for
  // density 1000.
  EXPECT_NEAR(e.FlowResult(1), 0.5, 1e-12);
  EXPECT_NEAR(e.FlowResult(2), 0.0, 1e-12);
  EXPECT_NEAR(e.FlowResult(3), 0.5, 1e-12);
  EXPECT_NEAR(e.FlowResult(0), 0.5 * 1.0 * 0.25, 1e-12) << "no medium: density 1";
  EXPECT_NEAR(flow->Element(0).FlowResult(0), 0.5 * 1000 * 0.25, 1e-9);
  EXPECT_EQ(e.ElementValueAt(CMatrix::Point(0.5, 0.5), 0).At(0), 0.0);
  CMatrix v = e.ElementValueAt(CMatrix::Point(0.5, 0.5), 3);
  EXPECT_NEAR(v.At(2), 0.5, 1e-12);
}

TEST(FlowSolution, PrescribedValuesOnLinesAndNodes) {
  CScriptedInterface ui;
  auto flow = Gradient(2.0, 1.0, 4, 2);
  // The outline runs bottom, right, top, left: at a corner the later line wins.
  const int bottom = flow->AddVelocityPotentialBC(1, 0, CMatrix::Point(5, 0));
  AttachToLines(*flow, bottom, [](double, double y) { return y == 0.0; });
  // A node condition adds to what the lines give, flags too.
  const int extra = flow->AddVelocityPotentialBC(1, 0, CMatrix::Point(0.25, 0));
  flow->Node(7).m_bcId = extra;  // (1.5, 0.5), inside
  flow->Node(0).m_bcId = extra;  // (0, 0): on the left and the bottom lines
  // One entry per node, filled by BuildPrescribed.
  std::vector<int> flags(flow->NodeCount(), 0);
  CMatrix u = flow->BuildPrescribed(flags);
  EXPECT_EQ(u.At(4), 1.0) << "(2, 0): the right side comes after the bottom";
  EXPECT_EQ(u.At(2), 5.0) << "(1, 0): on the bottom only";
  // Node 4 lies on two lines with conditions and is still flagged 1: lines overwrite each other,
  // while a node's own condition is added.
  EXPECT_EQ(flags[4], 1);
  // An inside node is on no outline line, so its value is its own condition alone.
  EXPECT_EQ(u.At(7), 0.25);
  EXPECT_EQ(u.At(0), 0.25) << "(0, 0): the left side (last) gives 0, then the node's 0.25 on top";
  // 1 from the lines plus 1 from the node itself.
  EXPECT_EQ(flags[0], 2);

  auto [sparse, dense] = BothSolvers(*flow);
  EXPECT_EQ(sparse[0], 0.25);
  for (size_t i = 0; i < sparse.size(); ++i) EXPECT_NEAR(sparse[i], dense[i], 1e-12) << i;
}

TEST(FlowSolution, SparseAndDenseAgree) {
  CScriptedInterface ui;
  std::vector<std::unique_ptr<CAnalysisFlow>> models;
  models.push_back(Gradient(3.0, 1.0, 9, 4));
  auto channel = std::make_unique<CAnalysisFlow>();
  // If no example has this file name, the channel stays an empty model.
  for (const CExampleProject& e : ExampleProjects())
    if (e.file == "flow-channel.velk") e.build(*channel);
  models.push_back(std::move(channel));
  // Inflow through a line, outflow through another, potential held at one node.
  auto held = FlowModel(RectangleMesh(8, 8, 1.0, 1.0));
  const int in = held->AddVelocityBC(CMatrix::Point(-2, 0)), out = held->AddVelocityBC(CMatrix::Point(2, 0));
  AttachToLines(*held, in, [](double x, double) { return x == 0.0; });
  AttachToLines(*held, out, [](double x, double) { return x == 1.0; });
  // The two velocities cancel over sides of equal length, which leaves the potential open by a
  // constant; the held node fixes it. Node 40 is the centre of the 9 x 9 nodes: 4 * 9 + 4.
  held->Node(40).m_bcId = held->AddVelocityPotentialBC(1, 0, CMatrix::Point(1, 0));
  models.push_back(std::move(held));
  for (auto& m : models) {
    auto [sparse, dense] = BothSolvers(*m);
    double scale = 0;
    for (double d : dense) scale = std::max(scale, std::fabs(d));
    // The tolerance grows with the largest potential, and the added 1 keeps it from vanishing when
    // all potentials are near zero.
    for (size_t i = 0; i < sparse.size(); ++i) ASSERT_NEAR(sparse[i], dense[i], 1e-10 * (1 + scale)) << i;
  }
}

TEST(FlowSolution, MixedOrientationGivesTheSamePotentials) {
  CScriptedInterface ui;
  auto ccw = Gradient(2.0, 1.0, 10, 5);
  ccw->Calculate();
  CImportedMesh mesh = RectangleMesh(10, 5, 2.0, 1.0);
  // Exchanging two corners turns every third triangle clockwise. Without a correction when the
  // model is built, these would enter the system with negated matrices.
  for (size_t k = 0; k < mesh.elements.size(); k += 3) std::swap(mesh.elements[k][0], mesh.elements[k][1]);
  auto mixed = FlowModel(mesh);
  const int left = mixed->AddVelocityPotentialBC(1, 0, CMatrix::Point(0, 0));
  const int right = mixed->AddVelocityPotentialBC(1, 0, CMatrix::Point(1, 0));
  AttachToLines(*mixed, left, [](double x, double) { return x == 0.0; });
  AttachToLines(*mixed, right, [](double x, double) { return x == 2.0; });
  mixed->Calculate();
  ASSERT_EQ(mixed->m_calculated, 1);
  for (int i = 0; i < ccw->NodeCount(); ++i)
    EXPECT_NEAR(mixed->Node(i).m_values.At(0), ccw->Node(i).m_values.At(0), 1e-12);
}

TEST(FlowSolution, SingularSystemsAreReportedAndNotStored) {
  for (SolverKind solver : {SolverKind::Sparse, SolverKind::Dense}) {
    // Both solvers have to refuse in the same way, so the whole test runs once for each.
    SetSolverKind(solver);
    CScriptedInterface ui;
    // Only a velocity: the potential is fixed nowhere.
    auto open = FlowModel(RectangleMesh(4, 2, 2.0, 1.0));
    const int v = open->AddVelocityBC(CMatrix::Point(1, 0));
    AttachToLines(*open, v, [](double x, double) { return x == 0.0; });
    open->Calculate();
    EXPECT_EQ(open->m_calculated, 0);
    EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kNoPrescribedValue});
    // Two separate pieces, the potential prescribed on one only.
    CImportedMesh mesh = RectangleMesh(2, 2, 1.0, 1.0);
    const int n = static_cast<int>(mesh.nodes.size());
    CImportedMesh second = RectangleMesh(2, 2, 1.0, 1.0);
    // Shifted by 5, the second square shares no node with the first, which ends at x = 1.
    for (auto p : second.nodes) mesh.nodes.push_back({p[0] + 5, p[1]});
    // Corner numbers are moved past the first piece's nodes. Each piece has 2 * 2 * 2 = 8
    // triangles, so element index 8 below is the first of the second piece.
    for (auto e : second.elements) mesh.elements.push_back({e[0] + n, e[1] + n, e[2] + n});
    auto pieces = Gradient(1.0, 1.0, 2, 2);
    pieces->ClearModel();
    BuildModel(*pieces, mesh);
    const int left = pieces->AddVelocityPotentialBC(1, 0, CMatrix::Point(0, 0));
    AttachToLines(*pieces, left, [](double x, double) { return x == 0.0; });
    // Set beforehand so that the check shows a refused calculation clears the flag.
    pieces->m_calculated = 1;
    ui.messages.clear();
    pieces->Calculate();
    EXPECT_EQ(pieces->m_calculated, 0);
    // The second piece is named before anything is solved.
    EXPECT_EQ(ui.messages, std::vector<std::string>{Format(msg::kFloatingPart, pieces->Element(8).m_id, 8,
                                                           msg::kFlowPartNeedsPotential)});
    for (int i = 0; i < pieces->NodeCount(); ++i) EXPECT_EQ(pieces->Node(i).m_values.At(0), 0.0);
  }
  // The solver kind outlives this test, so the sparse solver is selected again.
  SetSolverKind(SolverKind::Sparse);
}

TEST(FlowSolution, VelocityLoadCountsAnEdgeOncePerElementAndLine) {
  // Two cells of height 1 per row, 2 x 2 in all; a velocity line along the
  // bottom (edges of one element each) and one through the middle (edges of
  // two elements each), both 2 long with two edges.
  CImportedMesh mesh = RectangleMesh(2, 2, 2.0, 2.0);
  mesh.outline = {{0, 0}, {2, 0}, {0, 0}, {0, 1}, {2, 1}, {0, 1}};
  auto flow = FlowModel(mesh);
  const int q = flow->AddVelocityBC(CMatrix::Point(3, 0));
  flow->Line(0).m_bcId = q;  // (0,0)-(2,0)
  flow->Line(3).m_bcId = q;  // (0,1)-(2,1)
  CMatrix F = flow->BuildLoadVector();
  // An edge of length 1 with velocity 3 gives 3 * 1 / 2 = 1.5 to each end. The bottom row gets
  // 1.5, 3, 1.5, as its middle node ends two edges; in the middle row every edge counts for two
  // elements, which doubles this to 3, 6, 3.
  const double expected[9] = {1.5, 3, 1.5, 3, 6, 3, 0, 0, 0};
  for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(F.At(i), expected[i]) << "node " << i;
}
