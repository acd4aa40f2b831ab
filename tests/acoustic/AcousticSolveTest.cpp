// The Helmholtz solve at one frequency: against the closed-form fields of a
// duct, against the literal boundary scans, and dense against sparse.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "AcousticFixtures.h"
#include "AcousticMessages.h"
#include "DenseSystem.h"
#include "Format.h"
#include "LineEdgeIndex.h"
#include "Messages.h"
#include "MeshGenerator.h"
#include "ScriptedInterface.h"

namespace {

// Slightly less than 2 pi. The exact comparisons further down hold only while this is the same
// value that the solver uses, so a more precise constant here would break them.
constexpr double kTwoPi = 6.283184;
constexpr double kLength = 1000.0, kHeight = 100.0, kRho = 1.2e-9, kC = 343000.0, kF = 200.0;
// About 0.00366, so k L is about 3.66 and cos(k L) about -0.87. The closed forms that divide by
// the cosine therefore stay well away from a resonance.
const double kWave = kF * kTwoPi / kC;

// Largest deviation of the node pressures from the closed form, relative to
// the largest closed-form magnitude.
double RelativeError(const CAnalysisAcoustic& model, const std::function<double(double)>& exact) {
  // The deviation is divided by the largest exact value and not node by node, because the exact
  // fields pass through zero inside the duct, where a ratio per node would blow up.
  double worst = 0, scale = 0;
  for (int i = 0; i < model.NodeCount(); ++i) {
    const double e = exact(model.Node(i).X());
    worst = std::fmax(worst, std::fabs(model.Node(i).m_values.At(0) - e));
    scale = std::fmax(scale, std::fabs(e));
  }
  return worst / scale;
}

struct DuctCase {
  const char* name;
  std::function<void(CAnalysisAcoustic&)> conditions;
  std::function<double(double)> exact;
};

}  // namespace

TEST(AcousticSolve, DuctFieldsFollowTheClosedForms) {
  // An open end without flange acts as if the duct were longer by 0.61 times its radius: 0.61 x
  // 100 x 0.5 = 30.5. The pressure of that case is therefore zero at x = 1030.5, not at 1000.
  const double U = 0.01, d = kHeight, delta = 0.61 * d * 0.5;
  const double omega = kF * kTwoPi;
  const DuctCase cases[] = {
      {"pressure 1 at one end, rigid other end",
       [](CAnalysisAcoustic& m) { AttachAtX(m, m.AddPressureBC(1, 0, 0, CMatrix::Point(1, 0)), 0.0); },
       [](double x) { return std::cos(kWave * (kLength - x)) / std::cos(kWave * kLength); }},
      {"vibrating end, pressure 0 at the other",
       [U](CAnalysisAcoustic& m) {
         AttachAtX(m, m.AddParticleDisplacementBC(CMatrix::Point(U, 0)), 0.0);
         AttachAtX(m, m.AddPressureBC(1, 0, 0, CMatrix::Point(0, 0)), kLength);
       },
       [=](double x) {
         // The factor follows from the slope at the vibrating end: differentiating gives p'(0) =
         // -rho omega^2 U, and the sine makes the pressure zero at x = L.
         return kRho * omega * omega * U / (kWave * std::cos(kWave * kLength)) * std::sin(kWave * (kLength - x));
       }},
      {"pressure 1 at one end, open pipe end without flange at the other",
       [d](CAnalysisAcoustic& m) {
         AttachAtX(m, m.AddPressureBC(1, 0, 0, CMatrix::Point(1, 0)), 0.0);
         // The last argument 1 selects the pipe end, whose admittance comes from diameter, flange
         // and sound speed; with 0, as in the next case, the given value 0.4 is used directly.
         AttachAtX(m, m.AddAdmittanceBC(CMatrix::Point(0, 0), d, 0.0, kC, 1), kLength);
       },
       [=](double x) { return std::sin(kWave * (kLength + delta - x)) / std::sin(kWave * (kLength + delta)); }},
      {"pressure 1 at one end, admittance y = 0.4 at the other",
       [](CAnalysisAcoustic& m) {
         AttachAtX(m, m.AddPressureBC(1, 0, 0, CMatrix::Point(1, 0)), 0.0);
         AttachAtX(m, m.AddAdmittanceBC(CMatrix::Point(0.4, 0), 0, 0, 0, 0), kLength);
       },
       [](double x) {
         const double y = 0.4, kl = kWave * kLength;
         // From p(0) = 1 and the end condition p'(L) = k y p(L). With y = 0.4 and k L = 3.66, b is
         // about 1.267; the opposite sign of y would give a clearly different field.
         const double b = (y * std::cos(kl) + std::sin(kl)) / (std::cos(kl) - y * std::sin(kl));
         return std::cos(kWave * x) + b * std::sin(kWave * x);
       }},
  };
  for (const DuctCase& c : cases) {
    for (SolverKind solver : {SolverKind::Sparse, SolverKind::Dense}) {
      SCOPED_TRACE(std::string(c.name) + (solver == SolverKind::Dense ? " (dense)" : " (sparse)"));
      CSolverScope scope(solver);
      CScriptedInterface ui;
      // 100 cells along the duct are about 170 per wavelength (343000 / 200 = 1715), which keeps
      // the mesh error below the tolerance of 2e-3.
      auto model = DuctModel(100, 2, kLength, kHeight, kRho, kC);
      c.conditions(*model);
      model->m_frequency = kF;
      model->Calculate();
      ASSERT_EQ(model->m_calculated, 1);
      EXPECT_LT(RelativeError(*model, c.exact), 2e-3);
      // A run at one frequency fills the nodes and leaves the sweep table empty.
      EXPECT_EQ(model->m_freqResults.Rows(), 0);
    }
  }
}

