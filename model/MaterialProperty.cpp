/*
 * Stores and loads a material in one fixed field order, which both branches must share.
 */
#include "MaterialProperty.h"

#include "Archive.h"

void CMaterialProperty::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    ar << m_id << m_name << m_constant3 << m_constant2 << m_constant1 << m_constant4 << m_description;
  else
    ar >> m_id >> m_name >> m_constant3 >> m_constant2 >> m_constant1 >> m_constant4 >> m_description;
}
