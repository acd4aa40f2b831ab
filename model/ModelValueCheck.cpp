// The values a calculation refuses before anything is built: what no
// equation can mean gets a message naming its entity, instead of a singular
// system or results that are not numbers.
#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "Analysis.h"
#include "CoordinateLimits.h"
#include "Format.h"
#include "Messages.h"

namespace {

bool Finite(const CMatrix& values) {
  for (int i = 0; i < values.Count(); ++i)
    if (!std::isfinite(values.At(i))) return false;
  return true;
}

// The first value that is not finite (the values are known to hold one).
double FirstNonFinite(const CMatrix& values) {
  for (int i = 0; i < values.Count(); ++i)
    if (!std::isfinite(values.At(i))) return values.At(i);
  return 0.0;
}

std::string CoordinateMessage(const char* entityFormat, int id, const CMatrix& p) {
  return Format(msg::kUnusableCoordinate, Format(entityFormat, id).c_str(), p.At(0), p.At(1));
}

std::string NodeValues(const CAnalysis& a) {
  for (const CNode& n : a.m_nodes)
    if (!UsableCoordinates(n.X(), n.Y())) return CoordinateMessage(kNodeIdEntity, n.m_id, n.m_coordinates);
  for (const COutlineLine& l : a.m_lines)
    for (const CMatrix* p : {&l.m_start, &l.m_end})
      if (!UsableCoordinates(p->At(0), p->At(1))) return CoordinateMessage(kLineIdEntity, l.m_id, *p);
  return "";
}

// An element whose area is below this part of the square of its longest
// edge is refused as flat: its height is below 2e-6 of that edge. A sliver
// of relative height 1e-3 (area 5e-4 of the square) is poor but usable; far
// flatter ones make the element's matrix hold entries up to the inverse of
// the ratio, which neither the direct solvers' rounding nor the iterations
// carry, and corners meant to lie on a line keep an area of rounding.
constexpr double kFlatAreaRatio = 1e-6;

double LongestEdgeSquared(const CElement& e) {
  double longest = 0;
  for (int c = 0; c < 3; ++c) {
    const CNode* p = e.Node(c);
    const CNode* q = e.Node((c + 1) % 3);
    const double dx = p->X() - q->X(), dy = p->Y() - q->Y();
    longest = std::max(longest, dx * dx + dy * dy);
  }
  return longest;
}

std::string ElementShapes(const CAnalysis& a) {
  for (int i = 0; i < a.ElementCount(); ++i) {
    const CElement& e = a.Element(i);
    for (int c = 0; c < 3; ++c) {
      const CNode* p = e.Node(c);
      const CNode* q = e.Node((c + 1) % 3);
      if (p == q || (p->X() == q->X() && p->Y() == q->Y()))
        return Format(msg::kCoincidentNodes, e.m_id, p->m_id, q->m_id);
    }
    const double area = e.Area();
    if (!(area > 0)) return Format(msg::kZeroAreaElement, e.m_id);
    const double ratio = area / LongestEdgeSquared(e);
    if (!(ratio >= kFlatAreaRatio)) return Format(msg::kFlatElement, e.m_id, area, ratio, kFlatAreaRatio);
  }
  return "";
}

template <class List>
std::string ConditionValues(CAnalysis& a, const List& entities) {
  for (const auto& entity : entities) {
    if (entity.m_bcId == 0) continue;
    const CBoundaryCondition* bc = a.FindBC(entity.m_bcId);
    if (bc && !Finite(bc->m_values))
      return Format(msg::kUnusableConditionValue, bc->m_name.c_str(), bc->m_id, FirstNonFinite(bc->m_values));
  }
  return "";
}

}  // namespace

std::string CAnalysis::UnusableValue() const {
  // FindBC is not const, but only looks.
  auto& self = const_cast<CAnalysis&>(*this);
  for (std::string refusal :
       {NodeValues(*this), ElementShapes(*this), ConditionValues(self, m_lines), ConditionValues(self, m_nodes)})
    if (!refusal.empty()) return refusal;
  return ModeUnusableValue();
}

namespace {

// The first refusal of the rule for a set of the list that an element uses
// (its id in the elements' `field`), in list order.
template <class List, class Rule>
std::string FirstRefusedUsed(const CAnalysis& a, int CElement::*field, const List& list, const Rule& rule) {
  std::unordered_set<int> used;
  for (int i = 0; i < a.ElementCount(); ++i) used.insert(a.Element(i).*field);
  for (const auto& set : list)
    if (used.count(set.m_id))
      if (std::string refusal = rule(set); !refusal.empty()) return refusal;
  return "";
}

}  // namespace

std::string CAnalysis::FirstRefusedMaterial(const std::function<std::string(const CMaterialProperty&)>& rule) const {
  return FirstRefusedUsed(*this, &CElement::m_materialId, m_materials, rule);
}

std::string CAnalysis::FirstRefusedThickness(const std::function<std::string(const CThicknessProperty&)>& rule) const {
  return FirstRefusedUsed(*this, &CElement::m_thicknessId, m_thicknesses, rule);
}
