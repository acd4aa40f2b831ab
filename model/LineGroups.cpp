/*
 * Ties outline lines to named groups through the group id in m_reserved. AssignLineGroups writes
 * the ids, and the other functions read them back through the group list.
 */
#include "LineGroups.h"

#include <map>

#include "Analysis.h"

void AssignLineGroups(CAnalysis& analysis, const std::vector<std::string>& names) {
  std::map<std::string, int> ids;  // names seen, so that a long outline looks each up once
  for (int l = 0; l < analysis.LineCount() && l < static_cast<int>(names.size()); ++l) {
    // An unnamed line keeps whatever id it had, as do lines beyond the end of `names`.
    if (names[l].empty()) continue;
    // emplace adds only a new name: for "a", "b", "a" the third line reuses the first one's id.
    auto [it, added] = ids.emplace(names[l], 0);
    if (added) it->second = GroupIdForName(analysis.m_groups, names[l]);
    analysis.Line(l).m_reserved = it->second;
  }
}

std::string LineGroupName(const CAnalysis& analysis, const COutlineLine& line) {
  const CGroup* group = FindGroup(analysis.m_groups, line.m_reserved);
  return group ? group->m_name : "";
}

std::vector<std::string> LineGroupNames(const CAnalysis& analysis) {
  std::vector<std::string> names;
  for (const auto& group : analysis.m_groups) {
    for (int l = 0; l < analysis.LineCount(); ++l)
      if (analysis.Line(l).m_reserved == group.m_id && group.m_id != 0) {
        names.push_back(group.m_name);
        break;
      }
  }
  return names;
}

int SelectLinesOfGroup(CAnalysis& analysis, const std::string& name) {
  int count = 0;
  for (int l = 0; l < analysis.LineCount(); ++l) {
    COutlineLine& line = analysis.Line(l);
    // LineGroupName gives "" for a line without a group, so an empty name would otherwise select
    // all of those.
    if (line.m_visible && !name.empty() && LineGroupName(analysis, line) == name) {
      line.m_selected = 1;
      ++count;
    }
  }
  return count;
}
