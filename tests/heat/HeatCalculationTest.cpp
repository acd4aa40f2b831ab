// The heat calculation: the boundary operations against the plain scan of
// every element per line, the physics of the conditions, the refused
// systems, and the sparse and dense paths side by side.
#include <gtest/gtest.h>

#include <cmath>

#include "AnalysisHeat.h"
#include "Format.h"
#include "HeatFixtures.h"
#include "HeatMessages.h"
#include "MeshGenerator.h"
#include "Messages.h"
#include "ScriptedInterface.h"

namespace {

// ---- The boundary operations as a scan of every element per line ----

struct ScannedBoundary {
  CMatrix u, fq, fc, H;  // H full n x n
  std::vector<int> flags;
};

ScannedBoundary ScanEveryElementPerLine(CAnalysisHeat& heat) {
  const int n = heat.NodeCount();
  ScannedBoundary s{CMatrix(n), CMatrix(n), CMatrix(n), CMatrix(n, n), std::vector<int>(n, 0)};
  for (int l = 0; l < heat.LineCount(); ++l) {
    const COutlineLine& line = heat.Line(l);
    const CBoundaryCondition* bc = heat.FindBC(line.m_bcId);
    if (!bc) continue;
    for (int i = 0; i < heat.ElementCount(); ++i) {
      const CElement& e = heat.Element(i);
      bool on[3];
      for (int c = 0; c < 3; ++c) on[c] = line.ContainsPoint(e.Node(c)->m_coordinates);
      if (on[0] + on[1] + on[2] != 2) continue;
      const int a = on[0] ? 0 : 1, b = on[2] ? 2 : 1;
      const double L = a == 0 && b == 1 ? e.EdgeLengthIJ() : a == 1 ? e.EdgeLengthJK() : e.EdgeLengthKI();
      const int na = e.m_nodeNumbers[a] - 1, nb = e.m_nodeNumbers[b] - 1;
      const double v0 = bc->m_values.At(0), v1 = bc->m_values.At(1);
      if (bc->m_kind == 0) {
        s.u.At(na) = s.u.At(nb) = v0;
        s.flags[na] = s.flags[nb] = bc->m_flag1;
      } else if (bc->m_kind == 1) {
        s.fq.At(na) += v0 * L * 0.5;
        s.fq.At(nb) += v0 * L * 0.5;
      } else if (bc->m_kind == 2) {
        s.fc.At(na) += v1 * v0 * L * 0.5;
        s.fc.At(nb) += v1 * v0 * L * 0.5;
        CMatrix h(3, 3);
        h.At(a, a) = h.At(b, b) = L * 0.3333333333333333 * v1;
        h.At(a, b) = h.At(b, a) = L * 0.16666666666666666 * v1;
        for (int j = 0; j < 3; ++j)
          for (int k = 0; k < 3; ++k) s.H.At(e.m_nodeNumbers[j] - 1, e.m_nodeNumbers[k] - 1) += h.At(j, k);
      }
    }
  }
  return s;
}

// A 1.9 x 1.3 rectangle (edge lengths that no power of two divides, so that
// every rounding shows) with every kind of line: two convections and two
// temperatures along the bottom (the corner (1.9, 0) lies on a bottom and a
// right temperature line: the right one comes later and wins), fluxes of
// both signs, a line whose id names no condition, a bare line, and two
// degenerate elements whose three corners lie on one bottom line.
std::unique_ptr<CAnalysisHeat> EveryKindOfLine() {
  CImportedMesh mesh = RectangleMesh(4, 2, 1.9, 1.3);
  mesh.nodes.push_back({0.25, 0.0});
  mesh.nodes.push_back({1.25, 0.0});
  const int n = static_cast<int>(mesh.nodes.size());
  mesh.elements.push_back({1, n - 1, 2});
  mesh.elements.push_back({3, n, 4});
  auto heat = HeatModel(mesh);
  GiveConductivity(*heat, 2.0);
  const int tc1 = heat->AddConvectionBC(CMatrix::Point(20.3, 3.7));
  const int tc2 = heat->AddConvectionBC(CMatrix::Point(-4.1, 0.7));
  const int t1 = heat->AddTemperatureBC(1, 0, 0, CMatrix::Point(1.0, 0));
  const int t2 = heat->AddTemperatureBC(2, 0, 0, CMatrix::Point(2.0, 0));  // a flag of 2 from a file
  const int q1 = heat->AddHeatFluxBC(CMatrix::Point(5.0, 0));
  const int q2 = heat->AddHeatFluxBC(CMatrix::Point(-2.0, 0));
  const int lines[12] = {tc1, tc1, t1, t1, t2, t2, q1, q1, 9999, 0, tc2, q2};
  for (int l = 0; l < 12; ++l) heat->Line(l).m_bcId = lines[l];
  heat->Node(5).m_bcId = t1;  // node ids play no part in the heat mode
  return heat;
}

void ExpectSameVector(const CMatrix& a, const CMatrix& b, const char* what) {
  ASSERT_EQ(a.Count(), b.Count()) << what;
  for (int i = 0; i < a.Count(); ++i) EXPECT_EQ(a.At(i), b.At(i)) << what << " " << i;
}

}  // namespace

