/*
 * Gives a node its default name along with its id, and stores or loads its fields in one fixed
 * order that both branches of Serialize must share.
 */
#include "Node.h"

#include "Archive.h"
#include "CoordinateLimits.h"
#include "VectorArchive.h"

CNode::CNode() : m_coordinates(3), m_values(3) {}

void CNode::SetId(int id) {
  CEntity::SetId(id);
  // Replaces whatever name the node had.
  m_name.SetDefault(id);
}

void CNode::Serialize(CArchive& ar) {
  CEntity::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_bcId;
    m_name.Serialize(ar);
    ar << m_observation;
  } else {
    ar >> m_bcId;
    m_name.Serialize(ar);
    ar >> m_observation;
  }
  SerializePoint(ar, m_coordinates);
  if (ar.IsLoading()) RefuseUnusablePoint(kNodeIdEntity, m_id, m_coordinates);
  SerializePoint(ar, m_values);
}
