// Values a model cannot mean are refused before anything is solved, with a
// message that names the entity and the value.
#include <gtest/gtest.h>

#include <cmath>

#include "AcousticMessages.h"
#include "AnalysisAcoustic.h"
#include "AnalysisFlow.h"
#include "AnalysisHeat.h"
#include "AppState.h"
#include "CoordinateLimits.h"
#include "ExampleModels.h"
#include "FlowMessages.h"
#include "Format.h"
#include "HeatMessages.h"
#include "Messages.h"
#include "ModeRegistry.h"
#include "ScriptedInterface.h"
#include "TestModels.h"

namespace {

// Builds a new object from the first example of the mode that is not stored as calculated, so a
// case can spoil it freely. Null when the mode has no such example; callers that may meet this
// assert on it.
std::unique_ptr<CAnalysis> Example(int mode) {
  for (const CExampleProject& p : ExampleProjects())
    if (p.mode == mode && !p.calculated) {
      auto a = CreateAnalysisObject(mode);
      p.build(*a);
      return a;
    }
  return nullptr;
}

// The node number of the node at (x, y).
int NodeAt(const CAnalysis& a, double x, double y) {
  // Coordinates are compared exactly, so the caller must pass the values as the example stores
  // them. Numbers count from 1, which leaves 0 free to mean that no node lies there.
  for (int i = 0; i < a.NodeCount(); ++i)
    if (a.Node(i).X() == x && a.Node(i).Y() == y) return i + 1;
  return 0;
}

// Gives the last element the corners with these node numbers.
std::string Corners(CAnalysis& a, int i, int j, int k) {
  // ResolveNodes sets the node pointers from the numbers, so it must follow the three assignments;
  // otherwise the element would keep its old corners. The id comes back as text and the cases turn
  // it into a number again.
  CElement& e = a.Element(a.ElementCount() - 1);
  e.m_nodeNumbers[0] = i;
  e.m_nodeNumbers[1] = j;
  e.m_nodeNumbers[2] = k;
  e.ResolveNodes(a.m_nodes.data());
  return std::to_string(e.m_id);
}

using Spoil = std::function<std::string(CAnalysis&)>;  // spoils the model, returns the expected message

}  // namespace