TEST(HeatBoundary, OperationsEqualTheScanOfEveryElementPerLine) {
  for (SolverKind kind : {SolverKind::Sparse, SolverKind::Dense}) {
    CSolverScope solver(kind);
    auto heat = EveryKindOfLine();
    const ScannedBoundary expected = ScanEveryElementPerLine(*heat);
    CEdgeIndexScope scope(*heat);
    std::vector<int> flags(heat->NodeCount(), 0);
    ExpectSameVector(heat->BuildPrescribed(flags), expected.u, "u");
    EXPECT_EQ(flags, expected.flags);
    ExpectSameVector(heat->BuildHeatFluxVector(), expected.fq, "fq");
    ExpectSameVector(heat->BuildConvectionVector(), expected.fc, "fc");
    auto Kc = heat->BuildConductionMatrix();
    auto H = heat->BuildConvectionMatrix(*Kc);
    for (int r = 0; r < heat->NodeCount(); ++r)
      for (int c = 0; c < heat->NodeCount(); ++c) ASSERT_EQ(H->At(r, c), expected.H.At(r, c)) << r << "," << c;

    // The spot checks that the scan itself gets right.
    EXPECT_EQ(flags[4], 2) << "corner (1.9, 0): the later right line wins";
    EXPECT_EQ(expected.u.At(4), 2.0);
    EXPECT_EQ(flags[5], 0) << "(0, 0.65) carries a temperature id itself, which plays no part";
  }
}

TEST(HeatBoundary, ADegenerateElementOnALineContributesNothing) {
  auto heat = EveryKindOfLine();
  const int n = heat->NodeCount();
  CEdgeIndexScope scope(*heat);
  std::vector<int> flags(n, 0);
  heat->BuildPrescribed(flags);
  EXPECT_EQ(flags[n - 1], 0) << "(1.25, 0) belongs only to the degenerate element";
  EXPECT_EQ(heat->BuildConvectionVector().At(n - 2), 0.0) << "(0.25, 0) likewise";
  auto Kc = heat->BuildConductionMatrix();
  EXPECT_EQ(heat->BuildConvectionMatrix(*Kc)->At(n - 2, n - 2), 0.0);
}

// ---- The physics of the conditions ----

namespace {

constexpr double kW = 3.0;  // slab length; the slab is 3 x 1, k = 2

// A slab held at 100 on its left side, with the given conditions on the
// right side (x = 3) and insulated top and bottom.
std::unique_ptr<CAnalysisHeat> Slab(const std::function<void(CAnalysisHeat&)>& right) {
  auto heat = HeatModel(RectangleMesh(6, 2, kW, 1.0));
  GiveConductivity(*heat, 2.0);
  TemperatureOn(*heat, 100.0, [](double x, double) { return x == 0.0; });
  right(*heat);
  return heat;
}

bool OnRight(double x, double) { return x == kW; }

std::vector<double> Solve(CAnalysisHeat& heat) {
  CScriptedInterface ui;
  heat.Calculate();
  EXPECT_EQ(heat.m_calculated, 1) << (ui.messages.empty() ? "" : ui.messages.back());
  return Temperatures(heat);
}

}  // namespace

TEST(HeatCalculation, EveryLineAtOneTemperatureGivesItEverywhere) {
  for (SolverKind kind : {SolverKind::Sparse, SolverKind::Dense}) {
    CSolverScope solver(kind);
    auto heat = HeatTestModels().at(0).build();
    for (double t : Solve(*heat)) EXPECT_NEAR(t, 37.0, 1e-12);
  }
}