TEST(AcousticSolve, AtZeroFrequencyPressureOnEveryLineFillsTheModel) {
  for (SolverKind solver : {SolverKind::Sparse, SolverKind::Dense}) {
    CSolverScope scope(solver);
    CScriptedInterface ui;
    auto model = AcousticModel(ChannelMesh(8.0, 2.0, 0.5, 6, 3));
    const int p = model->AddPressureBC(1, 0, 0, CMatrix::Point(3.5, 0));
    const int u = model->AddParticleDisplacementBC(CMatrix::Point(7, 0));
    // With the same pressure on the whole boundary, the 0 Hz equation (Laplace) has the constant
    // 3.5 as its solution, so each inner node must show it too.
    for (int l = 0; l < model->LineCount(); ++l) model->Line(l).m_bcId = p;
    // The load has one entry per node even while no line vibrates, so callers can index it without
    // checking.
    EXPECT_EQ(model->BuildDisplacementLoad(0.0).Count(), model->NodeCount());
    model->Calculate();
    ASSERT_EQ(model->m_calculated, 1);
    for (int i = 0; i < model->NodeCount(); ++i) EXPECT_NEAR(model->Node(i).m_values.At(0), 3.5, 1e-9) << i;

    // A vibrating line loads nothing at 0 Hz.
    AttachAtX(*model, u, -4.0);
    // The load carries the factor omega squared, which is exactly 0 here, hence the comparison
    // without tolerance. At 10 Hz the same lines must give a positive sum, which shows that the
    // zeros come from the frequency and not from a missing attachment.
    CMatrix F = model->BuildDisplacementLoad(0.0);
    for (int i = 0; i < F.Count(); ++i) EXPECT_EQ(F.At(i), 0.0);
    CMatrix G = model->BuildDisplacementLoad(10.0);
    double total = 0;
    for (int i = 0; i < G.Count(); ++i) total += G.At(i);
    EXPECT_GT(total, 0.0);
  }
}

TEST(AcousticSolve, SparseAndDenseAgreeAwayFromResonance) {
  CScriptedInterface ui;
  auto model = ThreeConditionDuct();
  // Near a resonance the matrix is almost singular and rounding differences between the two
  // solvers would grow beyond 1e-9, so the frequencies must keep clear of the duct's resonances.
  for (double f : {50.0, 180.0, 333.0, 712.5}) {
    model->m_frequency = f;
    std::vector<double> dense;
    {
      CSolverScope scope(SolverKind::Dense);
      ASSERT_TRUE(model->SolveAtFrequency(f));
      // Copied out, because the sparse solve below writes its pressures into the same nodes. The
      // braces end the dense setting before the next one begins.
      dense = Field(*model);
    }
    CSolverScope scope(SolverKind::Sparse);
    ASSERT_TRUE(model->SolveAtFrequency(f));
    double scale = 0;
    for (double v : dense) scale = std::fmax(scale, std::fabs(v));
    for (int i = 0; i < model->NodeCount(); ++i)
      EXPECT_NEAR(model->Node(i).m_values.At(0), dense[i], 1e-9 * scale) << "f " << f << " node " << i;
  }
}

