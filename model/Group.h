#pragma once
#include <string>

class CArchive;

// A named group. Imports that name outline lines (the physical curves of a
// Gmsh mesh) make one per name, and each line refers to its group by id
// (LineGroups.h); clearing the model keeps the group list.
class CGroup {
 public:
  virtual ~CGroup() = default;
  void Serialize(CArchive& ar);  // id, name, colour

  int m_id = 0;
  int m_colour = 0xFFFFFF;
  std::string m_name = "Group";
};
