#pragma once
#include <string>

class CArchive;

// A named group; only stored and loaded, nothing creates or uses one, and
// clearing the model keeps the group list.
class CGroup {
 public:
  virtual ~CGroup() = default;
  void Serialize(CArchive& ar);  // id, name, colour

  int m_id = 0;
  int m_colour = 0xFFFFFF;
  std::string m_name = "Group";
};
