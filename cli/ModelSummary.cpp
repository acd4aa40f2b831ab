/*
 * Reports a model and its calculation as lines of text or as one line of JSON. The facts (counts,
 * mode, ranges of the node results) can be had alone; the summaries add the element results, the
 * solver, the times and the frequency sweep. Both forms draw on the same helpers for ranges,
 * condition counts and the sweep, so a change there shows in both. The figures are read from the
 * model and its stored timings; nothing is calculated anew except minima, maxima and counts.
 */
#include "ModelSummary.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "Analysis.h"
#include "AnalysisAcoustic.h"
#include "ElementGroups.h"
#include "Format.h"
#include "SolverChoice.h"
#include "VtkExport.h"

namespace {
// Any mode other than 0, 1 and 2 is named "flow", an unexpected number included.
const char* ModeName(int mode) {
  switch (mode) {
    case 0: return "structure";
    case 1: return "acoustics";
    case 2: return "heat";
    default: return "flow";
  }
}

// A line whose m_bcId is 0 counts as having no condition; each comparison adds 0 or 1.
int LinesWithConditions(const CAnalysis& a) {
  int count = 0;
  for (int i = 0; i < a.LineCount(); ++i) count += a.Line(i).m_bcId != 0;
  return count;
}

// The frequency sweep of a calculated acoustic project; null otherwise.
const CAnalysisAcoustic* Sweep(const CAnalysis& a) {
  const auto* acoustic = dynamic_cast<const CAnalysisAcoustic*>(&a);
  // The cast gives null for a model that is not acoustic, so it is tested before the analysis type
  // is read.
  return acoustic && acoustic->m_analysisType == 2 && a.m_calculated == 1 ? acoustic : nullptr;
}

// The solver that ran; AMG with its iterations and final residual, a
// direct solver chosen instead of AMG with the reason.
std::string SolverLine(const CAnalysis& a) {
  const CCalculationTimings& t = a.m_timings;
  if (t.method == "AMG")
    return Format("AMG (conjugate gradients, BoomerAMG), %d iterations, relative residual %.3g", t.iterations,
                  t.residual);
  // Reads the present setting, not one stored with the timings, so the remark fits as long as the
  // setting has not changed since the calculation.
  if (GetSolverKind() == SolverKind::Amg) return t.method + " (AMG solves positive definite systems only)";
  return t.method;
}

// Meant for a choice other than AsSet, which ModelSummary checks first: whatever is not
// AmgForMemory gets the text about size.
std::string ChoiceLine(const CAnalysis& a) {
  const CCalculationTimings& t = a.m_timings;
  // A double, so that the division keeps fractions: 1610612736 bytes print as 1.5 GB.
  constexpr double kGB = 1024.0 * 1024.0 * 1024.0;
  if (t.choice == SolverChoice::AmgForMemory)
    return Format("automatic: AMG, as the direct factor would take %.1f GB and %.1f GB are available",
                  t.factorBytes / kGB, t.availableBytes / kGB);
  return Format("automatic: AMG, faster than the direct solver from %d unknowns", AmgFasterFrom(a.DofsPerNode()));
}

// The named lines and element groups of an import, one line each with
// what it holds; nothing for a model without groups.
std::string GroupLines(const CAnalysis& a) {
  const std::vector<CGroupCount> groups = GroupCounts(a);
  if (groups.empty()) return "";
  std::string text = Format("groups: %zu\n", groups.size());
  for (const CGroupCount& g : groups)
    text += Format("group %s: %d lines, %d elements\n", g.name.c_str(), g.lines, g.elements);
  return text;
}

}  // namespace

std::vector<CResultRange> NodeResultRanges(const CAnalysis& a) {
  std::vector<CResultRange> ranges;
  // Node 0 supplies the first minimum and maximum below, so a model without nodes has to leave
  // here.
  if (a.m_calculated != 1 || a.NodeCount() == 0) return ranges;
  const std::vector<std::string> names = a.NodeResultNames();
  for (size_t k = 0; k < names.size(); ++k) {
    const int c = static_cast<int>(k);
    // Name k belongs to value k of every node, so both must keep the same order. Starting from a
    // real value instead of 0 keeps the range true: 3, 5, 4 gives 3 .. 5.
    CResultRange range{names[k], a.Node(0).m_values.At(c), a.Node(0).m_values.At(c)};
    for (int i = 1; i < a.NodeCount(); ++i) {
      range.minimum = std::min(range.minimum, a.Node(i).m_values.At(c));
      range.maximum = std::max(range.maximum, a.Node(i).m_values.At(c));
    }
    ranges.push_back(range);
  }
  return ranges;
}

// Hands the model on as non-const to ResultGrid; the two summaries, which hold a const model, cast
// that away for the call.
std::vector<CResultRange> ElementResultRanges(CAnalysis& a) {
  std::vector<CResultRange> ranges;
  if (a.m_calculated != 1 || a.ElementCount() == 0) return ranges;
  for (const CVtkArray& array : ResultGrid(a).cellData) {
    const char* axes[] = {" x", " y"};
    // Two components at most are reported, so a third one is passed over.
    for (int c = 0; c < std::min(array.components, 2); ++c) {
      // Reading values[c] relies on the array holding at least one tuple. A single component keeps
      // the plain name, others get the axis added.
      CResultRange range{array.components == 1 ? array.name : array.name + axes[c], array.values[c], array.values[c]};
      // The components lie interleaved, so the step is their number: with 3 components and c = 1
      // the indices are 1, 4, 7.
      for (std::size_t k = c; k < array.values.size(); k += array.components) {
        range.minimum = std::min(range.minimum, array.values[k]);
        range.maximum = std::max(range.maximum, array.values[k]);
      }
      ranges.push_back(range);
    }
  }
  return ranges;
}

