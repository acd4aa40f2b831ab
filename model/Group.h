#pragma once
#include <string>
#include <vector>

class CArchive;

// A named group. Imports that name outline lines (the physical curves of a
// Gmsh mesh) or elements (its physical surfaces) make one per name; each
// line or element refers to its group by id in its reserved field
// (LineGroups.h, ElementGroups.h), and a name shared by lines and elements
// is one group. Clearing the model keeps the group list.
class CGroup {
 public:
  virtual ~CGroup() = default;
  void Serialize(CArchive& ar);  // id, name, colour

  int m_id = 0;
  int m_colour = 0xFFFFFF;
  std::string m_name = "Group";
};

// The id of the group named `name`, appended with the next entity id when
// the list has none of that name yet.
int GroupIdForName(std::vector<CGroup>& groups, const std::string& name);
// The group of an id; null for 0 or an id no group has (a damaged file).
const CGroup* FindGroup(const std::vector<CGroup>& groups, int id);
