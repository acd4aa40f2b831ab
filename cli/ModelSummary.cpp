#include "ModelSummary.h"

#include <algorithm>

#include "Analysis.h"
#include "Format.h"

namespace {
const char* ModeName(int mode) {
  switch (mode) {
    case 0: return "structure";
    case 1: return "acoustics";
    case 2: return "heat";
    default: return "flow";
  }
}
}  // namespace

std::string ModelFacts(const CAnalysis& a) {
  int conditionLines = 0;
  for (int i = 0; i < a.LineCount(); ++i) conditionLines += a.Line(i).m_bcId != 0;
  return Format("mode: %d (%s)\nnodes: %d\nelements: %d\noutline points: %d\nlines with conditions: %d\n"
                "materials: %zu\ncalculated: %d\n",
                a.Mode(), ModeName(a.Mode()), a.NodeCount(), a.ElementCount(), a.OutlinePointCount(),
                conditionLines, a.m_materials.size(), a.m_calculated);
}

std::string ModelSummary(const CAnalysis& a) {
  std::string text = ModelFacts(a);
  text += Format("solver: %s\n", a.m_timings.method.c_str());
  text += Format("time: %.3f s (assemble %.3f, analyse %.3f, factorise %.3f, solve %.3f)\n", a.m_timings.total,
                 a.m_timings.assemble, a.m_timings.analyse, a.m_timings.factorise, a.m_timings.solve);
  if (a.NodeCount() > 0) {
    double lo = a.Node(0).m_values.At(0), hi = lo;
    for (int i = 0; i < a.NodeCount(); ++i) {
      lo = std::min(lo, a.Node(i).m_values.At(0));
      hi = std::max(hi, a.Node(i).m_values.At(0));
    }
    text += Format("node result 0: %g .. %g\n", lo, hi);
  }
  return text;
}
