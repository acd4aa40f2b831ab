/*
 * Joins outline lines that carry one condition into runs and finds the middle of a run.
 * CarryingLineRuns builds the runs in one pass over the line array, then appends to a run an
 * earlier one that starts where it ends; RunMiddle walks a run's lines by length.
 */
#include "LineRuns.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "Analysis.h"
#include "OutlineLine.h"

namespace {

// Exact comparison of x and y: ends that differ by rounding do not join.
bool SamePoint(const CMatrix& a, const CMatrix& b) { return a.At(0) == b.At(0) && a.At(1) == b.At(1); }

std::pair<double, double> Key(const CMatrix& p) { return {p.At(0), p.At(1)}; }

}  // namespace

std::vector<CLineRun> CarryingLineRuns(const CAnalysis& analysis, int bcId) {
  std::vector<CLineRun> runs;
  const int count = analysis.LineCount();
  for (int i = 0; i < count; ++i) {
    const COutlineLine& line = analysis.Line(i);
    if (!line.m_visible || line.m_bcId != bcId) continue;
    const bool continues = !runs.empty() && runs.back().lines.back() == i - 1 &&
                           SamePoint(analysis.Line(i - 1).m_end, line.m_start);
    if (!continues) runs.emplace_back();
    runs.back().lines.push_back(i);
  }
  // A run that ends where another begins (a closed contour whose first line
  // lies inside the run) goes on with it.
  std::map<std::pair<double, double>, size_t> startOf;
  // emplace keeps the first entry, so of several runs starting at one point the earliest is found.
  for (size_t r = 0; r < runs.size(); ++r) startOf.emplace(Key(analysis.Line(runs[r].lines.front()).m_start), r);
  std::vector<char> merged(runs.size(), 0);
  for (size_t r = 0; r < runs.size(); ++r) {
    if (merged[r]) continue;
    const auto next = startOf.find(Key(analysis.Line(runs[r].lines.back()).m_end));
    if (next == startOf.end()) continue;
    const size_t s = next->second;
    // Only a run that follows later in the array wraps round to an earlier one.
    if (s >= r || merged[s]) continue;
    runs[r].lines.insert(runs[r].lines.end(), runs[s].lines.begin(), runs[s].lines.end());
    merged[s] = 1;
  }
  std::vector<CLineRun> kept;
  kept.reserve(runs.size());
  for (size_t r = 0; r < runs.size(); ++r)
    if (!merged[r]) kept.push_back(std::move(runs[r]));
  return kept;
}

void RunMiddle(const CAnalysis& analysis, const CLineRun& run, double middle[3]) {
  if (run.lines.size() == 1) {
    const CMatrix m = analysis.Line(run.lines.front()).Midpoint();
    for (int a = 0; a < 3; ++a) middle[a] = m.At(a);
    return;
  }
  double total = 0;
  for (int i : run.lines) total += analysis.Line(i).Length();
  // The distance still to walk: lengths 1 and 3 give 2, the first line takes off 1, and the point
  // lies a third along the second.
  double left = total / 2;
  for (int i : run.lines) {
    const COutlineLine& line = analysis.Line(i);
    const double length = line.Length();
    // The last line takes the point in any case, so rounding cannot carry the walk past the end.
    if (left <= length || i == run.lines.back()) {
      const double t = length > 0 ? std::min(1.0, left / length) : 0.5;
      for (int a = 0; a < 3; ++a) middle[a] = line.m_start.At(a) + t * (line.m_end.At(a) - line.m_start.At(a));
      return;
    }
    left -= length;
  }
  // Reached only by a run without lines.
  middle[0] = middle[1] = middle[2] = 0;
}
