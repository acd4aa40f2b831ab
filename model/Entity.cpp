/*
 * Numbers entities from one shared counter and archives their common fields; loading leaves an
 * entity unselected.
 */
#include "Entity.h"

#include "Archive.h"

int g_nextEntityId = 1;

int TakeNextEntityId() { return g_nextEntityId++; }

void CEntity::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_id << m_visible << m_reserved;
  } else {
    ar >> m_id >> m_visible >> m_reserved;
    m_selected = 0;
  }
}