TEST(AcousticSolve, DenseAndSparseAssembleTheSameSystem) {
  CScriptedInterface ui;
  auto model = ThreeConditionDuct();
  std::unique_ptr<CSystemMatrix> dense, sparse;
  {
    CSolverScope scope(SolverKind::Dense);
    dense = model->BuildSystemMatrix(271.0);
  }
  sparse = model->BuildSystemMatrix(271.0);
  ASSERT_TRUE(dense && sparse);
  // Equality without tolerance demands that both storages receive the same contributions in the
  // same order, since a different order of summation can change the last bits.
  for (int r = 0; r < dense->Size(); ++r)
    for (int c = 0; c < dense->Size(); ++c) ASSERT_EQ(dense->At(r, c), sparse->At(r, c)) << r << "," << c;
}

namespace {

// The boundary loops exactly as written: every line in order, every element
// tested against it, no index.
struct CFullScan {
  CAnalysisAcoustic& model;

  // Hands the visitor each found edge with its element and the length of the side it lies on. The
  // order of lines and edges matters: sums are compared bit for bit, and for pressures the last
  // visit decides.
  template <class Visit>
  void Edges(int line, Visit visit) {
    std::vector<CLineEdge> edges;
    CLineEdgeIndex::EdgesOnLineByFullScan(model, line, edges);
    for (const CLineEdge& edge : edges) {
      const CElementAcoustic& e = model.AcousticElement(edge.element);
      const double L = edge.side == CLineEdge::IJ   ? e.EdgeLengthIJ()
                       : edge.side == CLineEdge::JK ? e.EdgeLengthJK()
                                                    : e.EdgeLengthKI();
      visit(e, edge, L);
    }
  }

  CMatrix Admittance(double f) {
    const int n = model.NodeCount();
    CMatrix B(n, n);
    const double omega = f * kTwoPi;
    for (int l = 0; l < model.LineCount(); ++l) {
      auto* bc = dynamic_cast<CBCAdmittance*>(model.FindBC(model.Line(l).m_bcId));
      // Of the admittance conditions, just a given value (2) and a pipe end (3) add a boundary
      // term.
      if (!bc || (bc->m_kind != 2 && bc->m_kind != 3)) continue;
      const double y = bc->AdmittanceAt(f);
      Edges(l, [&](const CElementAcoustic& e, const CLineEdge& edge, double L) {
        CMatrix E(3, 3);
        // The edge matrix L y / 6 x [2 1; 1 2] in the rows of the two corners on the line; the
        // third corner stays 0. An edge of length 100 with y = 1 gives 33.3 on the diagonal and
        // 16.7 beside it.
        E.At(edge.first(), edge.first()) = E.At(edge.second(), edge.second()) = 2;
        E.At(edge.first(), edge.second()) = E.At(edge.second(), edge.first()) = 1;
        E = E * (L * y * 0.16666666666666666);
        // The sound speed is the element's own, so edges of one line can be scaled differently
        // where the media alternate. Merging the two multiplications would change the rounding and
        // break the exact comparison.
        E = E * (omega / e.SoundSpeed());
        // All nine entries are added, the zero ones too: times an infinite admittance they become
        // NaN, and these must reach the matrix as well.
        for (int a = 0; a < 3; ++a)
          for (int b = 0; b < 3; ++b) B.At(e.m_nodeNumbers[a] - 1, e.m_nodeNumbers[b] - 1) += E.At(a, b);
      });
    }
    return B;
  }

  CMatrix Load(double f) {
    CMatrix F(model.NodeCount());
    for (int l = 0; l < model.LineCount(); ++l) {
      auto* bc = dynamic_cast<CBCParticleDisplacement*>(model.FindBC(model.Line(l).m_bcId));
      if (!bc) continue;
      const double U = bc->m_values.At(0);
      Edges(l, [&](const CElementAcoustic& e, const CLineEdge& edge, double L) {
        // Each end of the edge takes half of L U rho. A node between two edges collects a half
        // from both.
        F.At(e.m_nodeNumbers[edge.first()] - 1) += (L * U) * e.Density() * 0.5;
        F.At(e.m_nodeNumbers[edge.second()] - 1) += (L * U) * e.Density() * 0.5;
      });
    }
    const double w = f * kTwoPi;
    // The frequency factor is applied once to the finished sum. Multiplying inside the loop would
    // be equal on paper but not to the last bit.
    return F * (w * w);
  }