// Every case spoils one value of a usable example and returns the exact message expected. The
// message is built inside the case because ids and names are known only once the model exists.
// Comparing texts also lets NaN be checked, which as a number equals nothing, not even itself.
TEST(ModelValueCheck, EveryModeRefusesWhatItsEquationsCannotMean) {
  const struct {
    const char* what;
    int mode;
    Spoil spoil;
  } cases[] = {
      {"a node coordinate not a number", 3,
       [](CAnalysis& a) {
         a.Node(7).m_coordinates.At(0) = NAN;
         return Format(msg::kUnusableCoordinate, Format(kNodeIdEntity, a.Node(7).m_id).c_str(), NAN, a.Node(7).Y());
       }},
      {"an outline point beyond the limit", 0,
       [](CAnalysis& a) {
         // 1e300 is finite, so it is refused by the coordinate limit and not as a missing number.
         // The untouched x goes into the message as it is.
         a.Line(1).m_start.At(1) = 1e300;
         return Format(msg::kUnusableCoordinate, Format(kLineIdEntity, a.Line(1).m_id).c_str(), a.Line(1).m_start.At(0),
                       1e300);
       }},
      {"two corners on one node", 2,
       [](CAnalysis& a) {
         // The second and third corners share node m, so the message carries that node's id twice.
         const int n = NodeAt(a, 0, 0), m = NodeAt(a, 0.01, 0);
         const std::string id = Corners(a, n, m, m);
         return Format(msg::kCoincidentNodes, std::stoi(id), a.Node(m - 1).m_id, a.Node(m - 1).m_id);
       }},
      {"corners on a straight line", 1,
       [](CAnalysis& a) {
         // Three different nodes at x = 0, 25 and 50 on y = 0 span no area. As no two corners
         // coincide, the message is the one for a zero area.
         const std::string id = Corners(a, NodeAt(a, 0, 0), NodeAt(a, 25, 0), NodeAt(a, 50, 0));
         return Format(msg::kZeroAreaElement, std::stoi(id));
       }},
      {"a line condition not a number", 3,
       [](CAnalysis& a) {
         CBoundaryCondition& bc = static_cast<CAnalysisFlow&>(a).m_velocityBCs[0];
         bc.m_values.At(0) = INFINITY;
         return Format(msg::kUnusableConditionValue, bc.m_name.c_str(), bc.m_id, INFINITY);
       }},
      {"a node condition not a number", 3,
       [](CAnalysis& a) {
         auto& flow = static_cast<CAnalysisFlow&>(a);
         const int id = flow.AddVelocityPotentialBC(1, 0, CMatrix::Point(NAN, 0));
         // The new condition is put on a node, so it is in use when the values are checked.
         flow.Node(3).m_bcId = id;
         return Format(msg::kUnusableConditionValue, "", id, NAN);
       }},
      {"a negative conductivity", 2,
       [](CAnalysis& a) {
         CMaterialProperty& m = a.m_materials[0];
         // The same field serves several modes: here it is the conductivity, in mode 1 the density
         // and in mode 3 the flow density, each with its own message.
         m.m_constant1 = -200;
         return Format(msg::kUnusableConductivity, m.m_name.c_str(), m.m_id, -200.0);
       }},
      {"a heat generation not a number", 2,
       [](CAnalysis& a) {
         CThicknessProperty& t = a.m_thicknesses[0];
         // In mode 2 the thickness field holds the heat generation, so the message speaks of that.
         t.m_thickness = NAN;
         return Format(msg::kUnusableHeatGeneration, t.m_name.c_str(), t.m_id, NAN);
       }},
      {"a negative density", 1,
       [](CAnalysis& a) {
         CMaterialProperty& m = a.m_materials[0];
         m.m_constant1 = -1.2e-9;
         return Format(msg::kUnusableDensity, m.m_name.c_str(), m.m_id, -1.2e-9);
       }},
      {"a sound speed of 0", 1,
       [](CAnalysis& a) {
         CMaterialProperty& m = a.m_materials[0];
         // Zero is refused here as well, not only negative values.
         m.m_constant4 = 0;
         return Format(msg::kUnusableSoundSpeed, m.m_name.c_str(), m.m_id, 0.0);
       }},
      {"a negative frequency", 1,
       [](CAnalysis& a) {
         auto& ac = static_cast<CAnalysisAcoustic&>(a);
         // Type 1 makes the single frequency the one that is checked. The next case leaves the
         // example's own type, under which the lower end of the range is checked.
         ac.m_analysisType = 1;
         ac.m_frequency = -100;
         return Format(msg::kUnusableFrequency, "周波数", -100.0);
       }},
      {"a negative lower frequency of a sweep", 1,
       [](CAnalysis& a) {
         static_cast<CAnalysisAcoustic&>(a).m_freqLower = -20;
         return Format(msg::kUnusableFrequency, "周波数範囲の下限", -20.0);
       }},
      {"a pipe diameter not a number", 1,
       [](CAnalysis& a) {
         CBCAdmittance& bc = static_cast<CAnalysisAcoustic&>(a).m_admittanceBCs[0];
         // NaN gets the general message for condition values, while the 0 in the next case is a
         // number and gets the message about the diameter.
         bc.m_pipeDiameter = NAN;
         return Format(msg::kUnusableConditionValue, bc.m_name.c_str(), bc.m_id, NAN);
       }},
      {"a pipe diameter of 0", 1,
       [](CAnalysis& a) {
         CBCAdmittance& bc = static_cast<CAnalysisAcoustic&>(a).m_admittanceBCs[0];
         bc.m_pipeDiameter = 0;
         return Format(msg::kUnusablePipeDiameter, bc.m_name.c_str(), bc.m_id, 0.0);
       }},
      {"a negative pipe sound speed", 1,
       [](CAnalysis& a) {
         CBCAdmittance& bc = static_cast<CAnalysisAcoustic&>(a).m_admittanceBCs[0];
         bc.m_soundSpeed = -343000;
         return Format(msg::kUnusablePipeSoundSpeed, bc.m_name.c_str(), bc.m_id, -343000.0);
       }},
      {"a flow density not a number", 3,
       [](CAnalysis& a) {
         CMaterialProperty& m = a.m_materials[0];
         // For the flow density NaN, infinity and negative values all share one message, unlike
         // the pipe diameter above.
         m.m_constant1 = NAN;
         return Format(msg::kUnusableFlowDensity, m.m_name.c_str(), m.m_id, NAN);
       }},
      {"an infinite flow density", 3,
       [](CAnalysis& a) {
         CMaterialProperty& m = a.m_materials[0];
         m.m_constant1 = INFINITY;
         return Format(msg::kUnusableFlowDensity, m.m_name.c_str(), m.m_id, INFINITY);
       }},
      {"a negative flow density", 3,
       [](CAnalysis& a) {
         CMaterialProperty& m = a.m_materials[0];
         m.m_constant1 = -1.2;
         return Format(msg::kUnusableFlowDensity, m.m_name.c_str(), m.m_id, -1.2);
       }},
  };
  for (const auto& c : cases) {
    // Created anew for each case, so the messages and progress bars it collects belong to that
    // case alone.
    CScriptedInterface ui;
    g_analysisMode = c.mode;
    auto a = Example(c.mode);
    ASSERT_TRUE(a) << c.what;
    // Without this check a fault already in the example could pass for the one the case puts in.
    ASSERT_EQ(a->UnusableValue(), "") << c.what << ": the example itself is usable";
    // Set before the refused calculation, so that a reset of the flag would show up below.
    a->m_calculated = 1;
    const std::string expected = c.spoil(*a);
    a->Calculate();
    // The whole list is compared: one message and no second one.
    EXPECT_EQ(ui.messages, std::vector<std::string>{expected}) << c.what;
    EXPECT_TRUE(ui.createdBars.empty()) << c.what << ": nothing was solved";
    EXPECT_EQ(a->m_calculated, 1) << c.what << ": the flag stays as it was";
  }
}

