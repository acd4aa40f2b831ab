#include "Group.h"

#include "Archive.h"

void CGroup::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    ar << m_id << m_name << m_colour;
  else
    ar >> m_id >> m_name >> m_colour;
}