  CMatrix Prescribed(std::vector<int>& flags) {
    CMatrix P(model.NodeCount());
    for (int l = 0; l < model.LineCount(); ++l) {
      auto* bc = dynamic_cast<CBCSoundPressure*>(model.FindBC(model.Line(l).m_bcId));
      if (!bc) continue;
      Edges(l, [&](const CElementAcoustic& e, const CLineEdge& edge, double) {
        for (int corner : {edge.first(), edge.second()}) {
          // Line values are assigned, not added, so at a node shared by two lines the later one
          // replaces value and flag.
          P.At(e.m_nodeNumbers[corner] - 1) = bc->m_values.At(0);
          flags[e.m_nodeNumbers[corner] - 1] = bc->m_flag1;
        }
      });
    }
    // This must run after the lines: a node's own condition is added to what they left there,
    // whereas in the other order the line value would overwrite it.
    for (int i = 0; i < model.NodeCount(); ++i)
      for (const auto& bc : model.m_pressureBCs)
        if (bc.m_id == model.Node(i).m_bcId) {
          P.At(i) += bc.m_values.At(0);
          flags[i] += bc.m_flag1;
        }
    return P;
  }
};

}  // namespace

TEST(AcousticSolve, BoundaryTermsEqualTheLiteralScans) {
  CScriptedInterface ui;
  CSolverScope scope(SolverKind::Dense);
  // Slanted cylinder lines, two media, and pressure lines that meet at the
  // channel's corners with different values (the line visited last wins),
  // plus a node condition added on top of a line value.
  auto model = AcousticModel(ChannelMesh(8.0, 2.0, 0.5, 6, 3));
  const int water = model->AddMaterial("水", 0, 0, 1.0e-6, 1.5e6, "");
  // Every second element becomes water and the others keep the default medium, so neighbouring
  // edges of one line differ in density and sound speed.
  for (int i = 0; i < model->ElementCount(); i += 2) model->Element(i).m_materialId = water;
  const int pipe = model->AddAdmittanceBC(CMatrix::Point(9, 0), 0.6, 1.0, 1.2e6, 1);
  const int value = model->AddAdmittanceBC(CMatrix::Point(-0.7, 0), 0, 0, 0, 0);
  const int vibrating = model->AddParticleDisplacementBC(CMatrix::Point(0.02, 0));
  const int inlet = model->AddPressureBC(1, 0, 0, CMatrix::Point(2.0, 0));
  const int wall = model->AddPressureBC(1, 0, 0, CMatrix::Point(-1.0, 0));
  // Flag 2 instead of 1 makes the adding visible: at the corner, 1 from the line and 2 from the
  // node give 3, a value that no single condition could leave.
  const int extra = model->AddPressureBC(2, 0, 0, CMatrix::Point(0.25, 0));
  AttachAtX(*model, inlet, -4.0);
  AttachToLines(*model, wall, [](double, double y) { return y == -1.0; });
  AttachAtX(*model, value, 4.0);
  AttachToLines(*model, vibrating, [](double, double y) { return y == 1.0; });
  AttachToLines(*model, pipe, [](double x, double y) { return std::hypot(x, y) < 0.6; });
  int corner = -1;
  for (int i = 0; i < model->NodeCount(); ++i)
    if (model->Node(i).X() == -4.0 && model->Node(i).Y() == -1.0) corner = i;
  ASSERT_GE(corner, 0);
  // A node has its own condition number beside those of the lines through it, so the corner now
  // takes part in three conditions.
  model->Node(corner).m_bcId = extra;  // on the inlet and on the wall

  // At 0 Hz the pipe end's admittance is infinite: the entries become NaN,
  // also those of the element corner off the line, in both.
  auto Same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  CFullScan scan{*model};
  for (double f : {0.0, 150.0, 1234.5}) {
    SCOPED_TRACE(f);
    // Built anew for each frequency by both ways. At 1234.5 and 150 Hz the entries are ordinary
    // numbers; at 0 Hz the infinite admittance meets omega = 0.
    auto B = model->BuildAdmittanceMatrix(f);
    CMatrix expected = scan.Admittance(f);
    for (int r = 0; r < model->NodeCount(); ++r)
      for (int c = 0; c < model->NodeCount(); ++c)
        ASSERT_TRUE(Same(B->At(r, c), expected.At(r, c))) << r << "," << c << ": " << B->At(r, c);
    CMatrix F = model->BuildDisplacementLoad(f), G = scan.Load(f);
    for (int i = 0; i < F.Count(); ++i) ASSERT_EQ(F.At(i), G.At(i)) << i;
  }
  // Both vectors start with a zero for each node, because the scan writes just the flags of nodes
  // with a pressure condition.
  std::vector<int> flags(model->NodeCount(), 0), expectedFlags(model->NodeCount(), 0);
  CMatrix P = model->BuildPrescribed(flags), Q = scan.Prescribed(expectedFlags);
  for (int i = 0; i < P.Count(); ++i) {
    ASSERT_EQ(P.At(i), Q.At(i)) << i;
    ASSERT_EQ(flags[i], expectedFlags[i]) << i;
  }
  // One of the two line values (the line visited last), and the node's own
  // condition added on top.
  EXPECT_TRUE(P.At(corner) == 2.0 + 0.25 || P.At(corner) == -1.0 + 0.25) << P.At(corner);
  EXPECT_EQ(flags[corner], 3);
}