TEST(ModelValueCheck, PropertySetsNoElementUsesAreNotChecked) {
  CScriptedInterface ui;
  g_analysisMode = 2;
  auto a = Example(2);
  // Nothing takes over the ids returned here, so neither set belongs to an element. A heat
  // generation of NaN is refused in the cases above once an element uses it.
  a->AddMaterial("未使用", 0, 0, -1, 0, "");
  a->AddThickness("未使用", NAN);
  EXPECT_EQ(a->UnusableValue(), "");
}

TEST(ModelValueCheck, PipesOnNoLineAreNotChecked) {
  CScriptedInterface ui;
  g_analysisMode = 1;
  auto a = Example(1);
  auto& acoustic = static_cast<CAnalysisAcoustic&>(*a);
  acoustic.AddAdmittanceBC(CMatrix::Point(0, 0), 0, 0, -1, 1);
  // Makes sure the new condition really is of the pipe kind; any other kind would pass the next
  // check without proving anything.
  ASSERT_EQ(acoustic.m_admittanceBCs.back().m_kind, 3);
  EXPECT_EQ(a->UnusableValue(), "");
}

// The bound is 1e-6 for the area over the square of the longest edge. With a base of 1, h = 1e-5
// gives 5e-6 and passes, while h = 1e-6 gives 5e-7 and is refused. The cases at x0 = 1e6 check
// that large coordinates do not change the verdict.
TEST(ModelValueCheck, ElementsFlatterThanTheBoundAreRefusedWhereverTheyLie) {
  // One triangle with the base (x0, 0)-(x0 + 1, 0) and its apex h above the
  // middle: its area is h / 2 of the square of its longest edge.
  const struct {
    double h, x0;
    bool refused;
  } cases[] = {
      {1e-3, 0, false}, {1e-5, 0, false}, {1e-3, 1e6, false},  // poor but usable, also far from the origin
      {1e-6, 0, true},  {1e-10, 0, true}, {1e-15, 0, true},    {1e-10, 1e6, true},
      {6e-19, 0, true},  // an area of 3e-19
  };
  for (const auto& c : cases) {
    CScriptedInterface ui;
    CImportedMesh mesh;
    mesh.nodes = {{c.x0, 0}, {c.x0 + 1, 0}, {c.x0 + 0.5, c.h}};
    mesh.elements = {{1, 2, 3}};
    mesh.outline = {{c.x0, 0}, {c.x0 + 1, 0}, {c.x0 + 0.5, c.h}, {c.x0, 0}};
    auto a = FlowModel(mesh);
    const CElement& e = a->Element(0);
    // The divisor 1.0 is the square of the longest edge, the base; the other two are about 0.5
    // long. Even the area of 3e-19 is reported as flat and not as zero.
    const std::string expected =
        c.refused ? Format(msg::kFlatElement, e.m_id, e.Area(), e.Area() / 1.0, 1e-6) : std::string();
    EXPECT_EQ(a->UnusableValue(), expected) << c.h << " at " << c.x0;
  }
}
