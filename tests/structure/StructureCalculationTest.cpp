#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ExampleModels.h"
#include "Format.h"
#include "MeshGenerator.h"
#include "Messages.h"
#include "ScriptedInterface.h"
#include "StructureMessages.h"
#include "StructureModels.h"

namespace {

double Ux(const CAnalysis& m, int i) { return m.Node(i).m_values.At(0); }
double Uy(const CAnalysis& m, int i) { return m.Node(i).m_values.At(1); }

// The single triangle of the worked case: E = 1, nu = 0, t = 1; node I held
// in x and y, node J in y, the force (1, 0) on node K.
std::unique_ptr<CAnalysisStructure> WorkedTriangle() {
  auto m = StructureModel(UnitTriangle());
  AssignProperties(*m, 1.0, 0.0, 1.0);
  m->Node(0).m_bcId = m->AddConstraintBC(1, 1, 0, CMatrix::Point(0, 0));
  m->Node(1).m_bcId = m->AddConstraintBC(0, 1, 0, CMatrix::Point(0, 0));
  m->Node(2).m_bcId = m->AddLoadBC(CMatrix::Point(1, 0), "");
  return m;
}

// A cantilever 3 x 1 held on its left side; a force on each line of the
// right side and one on the upper right corner node.
std::unique_ptr<CAnalysisStructure> Cantilever() {
  auto m = StructureModel(RectangleMesh(6, 3, 3.0, 1.0));
  AssignProperties(*m, 1000.0, 0.3, 0.1);
  AttachToLines(*m, m->AddConstraintBC(1, 1, 0, CMatrix::Point(0, 0)), [](double x, double) { return x == 0; });
  AttachToLines(*m, m->AddLoadBC(CMatrix::Point(0, -1), "tip"), [](double x, double) { return x == 3; });
  m->Node(m->NodeCount() - 1).m_bcId = m->AddLoadBC(CMatrix::Point(0.5, 0), "corner");
  return m;
}

// The plate pulled on its right side by a forced displacement, held in x on
// its left side and in y at the lower left corner.
std::unique_ptr<CAnalysisStructure> ForcedPlate() {
  auto m = StructureModel(RectangleMesh(4, 4, 2.0, 2.0));
  AssignProperties(*m, 200.0, 0.25, 1.0);
  AttachToLines(*m, m->AddConstraintBC(1, 0, 0, CMatrix::Point(0, 0)), [](double x, double) { return x == 0; });
  AttachToLines(*m, m->AddConstraintBC(1, 1, 0, CMatrix::Point(0.01, -0.002)), [](double x, double) { return x == 2; });
  m->Node(0).m_bcId = m->AddConstraintBC(0, 1, 0, CMatrix::Point(0, 0));
  return m;
}

bool OnCylinder(double x, double y) { return std::fabs(x * x + y * y - 0.25) < 1e-9; }

// The flow example's channel as a plate with a hole: every kind of
// condition on lines with slanted edges and shared corners, and on nodes.
std::unique_ptr<CAnalysisStructure> ChannelPlate() {
  auto m = StructureModel(ChannelExampleMesh());
  AssignProperties(*m, 50.0, 0.2, 0.5);
  AttachToLines(*m, m->AddConstraintBC(1, 1, 0, CMatrix::Point(0, 0)), [](double x, double) { return x == -4; });
  AttachToLines(*m, m->AddConstraintBC(0, 1, 0, CMatrix::Point(0, 0)), [](double, double y) { return y == 1; });
  AttachToLines(*m, m->AddConstraintBC(1, 1, 0, CMatrix::Point(0.02, 0.01)), [](double x, double) { return x == 4; });
  AttachToLines(*m, m->AddLoadBC(CMatrix::Point(0.3, -0.7), "hole"), OnCylinder);
  AttachToLines(*m, m->AddLoadBC(CMatrix::Point(1, 0), "bottom"), [](double, double y) { return y == -1; });
  // Node conditions, one of them on a node of a constrained line, and a
  // line whose id names no condition.
  const int nodeSupport = m->AddConstraintBC(1, 1, 0, CMatrix::Point(0.005, 0.005));
  const int nodeLoad = m->AddLoadBC(CMatrix::Point(-2, 3), "node");
  for (int i = 0; i < m->NodeCount(); ++i) {
    const double x = m->Node(i).X(), y = m->Node(i).Y();
    if (x == 4 && y == 0) m->Node(i).m_bcId = nodeSupport;
    if (OnCylinder(x, y) && y > 0.49) m->Node(i).m_bcId = nodeLoad;
  }
  for (int l = 0; l < m->LineCount(); ++l)
    if (m->Line(l).m_bcId == 0 && m->Line(l).m_visible) {
      m->Line(l).m_bcId = 9999;
      break;
    }
  return m;
}

using ModelMaker = std::function<std::unique_ptr<CAnalysisStructure>()>;

struct NamedModel {
  const char* name;
  ModelMaker make;
};

const NamedModel kModels[] = {
    {"worked triangle", WorkedTriangle},
    {"cantilever", Cantilever},
    {"forced plate", ForcedPlate},
    {"channel plate", ChannelPlate},
};

// The prescribed values and the load vector as the literal scans give them:
// every element tested against every line with a condition.
struct CScanResult {
  CMatrix u, F;
  std::vector<int> flags;
};

CScanResult ScanEveryElement(CAnalysisStructure& m) {
  const int n = m.NodeCount();
  CScanResult r{CMatrix(2 * n), CMatrix(2 * n), std::vector<int>(2 * n, 0)};
  for (int l = 0; l < m.LineCount(); ++l) {
    const COutlineLine& line = m.Line(l);
    const CBoundaryCondition* bc = line.m_bcId ? m.FindBC(line.m_bcId) : nullptr;
    if (!bc || (bc->m_kind != 0 && bc->m_kind != 1)) continue;
    for (int i = 0; i < m.ElementCount(); ++i) {
      const CElement& e = m.Element(i);
      bool on[3];
      int count = 0;
      for (int c = 0; c < 3; ++c) count += on[c] = line.ContainsPoint(e.Node(c)->m_coordinates);
      if (count != 2) continue;
      const int a = on[0] ? 0 : 1, b = on[2] ? 2 : 1;
      const double length = a == 0 && b == 1 ? e.EdgeLengthIJ() : a == 1 ? e.EdgeLengthJK() : e.EdgeLengthKI();
      for (int c : {a, b}) {
        const int node = e.m_nodeNumbers[c] - 1;
        if (bc->m_kind == 0) {
          r.u.At(2 * node) = bc->m_values.At(0);
          r.u.At(2 * node + 1) = bc->m_values.At(1);
          r.flags[2 * node] = bc->m_flag1;
          r.flags[2 * node + 1] = bc->m_flag2;
        } else {
          const double f = (length / line.Length()) * 0.5;
          r.F.At(2 * node) += f * bc->m_values.At(0);
          r.F.At(2 * node + 1) += f * bc->m_values.At(1);
        }
      }
    }
  }
  for (int i = 0; i < n; ++i) {
    for (const CBCConstraint& bc : m.m_constraints)
      if (bc.m_id == m.Node(i).m_bcId) {
        r.u.At(2 * i) += bc.m_values.At(0);
        r.u.At(2 * i + 1) += bc.m_values.At(1);
        r.flags[2 * i] += bc.m_flag1;
        r.flags[2 * i + 1] += bc.m_flag2;
      }
    for (const CBCLoad& bc : m.m_loads)
      if (bc.m_id == m.Node(i).m_bcId) {
        r.F.At(2 * i) += bc.m_values.At(0);
        r.F.At(2 * i + 1) += bc.m_values.At(1);
      }
  }
  return r;
}

}  // namespace