TEST(AcousticSolve, ElementsWithoutMediumTakeTheDefaults) {
  CScriptedInterface ui;
  // Four cells by one give nodes 1 to 5 along the bottom and 6 to 10 along the top, so the ends
  // are the pairs 1, 6 and 5, 10. No material is added, which leaves the default density 1.093e-9
  // and sound speed 314000.
  auto model = AcousticModel(RectangleMesh(4, 1, 400.0, 100.0));
  const int vibrating = model->AddParticleDisplacementBC(CMatrix::Point(1, 0));
  const int open = model->AddAdmittanceBC(CMatrix::Point(1, 0), 0, 0, 0, 0);
  AttachAtX(*model, vibrating, 0.0);
  AttachAtX(*model, open, 400.0);
  const double f = 100, omega = f * kTwoPi;
  // Left end: one element edge of length 100 between nodes 1 and 6.
  CMatrix F = model->BuildDisplacementLoad(f);
  // Half of the edge's load with U = 1: 100 x 1.093e-9 x 0.5 x 628.3184^2, about 0.0216.
  EXPECT_DOUBLE_EQ(F.At(0), 100 * 1.093e-9 * 0.5 * omega * omega);
  // Right end: the edge between nodes 5 and 10, scaled by omega / 314000.
  auto B = model->BuildAdmittanceMatrix(f);
  // 2 x 100 / 6 x 628.3184 / 314000, about 0.0667; the entry linking the two nodes is half of
  // that.
  EXPECT_DOUBLE_EQ(B->At(4, 4), 2 * 100 / 6.0 * omega / 314000.0);
  EXPECT_DOUBLE_EQ(B->At(4, 9), 100 / 6.0 * omega / 314000.0);
}

TEST(AcousticSolve, ZeroHertzWithoutAPressureIsRefusedBeforeSolving) {
  for (SolverKind solver : {SolverKind::Sparse, SolverKind::Dense}) {
    CSolverScope scope(solver);
    CScriptedInterface ui;
    auto model = DuctModel(10, 2, 1000.0, 100.0, kRho, kC);
    AttachAtX(*model, model->AddParticleDisplacementBC(CMatrix::Point(0.01, 0)), 0.0);
    // A successful run comes first, so that there is a result which the refused run could
    // overwrite.
    model->m_frequency = 40;
    model->Calculate();
    ASSERT_EQ(model->m_calculated, 1) << "a vibrating duct is solvable away from resonance";
    const double before = model->Node(3).m_values.At(0);

    // At 0 Hz only rigid walls and a vibrating end: the Laplace operator
    // without any prescribed value, named as the part that no pressure holds.
    model->m_frequency = 0;
    // Cleared so that the count below covers the refused run alone.
    ui.messages.clear();
    model->Calculate();
    EXPECT_EQ(model->m_calculated, 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    // The whole mesh is one connected part without a pressure, so the message gives the first
    // element's ID and the full number of elements.
    EXPECT_EQ(ui.messages[0], Format(msg::kFloatingPart, model->Element(0).m_id, model->ElementCount(),
                                     msg::kAcousticPartNeedsPressure));
    EXPECT_EQ(model->Node(3).m_values.At(0), before) << "no result of the failed run is stored";
  }
}

TEST(AcousticSolve, IncompleteModelIsRefused) {
  CScriptedInterface ui;
  auto model = std::make_unique<CAnalysisAcoustic>();
  model->Calculate();
  // A model without a mesh gets this single message, and no progress bar is created, so the
  // refusal comes before the calculation starts.
  EXPECT_EQ(ui.messages, std::vector<std::string>{msg::kCannotCalculate});
  EXPECT_TRUE(ui.createdBars.empty());
}
