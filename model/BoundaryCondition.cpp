#include "BoundaryCondition.h"

#include "Archive.h"
#include "VectorArchive.h"

void CBoundaryCondition::SetDefaults() {
  m_kind = -1;
  m_name.clear();
  m_values.Resize(3);
  m_flag1 = m_flag2 = m_flag3 = 0;
}

void CBoundaryCondition::Serialize(CArchive& ar) {
  CEntity::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_name << m_kind;
    m_values.Serialize(ar);
    ar << int32_t{3} << m_flag1 << m_flag2 << m_flag3;
    return;
  }
  ar >> m_name >> m_kind;
  SerializeValues(ar, m_values);
  // Files of the system always hold three flags; another count is read as
  // far as there are flags, the missing ones being 0.
  int32_t count = ar.ReadCount(4);
  int* flags[3] = {&m_flag1, &m_flag2, &m_flag3};
  for (int i = 0; i < 3; ++i) *flags[i] = 0;
  for (int32_t i = 0; i < count; ++i) {
    int32_t v = 0;
    ar >> v;
    if (i < 3) *flags[i] = v;
  }
}