TEST(StructureCalculation, WorkedTriangleOnBothSolvers) {
  for (SolverKind kind : kBothSolvers) {
    CSolverScope solver(kind);
    CScriptedInterface ui;
    auto m = WorkedTriangle();
    m->Calculate();
    ASSERT_EQ(m->m_calculated, 1) << SolverName(kind);
    const double expected[6] = {0, 0, 0, 0, 4, 0};
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(Ux(*m, i), expected[2 * i], 1e-12) << SolverName(kind) << " node " << i;
      EXPECT_NEAR(Uy(*m, i), expected[2 * i + 1], 1e-12) << SolverName(kind) << " node " << i;
      EXPECT_EQ(m->Node(i).m_values.At(2), 0.0);
    }
    EXPECT_TRUE(IsQuickFinishMessage(ui.messages)) << ui.messages.size();
    EXPECT_EQ(m->m_vectorScale, 0.025) << "the largest displacement, 4, drawn at a tenth of the size 1";
  }
}

TEST(StructureCalculation, LineLoadIsSharedByEdgeLength) {
  // The line (0, 0)-(4, 0) is covered by the edges of lengths 1 and 3.
  CImportedMesh mesh;
  mesh.nodes = {{0, 0}, {1, 0}, {4, 0}, {0, 1}};
  mesh.elements = {{1, 2, 4}, {2, 3, 4}};
  mesh.outline = {{0, 0}, {4, 0}, {0, 1}, {0, 0}};
  auto m = StructureModel(mesh);
  m->Line(0).m_bcId = m->AddLoadBC(CMatrix::Point(0, -10), "");
  const CMatrix F = m->BuildLoadVector();
  ASSERT_EQ(F.Count(), 8);
  EXPECT_DOUBLE_EQ(F.At(1), -1.25);
  EXPECT_DOUBLE_EQ(F.At(3), -5.0);
  EXPECT_DOUBLE_EQ(F.At(5), -3.75);
  EXPECT_EQ(F.At(7), 0.0);
  for (int i : {0, 2, 4, 6}) EXPECT_EQ(F.At(i), 0.0);
}