std::string ModelFacts(const CAnalysis& a) {
  std::string text = Format(
      "mode: %d (%s)\nnodes: %d\nelements: %d\noutline points: %d\nlines with conditions: %d\n"
      "materials: %zu\ncalculated: %d\n",
      a.Mode(), ModeName(a.Mode()), a.NodeCount(), a.ElementCount(), a.OutlinePointCount(), LinesWithConditions(a),
      a.m_materials.size(), a.m_calculated);
  for (const CResultRange& r : NodeResultRanges(a)) text += Format("%s: %g .. %g\n", r.name.c_str(), r.minimum, r.maximum);
  text += GroupLines(a);
  return text;
}

std::string ModelSummary(const CAnalysis& a) {
  const CCalculationTimings& t = a.m_timings;
  std::string text = ModelFacts(a);
  for (const CResultRange& r : ElementResultRanges(const_cast<CAnalysis&>(a)))
    text += Format("%s (elements): %g .. %g\n", r.name.c_str(), r.minimum, r.maximum);
  text += "solver: " + SolverLine(a) + "\n";
  if (t.choice != SolverChoice::AsSet) text += "choice: " + ChoiceLine(a) + "\n";
  // The bracket names four of the measured steps, so they need not add up to the total; the JSON
  // summary lists the others too.
  text += Format("time: %.3f s (assemble %.3f, analyse %.3f, factorise %.3f, solve %.3f)\n", t.total, t.assemble,
                 t.analyse, t.factorise, t.solve);
  // The temporary string behind c_str() lives until the whole statement ends, so the outer Format
  // can still read it.
  if (const CAnalysisAcoustic* sweep = Sweep(a))
    text += Format("sweep: %d frequencies on %d threads%s in %.3f s, %d table rows\n", sweep->m_sweepFigures.frequencies,
                   sweep->m_sweepFigures.threads,
                   sweep->m_sweepFigures.processes > 1
                       ? Format(" in each of %d processes", sweep->m_sweepFigures.processes).c_str()
                       : "",
                   sweep->m_sweepFigures.seconds, sweep->m_freqResults.Rows());
  return text;
}

namespace {
nlohmann::ordered_json RangesJson(const std::vector<CResultRange>& ranges) {
  // Made an array explicitly, so that no ranges give [] and not null.
  nlohmann::ordered_json results = nlohmann::ordered_json::array();
  for (const CResultRange& r : ranges) results.push_back({{"name", r.name}, {"min", r.minimum}, {"max", r.maximum}});
  return results;
}
nlohmann::ordered_json ResultsJson(const CAnalysis& a) { return RangesJson(NodeResultRanges(a)); }

// ordered_json keeps the keys in the order written here, where the plain json type would sort
// them.
nlohmann::ordered_json FactsJson(const CAnalysis& a) {
  return {
      {"mode", a.Mode()},
      {"mode_name", ModeName(a.Mode())},
      {"nodes", a.NodeCount()},
      {"elements", a.ElementCount()},
      {"outline_points", a.OutlinePointCount()},
      {"lines_with_conditions", LinesWithConditions(a)},
      {"materials", a.m_materials.size()},
      {"calculated", a.m_calculated},
  };
}
}  // namespace

std::string ModelFactsJson(const CAnalysis& a) {
  nlohmann::ordered_json facts = FactsJson(a);
  nlohmann::ordered_json groups = nlohmann::ordered_json::array();
  for (const CGroupCount& g : GroupCounts(a))
    groups.push_back({{"name", g.name}, {"lines", g.lines}, {"elements", g.elements}});
  facts["groups"] = groups;
  facts["results"] = ResultsJson(a);
  // dump() without an indent writes a single line. It throws on strings that are not valid UTF-8,
  // which the group and result names must therefore be.
  return facts.dump() + "\n";
}

std::string ModelSummaryJson(const CAnalysis& a) {
  const CCalculationTimings& t = a.m_timings;
  // Stays null without a calculated sweep, so the key is present in either case; amg below works
  // alike.
  nlohmann::ordered_json sweep = nullptr;
  if (const CAnalysisAcoustic* s = Sweep(a))
    sweep = {{"frequencies", s->m_sweepFigures.frequencies},
             {"threads", s->m_sweepFigures.threads},
             {"processes", s->m_sweepFigures.processes},
             {"seconds", s->m_sweepFigures.seconds},
             {"rows", s->m_freqResults.Rows()}};
  nlohmann::ordered_json amg = nullptr;
  if (t.method == "AMG") amg = {{"iterations", t.iterations}, {"residual", t.residual}};
  nlohmann::ordered_json summary = FactsJson(a);
  // update would replace keys of the same name; none here repeats one of FactsJson, so these all
  // follow the facts.
  summary.update(nlohmann::ordered_json{
      {"solver", t.method},
      {"choice", t.choice == SolverChoice::AmgForSize     ? "automatic: size"
                 : t.choice == SolverChoice::AmgForMemory ? "automatic: memory"
                                                          : "as set"},
      {"amg", amg},
      {"times",
       {{"total", t.total}, {"index", t.index}, {"prescribed", t.prescribed}, {"load", t.load},
        {"assemble", t.assemble}, {"eliminate", t.eliminate}, {"analyse", t.analyse}, {"factorise", t.factorise},
        {"solve", t.solve}, {"store", t.store}}},
      {"results", ResultsJson(a)},
      {"element_results", RangesJson(ElementResultRanges(const_cast<CAnalysis&>(a)))},
      {"sweep", sweep},
  });
  return summary.dump() + "\n";
}
