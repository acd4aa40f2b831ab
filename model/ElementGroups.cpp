/*
 * Links elements to named groups through the group id kept in m_reserved, where 0 means no group.
 * Assigning turns names into ids of the analysis object's group list; selecting and listing go
 * back from those ids to names. Several groups may share a name, so selection gathers all their
 * ids first, while the name list merges them.
 */
#include "ElementGroups.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "Analysis.h"

namespace {
// The ids of the groups named `name` (a damaged or hand-made file may give
// one name to several groups).
std::unordered_set<int> IdsOfName(const CAnalysis& analysis, const std::string& name) {
  std::unordered_set<int> ids;
  for (const CGroup& group : analysis.m_groups)
    if (group.m_id != 0 && group.m_name == name) ids.insert(group.m_id);
  return ids;
}
}  // namespace

void AssignElementGroups(CAnalysis& analysis, const std::vector<std::string>& names,
                         const std::vector<int>& groupOfElement) {
  std::vector<int> ids(names.size(), 0);  // made on first use, so an unused name makes no group
  const int count = std::min(analysis.ElementCount(), static_cast<int>(groupOfElement.size()));
  for (int e = 0; e < count; ++e) {
    const int g = groupOfElement[e];
    // A position outside names, such as -1, skips the element: it keeps the group it had and is
    // not reset to 0.
    if (g < 0 || g >= static_cast<int>(names.size())) continue;
    if (ids[g] == 0) ids[g] = GroupIdForName(analysis.m_groups, names[g]);
    analysis.Element(e).m_reserved = ids[g];
  }
}

std::vector<std::string> ElementGroupNames(const CAnalysis& analysis) {
  std::vector<std::string> names;
  // Groups that hold only lines are passed over, and a name shared by two groups is listed once,
  // at its first place.
  for (const CGroupCount& group : GroupCounts(analysis))
    if (group.elements > 0 && std::find(names.begin(), names.end(), group.name) == names.end())
      names.push_back(group.name);
  return names;
}

int SelectElementsOfGroup(CAnalysis& analysis, const std::string& name) {
  if (name.empty()) return 0;
  const std::unordered_set<int> ids = IdsOfName(analysis, name);
  int count = 0;
  for (int e = 0; e < analysis.ElementCount(); ++e) {
    CElement& element = analysis.Element(e);
    // Adds to the selection without clearing it first. An element that was already selected is
    // counted too, so the result is the number of matches, not of changes.
    if (element.m_visible && element.m_reserved != 0 && ids.count(element.m_reserved)) {
      element.m_selected = 1;
      ++count;
    }
  }
  return count;
}

std::vector<CGroupCount> GroupCounts(const CAnalysis& analysis) {
  std::unordered_map<int, CGroupCount> byId;
  for (int l = 0; l < analysis.LineCount(); ++l)
    if (const int id = analysis.Line(l).m_reserved) ++byId[id].lines;
  for (int e = 0; e < analysis.ElementCount(); ++e)
    if (const int id = analysis.Element(e).m_reserved) ++byId[id].elements;
  std::vector<CGroupCount> counts;
  for (const CGroup& group : analysis.m_groups) {
    // Walking the group list gives the order of the result. An id that entities carry but no group
    // in the list has is not reported.
    auto it = byId.find(group.m_id);
    if (group.m_id == 0 || it == byId.end()) continue;
    it->second.name = group.m_name;
    counts.push_back(it->second);
    byId.erase(it);  // a second group of the same id counts nothing again
  }
  return counts;
}