TEST(StructureCalculation, LineInsideTheMeshCountsOncePerElement) {
  // The middle edge x = 0.5 belongs to two elements, so its two nodes get
  // twice the line's force.
  auto m = StructureModel(WithOutline(RectangleMesh(2, 1, 1.0, 1.0), {{0.5, 0}, {0.5, 1}}));
  m->Line(0).m_bcId = m->AddLoadBC(CMatrix::Point(2, -6), "");
  const CMatrix F = m->BuildLoadVector();
  double fx = 0, fy = 0;
  for (int i = 0; i < m->NodeCount(); ++i) {
    fx += F.At(2 * i);
    fy += F.At(2 * i + 1);
  }
  EXPECT_DOUBLE_EQ(fx, 4.0);
  EXPECT_DOUBLE_EQ(fy, -12.0);
}

TEST(StructureCalculation, PrescribedValuesOfLinesAndNodes) {
  // Square 2 x 2 in four cells; outline lines bottom 0, 1, right 2, 3, top
  // 4, 5, left 6, 7. Node 3 is the lower right corner (2, 0).
  auto m = StructureModel(RectangleMesh(2, 2, 2.0, 2.0));
  const int bottom = m->AddConstraintBC(0, 1, 0, CMatrix::Point(0, 0));
  const int right = m->AddConstraintBC(1, 1, 0, CMatrix::Point(1, 1));
  m->Line(1).m_bcId = bottom;
  m->Line(2).m_bcId = right;
  m->Node(5).m_bcId = m->Line(2).m_bcId;  // (2, 1): on the right line and carrying its forced displacement
  std::vector<int> flags;
  const CMatrix u = m->BuildPrescribed(flags);
  ASSERT_EQ(flags.size(), 18u);
  // The corner takes the line processed last.
  EXPECT_EQ(u.At(2 * 2), 1.0);
  EXPECT_EQ(u.At(2 * 2 + 1), 1.0);
  EXPECT_EQ(flags[2 * 2], 1);
  EXPECT_EQ(flags[2 * 2 + 1], 1);
  // The node pass adds to the lines pass.
  EXPECT_EQ(u.At(2 * 5), 2.0);
  EXPECT_EQ(u.At(2 * 5 + 1), 2.0);
  EXPECT_EQ(flags[2 * 5], 2);
  // A node on the bottom line only.
  EXPECT_EQ(flags[2 * 1], 0);
  EXPECT_EQ(flags[2 * 1 + 1], 1);
  EXPECT_EQ(flags[2 * 0 + 1], 0) << "(0, 0) is not on line 1";
}