TEST(HeatCalculation, SlabsFollowTheExactLinearAndQuadraticProfiles) {
  // Linear profiles are exact for linear triangles; so are the node values of
  // the one-dimensional quadratic of uniform generation on this mesh.
  struct Case {
    const char* name;
    std::function<void(CAnalysisHeat&)> right;
    std::function<double(double x)> exact;
  };
  const double k = 2.0, tc = 20.0, alpha = 4.0;
  const double tRight = (k * 100.0 / kW + alpha * tc) / (k / kW + alpha);
  const std::vector<Case> cases = {
      {"insulated", [](CAnalysisHeat&) {}, [](double) { return 100.0; }},
      {"flux out, q = 6", [](CAnalysisHeat& h) { FluxOn(h, 6.0, OnRight); },
       [](double x) { return 100.0 - 6.0 * x / 2.0; }},
      {"flux in, q = -6", [](CAnalysisHeat& h) { FluxOn(h, -6.0, OnRight); },
       [](double x) { return 100.0 + 6.0 * x / 2.0; }},
      {"convection", [&](CAnalysisHeat& h) { ConvectionOn(h, tc, alpha, OnRight); },
       [&](double x) { return 100.0 + (tRight - 100.0) * x / kW; }},
      {"generation, right at 100 too",
       [](CAnalysisHeat& h) {
         TemperatureOn(h, 100.0, OnRight);
         const int q = h.AddThickness("Q", 8.0);
         for (int i = 0; i < h.ElementCount(); ++i) h.Element(i).m_thicknessId = q;
       },
       [](double x) { return 100.0 + 8.0 / (2 * 2.0) * x * (kW - x); }},
  };
  for (SolverKind kind : {SolverKind::Sparse, SolverKind::Dense}) {
    CSolverScope solver(kind);
    for (const Case& c : cases) {
      auto heat = Slab(c.right);
      const std::vector<double> t = Solve(*heat);
      for (int i = 0; i < heat->NodeCount(); ++i)
        EXPECT_NEAR(t[i], c.exact(heat->Node(i).X()), 1e-9) << c.name << " node " << i;
    }
  }
}

TEST(HeatCalculation, AlphaZeroChangesNothingAndALargeAlphaPullsTheLineToTc) {
  for (SolverKind kind : {SolverKind::Sparse, SolverKind::Dense}) {
    CSolverScope solver(kind);
    auto flux = [](CAnalysisHeat& h) { FluxOn(h, 1.0, [](double, double y) { return y == 1.0; }); };
    auto plain = Slab(flux);
    auto idle = Slab([&](CAnalysisHeat& h) {
      flux(h);
      ConvectionOn(h, 500.0, 0.0, OnRight);
    });
    EXPECT_EQ(Solve(*idle), Solve(*plain));

    auto strong = Slab([](CAnalysisHeat& h) { ConvectionOn(h, 20.0, 1e9, OnRight); });
    const std::vector<double> t = Solve(*strong);
    for (int i = 0; i < strong->NodeCount(); ++i)
      if (strong->Node(i).X() == kW) {
        EXPECT_NEAR(t[i], 20.0, 1e-6) << i;
      }
  }
}

TEST(HeatCalculation, ReportsTheElapsedTimeAndStoresTemperaturesOnly) {
  auto heat = Slab([](CAnalysisHeat& h) { ConvectionOn(h, 20.0, 4.0, OnRight); });
  for (int i = 0; i < heat->NodeCount(); ++i) heat->Node(i).m_values = CMatrix::Point(-1, 5, 6);
  CScriptedInterface ui;
  heat->Calculate();
  EXPECT_TRUE(IsQuickFinishMessage(ui.messages)) << ui.messages.size();
  EXPECT_EQ(heat->m_calculated, 1);
  EXPECT_EQ(heat->Node(0).m_values.At(1), 0.0);
  EXPECT_EQ(heat->Node(0).m_values.At(2), 0.0);
  EXPECT_GT(heat->m_timings.total, 0.0);
  EXPECT_EQ(heat->m_timings.method, "CHOLMOD");
}

// ---- Refused systems ----

