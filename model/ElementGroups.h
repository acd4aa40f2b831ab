#pragma once
#include <string>
#include <vector>

class CAnalysis;

// Named elements (Gmsh's physical surfaces: the regions of a part, such as
// two materials). An element's name is the name of a CGroup of the analysis
// object's group list, and the element keeps the group's id in its reserved
// field (0: no group). The project file has always stored both, so a
// project with element groups is an ordinary project of the same version,
// and one without them is written byte for byte as before.

// names: the distinct group names; groupOfElement: for each element the
// position of its name in names, -1 for none. A name that a line group
// already carries is the same group.
void AssignElementGroups(CAnalysis& analysis, const std::vector<std::string>& names,
                         const std::vector<int>& groupOfElement);
// The distinct names that elements carry, in group-list order.
std::vector<std::string> ElementGroupNames(const CAnalysis& analysis);
// Selects every visible element of the group `name`; returns how many.
int SelectElementsOfGroup(CAnalysis& analysis, const std::string& name);

// How many outline lines and elements each group holds, in group-list
// order; groups that hold nothing are left out.
struct CGroupCount {
  std::string name;
  int lines = 0, elements = 0;
};
std::vector<CGroupCount> GroupCounts(const CAnalysis& analysis);