TEST(StructureCalculation, EdgeIndexGivesTheResultsOfTheFullScans) {
  for (const NamedModel& model : kModels) {
    auto m = model.make();
    const CScanResult expected = ScanEveryElement(*m);
    std::vector<int> flags;
    CMatrix u, F;
    {
      CEdgeIndexScope scope(*m);
      u = m->BuildPrescribed(flags);
      F = m->BuildLoadVector();
    }
    ASSERT_EQ(u.Count(), expected.u.Count()) << model.name;
    for (int i = 0; i < u.Count(); ++i) {
      ASSERT_EQ(u.At(i), expected.u.At(i)) << model.name << " unknown " << i;
      ASSERT_EQ(flags[i], expected.flags[i]) << model.name << " unknown " << i;
      ASSERT_EQ(F.At(i), expected.F.At(i)) << model.name << " unknown " << i;
    }
  }
}

TEST(StructureCalculation, SparseAndDenseAgreeOnEveryModel) {
  for (const NamedModel& model : kModels) {
    // Displacements and von Mises stresses of each solver, one model alive
    // at a time (elements find their sets through the current analysis).
    std::vector<double> u[2], vonMises[2];
    for (int s = 0; s < 2; ++s) {
      CSolverScope solver(kBothSolvers[s]);
      CScriptedInterface ui;
      auto m = model.make();
      m->Calculate();
      ASSERT_EQ(m->m_calculated, 1) << model.name << " " << SolverName(kBothSolvers[s]);
      EXPECT_EQ(m->m_timings.method, s == 0 ? "CHOLMOD" : "dense LU");
      for (int i = 0; i < m->NodeCount(); ++i) {
        u[s].push_back(Ux(*m, i));
        u[s].push_back(Uy(*m, i));
      }
      for (int i = 0; i < m->ElementCount(); ++i) vonMises[s].push_back(m->StructuralElement(i).StressComponent(5));
    }
    double largest = 0;
    for (double v : u[1]) largest = std::max(largest, std::fabs(v));
    ASSERT_GT(largest, 0) << model.name;
    for (size_t i = 0; i < u[1].size(); ++i) EXPECT_NEAR(u[0][i], u[1][i], 1e-9 * largest) << model.name << " " << i;
    for (size_t i = 0; i < vonMises[1].size(); ++i)
      EXPECT_NEAR(vonMises[0][i], vonMises[1][i], 1e-8 * (1 + vonMises[1][i])) << model.name << " " << i;
  }
}

