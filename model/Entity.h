#pragma once
#include <cstdint>

class CArchive;

// Base of nodes, elements, outline lines and boundary conditions. The id comes
// from the one counter g_nextEntityId, so it names one entity of any kind.
class CEntity {
 public:
  virtual ~CEntity() = default;
  // Stored as id, visible, reserved; the selected flag is not stored.
  virtual void Serialize(CArchive& ar);
  virtual void SetId(int id) { m_id = id; }

  int m_reserved = 0;
  int m_selected = 0;
  int m_visible = 1;
  int m_id = 0;
};

// The next free entity id: 1 after a model is cleared, stored in the project.
extern int g_nextEntityId;
// Takes the next id (post-increment).
int TakeNextEntityId();
