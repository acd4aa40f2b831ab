/*
 * Both branches must keep the same field order, or loading misreads.
 */
#include "ThicknessProperty.h"

#include "Archive.h"

void CThicknessProperty::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    ar << m_id << m_name << m_thickness;
  else
    ar >> m_id >> m_name >> m_thickness;
}