TEST(StructureCalculation, UniformTensionGivesTheExactPlaneStrainField) {
  // A plate w x h pulled by a total force P on its right side, held in x on
  // its left side and in y at the origin: sigma x = P / (h t) everywhere,
  // ux = sigma (1 - nu^2) / E x and uy = -sigma nu (1 + nu) / E y.
  const double w = 3, h = 2, t = 0.5, E = 1000, nu = 0.3, P = 12;
  const int rows = 4;
  for (SolverKind kind : kBothSolvers) {
    CSolverScope solver(kind);
    CScriptedInterface ui;
    auto m = StructureModel(RectangleMesh(5, rows, w, h));
    AssignProperties(*m, E, nu, t);
    AttachToLines(*m, m->AddConstraintBC(1, 0, 0, CMatrix::Point(0, 0)), [](double x, double) { return x == 0; });
    m->Node(0).m_bcId = m->AddConstraintBC(0, 1, 0, CMatrix::Point(0, 0));
    // Each of the right side's lines carries its share of P in total.
    AttachToLines(*m, m->AddLoadBC(CMatrix::Point(P / rows, 0), ""), [w](double x, double) { return x == w; });
    m->Calculate();
    ASSERT_EQ(m->m_calculated, 1) << SolverName(kind);
    const double sigma = P / (h * t);
    for (int i = 0; i < m->NodeCount(); ++i) {
      EXPECT_NEAR(Ux(*m, i), sigma * (1 - nu * nu) / E * m->Node(i).X(), 1e-12) << SolverName(kind);
      EXPECT_NEAR(Uy(*m, i), -sigma * nu * (1 + nu) / E * m->Node(i).Y(), 1e-12) << SolverName(kind);
    }
    for (int i = 0; i < m->ElementCount(); ++i) {
      CElementStructure& e = m->StructuralElement(i);
      EXPECT_NEAR(e.StressComponent(0), sigma, 1e-9);
      EXPECT_NEAR(e.StressComponent(1), 0.0, 1e-9);
      EXPECT_NEAR(e.StressComponent(2), 0.0, 1e-9);
      // Plane strain: sigma_z = nu sigma, and von Mises of (sigma, 0, nu sigma).
      EXPECT_NEAR(e.StressComponent(6), nu * sigma, 1e-9);
      EXPECT_NEAR(e.StressComponent(5), sigma * std::sqrt(1 - nu + nu * nu), 1e-9);
    }
  }
}

TEST(StructureCalculation, UnusableElementPropertiesAreRefused) {
  // Element 3 of the cantilever loses a set, or gets sets of its own that
  // each case spoils; the message names the element or the set.
  using Spoil = std::function<std::string(CAnalysisStructure&, CElement&)>;
  auto own = [](double E, double nu, double t) -> Spoil {
    return [=](CAnalysisStructure& m, CElement& e) {
      e.m_materialId = m.AddMaterial("spoilt", E, nu, 1.0, 0, "");
      e.m_thicknessId = m.AddThickness("thin", t);
      return E > 0 && nu > -1 && nu < 0.5 ? Format(msg::kInvalidThickness, "thin", e.m_thicknessId)
                                          : Format(msg::kInvalidMaterial, "spoilt", e.m_materialId);
    };
  };
  struct Case {
    const char* what;
    Spoil spoil;
  };
  const Case cases[] = {
      {"no material",
       [](CAnalysisStructure&, CElement& e) {
         e.m_materialId = 0;
         return Format(msg::kElementWithoutMaterial, e.m_id);
       }},
      {"a material id naming nothing",
       [](CAnalysisStructure&, CElement& e) {
         e.m_materialId = 9999;
         return Format(msg::kElementWithoutMaterial, e.m_id);
       }},
      {"no thickness",
       [](CAnalysisStructure&, CElement& e) {
         e.m_thicknessId = 0;
         return Format(msg::kElementWithoutThickness, e.m_id);
       }},
      {"nu = 0.5", own(1000, 0.5, 1)},  {"nu = 0.7", own(1000, 0.7, 1)}, {"nu = -1", own(1000, -1, 1)},
      {"E = 0", own(0, 0.3, 1)},        {"E < 0", own(-5, 0.3, 1)},      {"E not a number", own(NAN, 0.3, 1)},
      {"t = 0", own(1000, 0.3, 0)},     {"t < 0", own(1000, 0.3, -0.1)},
      {"zero area",
       [](CAnalysisStructure& m, CElement& e) {
         // Its third corner moved onto the line through the other two.
         CNode& k = *e.Node(2);
         k.m_coordinates.At(0) = 2 * e.Node(1)->X() - e.Node(0)->X();
         k.m_coordinates.At(1) = 2 * e.Node(1)->Y() - e.Node(0)->Y();
         return Format(msg::kDegenerateElement, e.m_id);
       }},
  };
  for (const Case& c : cases) {
    CScriptedInterface ui;
    auto m = Cantilever();
    m->Calculate();
    ASSERT_EQ(m->m_calculated, 1);
    ui.messages.clear();
    ui.createdBars.clear();
    const std::string expected = c.spoil(*m, m->Element(3));
    std::vector<double> before;
    for (int i = 0; i < m->NodeCount(); ++i) before.push_back(Ux(*m, i));
    const double stress = m->StructuralElement(5).StressComponent(0);
    m->Calculate();
    ASSERT_EQ(ui.messages.size(), 1u) << c.what;
    EXPECT_EQ(ui.messages[0], expected) << c.what;
    EXPECT_EQ(m->m_calculated, 1) << c.what << ": the flag stays as it was";
    EXPECT_TRUE(ui.createdBars.empty()) << c.what << ": nothing was solved";
    for (int i = 0; i < m->NodeCount(); ++i) ASSERT_EQ(Ux(*m, i), before[i]) << c.what;
    EXPECT_EQ(m->StructuralElement(5).StressComponent(0), stress) << c.what << ": the stresses stay";
  }
}

