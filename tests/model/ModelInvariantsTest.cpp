// The invariant check of the long window session: a sound model passes, and
// each kind of broken model is named.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "AnalysisAcoustic.h"
#include "AnalysisFlow.h"
#include "MeshGenerator.h"
#include "ModelInvariants.h"

namespace {

// A calculated 2 x 1 rectangle with a potential on its left side and a
// material on every element.
void BuildSound(CAnalysisFlow& flow) {
  // The cells give 16 triangles. The material and the potential are attached by the ids their Add
  // calls return, so both must exist before they are assigned.
  BuildModel(flow, RectangleMesh(4, 2, 2.0, 1.0));
  const int left = flow.AddVelocityPotentialBC(1, 0, CMatrix::Point(0, 0));
  AttachToLines(flow, left, [](double x, double) { return x == 0.0; });
  AssignToAllElements(flow, flow.AddMaterial("water", 0, 0, 1, 0, ""), 0);
  // Nothing is solved here. Setting the flag is enough to make the result rules apply to the node
  // values.
  flow.m_calculated = 1;
}

// The empty model is checked before anything is built: having no entities breaks no rule.
TEST(ModelInvariants, ASoundModelHoldsThem) {
  CAnalysisFlow flow;
  EXPECT_EQ(JoinedFaults(ModelInvariantFaults(flow)), "");
  BuildSound(flow);
  EXPECT_EQ(JoinedFaults(ModelInvariantFaults(flow)), "");
}

// Each entry pairs one way to damage the sound model with a piece of text the faults must contain.
// A corner is broken in two ways: by a number one past the last node, as numbers count from 1, and
// by a pointer that no longer agrees with its number.
TEST(ModelInvariants, EachBrokenRuleIsNamed) {
  const struct {
    const char* fault;
    std::function<void(CAnalysisFlow&)> breakIt;
  } cases[] = {
      {"id twice", [](CAnalysisFlow& f) { f.Line(0).m_id = f.Node(0).m_id; }},
      {"id order", [](CAnalysisFlow& f) { std::swap(f.Node(0).m_id, f.Node(1).m_id); }},
      {"id:", [](CAnalysisFlow& f) { f.m_materials[0].m_id = g_nextEntityId; }},
      {"element node", [](CAnalysisFlow& f) { f.Element(0).m_nodeNumbers[1] = f.NodeCount() + 1; }},
      {"element node", [](CAnalysisFlow& f) { f.Element(0).m_nodes[2] = &f.Node(0); }},
      {"material", [](CAnalysisFlow& f) { f.m_materials.clear(); }},
      {"thickness", [](CAnalysisFlow& f) { f.Element(1).m_thicknessId = f.Node(0).m_id; }},
      {"condition", [](CAnalysisFlow& f) { f.m_potentialBCs.clear(); }},
      {"condition", [](CAnalysisFlow& f) { f.Node(3).m_bcId = 9999; }},
      {"calculated", [](CAnalysisFlow& f) { f.m_calculated = 2; }},
      {"result", [](CAnalysisFlow& f) { f.Node(2).m_values = CMatrix(0); }},
      {"result", [](CAnalysisFlow& f) { f.Node(2).m_values.At(0) = std::nan(""); }},
      {"count", [](CAnalysisFlow& f) { f.m_lines.pop_back(); }},
  };
  for (const auto& c : cases) {
    // A fresh model for each case keeps one damage from showing up in the next.
    CAnalysisFlow flow;
    BuildSound(flow);
    c.breakIt(flow);
    const std::string faults = JoinedFaults(ModelInvariantFaults(flow));
    // Only a part of the text is looked for, since one damage may break several rules at once.
    EXPECT_NE(faults.find(c.fault), std::string::npos) << c.fault << " in: " << faults;
  }
  // Results belong to a calculated model only.
  CAnalysisFlow flow;
  BuildSound(flow);
  flow.m_calculated = 0;
  // The same emptied values are a "result" fault in the table above, where the flag is 1.
  flow.Node(2).m_values = CMatrix(0);
  EXPECT_EQ(JoinedFaults(ModelInvariantFaults(flow)), "");
}

TEST(ModelInvariants, ASweepTableMatchesItsRange) {
  CAnalysisAcoustic acoustic;
  BuildModel(acoustic, RectangleMesh(4, 2, 2.0, 1.0));
  acoustic.Node(0).m_observation = 1;
  acoustic.Node(4).m_observation = 1;
  acoustic.m_analysisType = 2;
  // From 100 to 300 in steps of 100 makes three frequencies: 100, 200 and 300.
  acoustic.m_freqLower = 100, acoustic.m_freqUpper = 300, acoustic.m_freqStep = 100;
  acoustic.m_calculated = 1;
  acoustic.m_freqResults = CMatrix(6, 3);  // three frequencies at two points
  EXPECT_EQ(JoinedFaults(ModelInvariantFaults(acoustic)), "");
  // The range now has four frequencies while the table is still sized for three.
  acoustic.m_freqUpper = 400;
  EXPECT_NE(JoinedFaults(ModelInvariantFaults(acoustic)).find("sweep"), std::string::npos);
}

}  // namespace
