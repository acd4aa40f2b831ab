/*
 * Checks a loaded or computed model for internal consistency and returns the faults as texts, with
 * an empty list when none is found. One fault collector is passed through the checks of line
 * count, ids, references and results, and a fault in one check does not stop the next. The id
 * check shares one set of seen ids over the lists of the model, including the condition lists of
 * its analysis type. Results are examined only when the calculated flag is 1.
 */
#include "ModelInvariants.h"

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "AnalysisAcoustic.h"
#include "AnalysisFlow.h"
#include "AnalysisHeat.h"
#include "AnalysisStructure.h"
#include "Entity.h"
#include "Format.h"
#include "FrequencySteps.h"

namespace {

// Collects the faults, a few of each kind: a broken model breaks it at
// thousands of places, and the first ones say enough.
class CFaults {
 public:
  void Add(const std::string& kind, const std::string& text) {
    // The count goes up before the comparison, so the first three faults of a kind are kept and
    // the fourth is only counted. The kind is the key, so each new kind string gets its own three
    // places.
    if (++m_perKind[kind] <= 3) m_texts.push_back(kind + ": " + text);
  }
  std::vector<std::string> Texts() const { return m_texts; }

 private:
  std::map<std::string, int> m_perKind;
  std::vector<std::string> m_texts;
};

// Every id of the model: positive, below the counter, unique across all
// kinds, and increasing within the array or list it belongs to.
class CIdCheck {
 public:
  explicit CIdCheck(CFaults& faults) : m_faults(faults) {}
  // count entries whose ids idOf gives, in their order.
  void Ids(const std::string& name, size_t count, const std::function<int(size_t)>& idOf) {
    // Order is judged within one call, since previous starts again at 0, while m_seen carries over
    // from call to call. One bad entry can give several faults: a repeated neighbour is both out
    // of order and seen twice.
    int previous = 0;
    for (size_t i = 0; i < count; ++i) {
      const int id = idOf(i);
      const std::string where = Format("%s %d has id %d", name.c_str(), static_cast<int>(i), id);
      if (id <= 0 || id >= g_nextEntityId) m_faults.Add("id", where + Format(", the counter is %d", g_nextEntityId));
      if (id <= previous) m_faults.Add("id order", where + Format(" after %d", previous));
      if (!m_seen.insert(id).second) m_faults.Add("id twice", where);
      // Taken over even after a fault, so the next id is compared with its direct neighbour: for
      // 5, 3, 4 only the 3 is reported as out of order.
      previous = id;
    }
  }
  template <class TList>
  void List(const std::string& name, const TList& list) {
    Ids(name, list.size(), [&list](size_t i) { return list[i].m_id; });
  }
  void Elements(const CAnalysis& model) {
    Ids("element", model.ElementCount(), [&model](size_t i) { return model.Element(static_cast<int>(i)).m_id; });
  }