TEST(StructureCalculation, BodiesThatAreNotHeldAreRefused) {
  struct Case {
    const char* what;
    std::function<void(CAnalysisStructure&)> hold;
    bool floating;  // held somewhere, but not enough: the part is named
  };
  const Case cases[] = {
      {"no support", [](CAnalysisStructure&) {}, false},
      {"held in x only", [](CAnalysisStructure& m) {
         AttachToLines(m, m.AddConstraintBC(1, 0, 0, CMatrix::Point(0, 0)), [](double x, double) { return x == 0; });
       }, true},
      {"held at one node", [](CAnalysisStructure& m) {
         m.Node(0).m_bcId = m.AddConstraintBC(1, 1, 0, CMatrix::Point(0, 0));
       }, true},
  };
  for (SolverKind kind : kBothSolvers)
    for (const Case& c : cases) {
      CSolverScope solver(kind);
      CScriptedInterface ui;
      auto m = StructureModel(RectangleMesh(4, 2, 2.0, 1.0));
      AssignProperties(*m, 1000, 0.3, 1);
      AttachToLines(*m, m->AddLoadBC(CMatrix::Point(0, -1), ""), [](double x, double) { return x == 2; });
      c.hold(*m);
      m->m_calculated = 1;
      m->Node(3).m_values.At(0) = 0.125;
      m->Calculate();
      ASSERT_EQ(ui.messages.size(), 1u) << c.what << " " << SolverName(kind);
      const std::string expected =
          c.floating ? Format(msg::kFloatingPart, m->Element(0).m_id, 16, msg::kStructurePartNeedsSupport)
                     : std::string(msg::kSingularSystem);
      EXPECT_EQ(ui.messages[0], expected) << c.what << " " << SolverName(kind);
      EXPECT_EQ(m->m_calculated, 0) << c.what;
      EXPECT_EQ(m->Node(3).m_values.At(0), 0.125) << c.what << ": nothing stored";
    }
}

TEST(StructureCalculation, IncompleteModelIsRefused) {
  CScriptedInterface ui;
  auto m = StructureModel(WithOutline(UnitTriangle(), {}));
  AssignProperties(*m, 1, 0, 1);
  m->Calculate();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], msg::kCannotCalculate);
  EXPECT_EQ(m->m_calculated, 0);
}
