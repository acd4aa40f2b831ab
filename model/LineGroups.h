#pragma once
#include <string>
#include <vector>

class CAnalysis;
class COutlineLine;

// Named outline lines. A line's name is the name of a CGroup of the
// analysis object's group list, and the line keeps the group's id in its
// reserved field (0: no name). The project file has always stored both, so a
// project with named lines is an ordinary project of the same version, and
// one without names reads as before.

// names: one per outline line ("" for none). Makes one group per distinct
// name, in the order of first use, with ids from the entity counter.
void AssignLineGroups(CAnalysis& analysis, const std::vector<std::string>& names);
// The name of the line's group, "" when it has none.
std::string LineGroupName(const CAnalysis& analysis, const COutlineLine& line);
// The distinct names that lines carry, in group-list order.
std::vector<std::string> LineGroupNames(const CAnalysis& analysis);
// Selects every visible line named `name`; returns how many lines that is.
int SelectLinesOfGroup(CAnalysis& analysis, const std::string& name);