 private:
  // Only referred to, so the collector must outlive this object.
  CFaults& m_faults;
  std::set<int> m_seen;
};

// The mode's condition lists, for their ids.
void CheckConditionIds(CAnalysis& model, CIdCheck& ids) {
  // A model of none of these four types adds no condition ids and no fault.
  if (auto* flow = dynamic_cast<CAnalysisFlow*>(&model)) {
    ids.List("velocity potential", flow->m_potentialBCs);
    ids.List("velocity", flow->m_velocityBCs);
  } else if (auto* structure = dynamic_cast<CAnalysisStructure*>(&model)) {
    ids.List("constraint", structure->m_constraints);
    ids.List("load", structure->m_loads);
  } else if (auto* acoustic = dynamic_cast<CAnalysisAcoustic*>(&model)) {
    ids.List("admittance", acoustic->m_admittanceBCs);
    ids.List("sound pressure", acoustic->m_pressureBCs);
    ids.List("particle displacement", acoustic->m_displacementBCs);
  } else if (auto* heat = dynamic_cast<CAnalysisHeat*>(&model)) {
    ids.List("convection", heat->m_convectionBCs);
    ids.List("heat flux", heat->m_heatFluxBCs);
    ids.List("temperature", heat->m_temperatureBCs);
  }
}

template <class TList>
bool HasId(const TList& list, int id) {
  for (const auto& item : list)
    if (item.m_id == id) return true;
  return false;
}

void CheckReferences(CAnalysis& model, CFaults& faults) {
  const int n = model.NodeCount();
  for (int i = 0; i < model.ElementCount(); ++i) {
    const CElement& e = model.Element(i);
    for (int c = 0; c < 3; ++c) {
      // Node numbers count from 1, node indices from 0: with 4 nodes, number 4 is compared with
      // Node(3) and number 5 is reported. The range test comes first so that Node() is never asked
      // for an index outside the model. The stored pointer is only compared, not followed, so a
      // stale one is reported without being read.
      const int number = e.m_nodeNumbers[c];
      if (number < 1 || number > n)
        faults.Add("element node", Format("element %d corner %d names node %d of %d", e.m_id, c, number, n));
      else if (e.m_nodes[c] != &model.Node(number - 1))
        faults.Add("element node", Format("element %d corner %d does not point at node %d", e.m_id, c, number));
    }
    // Id 0 means that nothing is assigned, here and for thickness sets and conditions below.
    if (e.m_materialId != 0 && !HasId(model.m_materials, e.m_materialId))
      faults.Add("material", Format("element %d names material %d", e.m_id, e.m_materialId));
    if (e.m_thicknessId != 0 && !HasId(model.m_thicknesses, e.m_thicknessId))
      faults.Add("thickness", Format("element %d names thickness set %d", e.m_id, e.m_thicknessId));
  }
  for (const COutlineLine& line : model.m_lines)
    if (line.m_bcId != 0 && !model.FindBC(line.m_bcId))
      faults.Add("condition", Format("line %d names condition %d", line.m_id, line.m_bcId));
  for (const CNode& node : model.m_nodes)
    if (node.m_bcId != 0 && !model.FindBC(node.m_bcId))
      faults.Add("condition", Format("node %d names condition %d", node.m_id, node.m_bcId));
}

void CheckResults(CAnalysis& model, CFaults& faults) {
  if (model.m_calculated != 0 && model.m_calculated != 1) {
    faults.Add("calculated", Format("the flag is %d", model.m_calculated));
    return;
  }
  if (model.m_calculated != 1) return;
  for (const CNode& node : model.m_nodes) {
    // The count is tested first, and the loop does not run when it is wrong, so At() is reached
    // only with three values present.
    bool finite = node.m_values.Count() == 3;
    for (int k = 0; finite && k < 3; ++k) finite = std::isfinite(node.m_values.At(k));
    if (!finite) faults.Add("result", Format("node %d holds no finite result of three values", node.m_id));
  }
  auto* acoustic = dynamic_cast<CAnalysisAcoustic*>(&model);
  if (!acoustic || acoustic->m_analysisType != 2) return;
  int observed = 0;
  // Each marked node adds 1, whatever its nonzero value.
  for (const CNode& node : model.m_nodes) observed += node.m_observation != 0;
  int steps = 0;
  if (CountFrequencySteps(acoustic->m_freqLower, acoustic->m_freqUpper, acoustic->m_freqStep, observed, steps) !=
      FrequencyRangeStatus::Ok) {
    faults.Add("sweep", "a calculated sweep whose range cannot be swept");
    return;
  }
  const CMatrix& table = acoustic->m_freqResults;
  // One row for each pair of frequency and observed node: 10 frequencies at 4 nodes need 40 rows.
  const int rows = steps * observed;
  // The column count matters only when rows are expected; without observed nodes a table of 0 rows
  // passes at any width.
  if (table.Rows() != rows || (rows > 0 && table.Cols() != 3))
    faults.Add("sweep", Format("the table is %d x %d for %d frequencies at %d points", table.Rows(), table.Cols(),
                               steps, observed));
}

}  // namespace

std::vector<std::string> ModelInvariantFaults(CAnalysis& model) {
  CFaults faults;
  if (model.m_lines.size() != static_cast<size_t>(model.LineCount()))
    faults.Add("count", Format("%d lines for %d outline points", static_cast<int>(model.m_lines.size()),
                               model.OutlinePointCount()));
  // A single checker has to serve all the lists: with one for each, a node and a material sharing
  // an id would go unnoticed.
  CIdCheck ids(faults);
  ids.List("node", model.m_nodes);
  ids.List("line", model.m_lines);
  ids.Elements(model);
  CheckConditionIds(model, ids);
  ids.List("material", model.m_materials);
  ids.List("thickness set", model.m_thicknesses);
  CheckReferences(model, faults);
  CheckResults(model, faults);
  return faults.Texts();
}

std::string JoinedFaults(const std::vector<std::string>& faults) {
  std::string text;
  // The line break goes before every fault but the first, so the text has none at its end, and no
  // faults give an empty string.
  for (const std::string& fault : faults) text += (text.empty() ? "" : "\n") + fault;
  return text;
}
