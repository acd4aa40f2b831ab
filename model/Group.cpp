/*
 * Stores a group and looks groups up by linear search, with id 0 standing for no group whether the
 * search is by name or by id.
 */
#include "Group.h"

#include "Archive.h"
#include "Entity.h"

void CGroup::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    ar << m_id << m_name << m_colour;
  else
    ar >> m_id >> m_name >> m_colour;
}

int GroupIdForName(std::vector<CGroup>& groups, const std::string& name) {
  for (const CGroup& group : groups)
    if (group.m_name == name && group.m_id != 0) return group.m_id;
  CGroup group;
  group.m_id = TakeNextEntityId();
  group.m_name = name;
  // Appending can move the whole list, so a pointer from FindGroup must not be kept across a call
  // that may add a group.
  groups.push_back(group);
  return group.m_id;
}

const CGroup* FindGroup(const std::vector<CGroup>& groups, int id) {
  if (id == 0) return nullptr;
  for (const CGroup& group : groups)
    if (group.m_id == id) return &group;
  return nullptr;
}