TEST(HeatCalculation, RefusedSystemsStoreNothingAndLeaveTheModelUncalculated) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<CAnalysisHeat>()> build;
    const char* message;
    int floatingElement = -1;  // the index of the element the message names instead
  };
  auto square = [] {
    auto heat = HeatModel(RectangleMesh(3, 3, 1.0, 1.0));
    GiveConductivity(*heat, 1.0);
    return heat;
  };
  const std::vector<Case> cases = {
      {"flux only",
       [&] {
         auto heat = square();
         FluxOn(*heat, 1.0, [](double x, double) { return x == 0.0; });
         FluxOn(*heat, -1.0, [](double x, double) { return x == 1.0; });
         return heat;
       },
       msg::kSingularSystem},
      {"convection with alpha 0 only",
       [&] {
         auto heat = square();
         ConvectionOn(*heat, 20.0, 0.0, [](double, double) { return true; });
         return heat;
       },
       msg::kSingularSystem},
      {"no element conducts",
       [] {
         auto heat = HeatModel(RectangleMesh(3, 3, 1.0, 1.0));
         heat->AddMaterial("void", 0, 0, 0.0, 0, "");
         TemperatureOn(*heat, 20.0, [](double, double) { return true; });
         return heat;
       },
       msg::kNoConductivity},
      {"an island held by neither",
       [] {
         // Two squares side by side without a shared node; only the left
         // one has a temperature.
         CImportedMesh left = RectangleMesh(2, 2, 1.0, 1.0), mesh = left;
         const int offset = static_cast<int>(left.nodes.size());
         for (auto p : left.nodes) mesh.nodes.push_back({p[0] + 2.0, p[1]});
         for (auto e : left.elements) mesh.elements.push_back({e[0] + offset, e[1] + offset, e[2] + offset});
         for (auto p : left.outline) mesh.outline.push_back({p[0] + 2.0, p[1]});
         auto heat = HeatModel(mesh);
         GiveConductivity(*heat, 1.0);
         TemperatureOn(*heat, 10.0, [](double x, double) { return x == 0.0; });
         FluxOn(*heat, 1.0, [](double x, double) { return x == 3.0; });
         return heat;
       },
       // The right square, named by its first element before anything is solved.
       msg::kFloatingPart, 8},
  };
  for (SolverKind kind : {SolverKind::Sparse, SolverKind::Dense}) {
    CSolverScope solver(kind);
    for (const Case& c : cases) {
      auto heat = c.build();
      heat->m_calculated = 1;  // results of an earlier model
      for (int i = 0; i < heat->NodeCount(); ++i) heat->Node(i).m_values = CMatrix::Point(-7, 0);
      CScriptedInterface ui;
      heat->Calculate();
      const std::string expected =
          c.floatingElement < 0
              ? std::string(c.message)
              : Format(c.message, heat->Element(c.floatingElement).m_id, 8, msg::kHeatPartNeedsTemperature);
      EXPECT_EQ(ui.messages, std::vector<std::string>{expected}) << c.name;
      EXPECT_EQ(heat->m_calculated, 0) << c.name;
      for (int i = 0; i < heat->NodeCount(); ++i) ASSERT_EQ(heat->Node(i).m_values.At(0), -7.0) << c.name;
    }
  }
}

TEST(HeatCalculation, AnIncompleteModelIsRefusedAndKeepsItsResults) {
  auto heat = HeatModel(RectangleMesh(2, 2, 1.0, 1.0));
  heat->CreateOutline({});
  heat->m_calculated = 1;
  heat->Node(0).m_values.At(0) = 42.0;
  CScriptedInterface ui;
  heat->Calculate();
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kCannotCalculate});
  EXPECT_EQ(heat->m_calculated, 1);
  EXPECT_EQ(heat->Node(0).m_values.At(0), 42.0);
}

// ---- Sparse and dense ----

TEST(HeatCalculation, SparseAndDensePathsAssembleAlikeAndAgreeOnEveryTestModel) {
  for (const CHeatTestModel& model : HeatTestModels()) {
    std::vector<double> results[2];
    for (SolverKind kind : {SolverKind::Sparse, SolverKind::Dense}) {
      CSolverScope solver(kind);
      auto heat = model.build();
      results[kind == SolverKind::Dense] = Solve(*heat);
    }
    double scale = 0.0;
    for (double t : results[0]) scale = std::max(scale, std::abs(t));
    for (size_t i = 0; i < results[0].size(); ++i)
      ASSERT_NEAR(results[0][i], results[1][i], 1e-10 * scale) << model.name << " node " << i;
  }
  // The assembled systems hold the same values bit for bit. (One model at a
  // time: elements find their materials through the current object.)
  std::unique_ptr<CSystemMatrix> K[2];
  for (int d = 0; d < 2; ++d) {
    CSolverScope solver(d ? SolverKind::Dense : SolverKind::Sparse);
    auto heat = HeatTestModels().at(3).build();
    CEdgeIndexScope scope(*heat);
    K[d] = heat->BuildConductionMatrix();
    K[d]->Accumulate(*heat->BuildConvectionMatrix(*K[d]), +1.0);
  }
  for (int r = 0; r < K[0]->Size(); ++r)
    for (int c = 0; c < K[0]->Size(); ++c) ASSERT_EQ(K[0]->At(r, c), K[1]->At(r, c)) << r << "," << c;
}
