#pragma once
#include "Entity.h"
#include "Matrix.h"
#include "NodeName.h"

class CDisplaySettings;

// A mesh node. Its node number is its 1-based position in the node array of
// the analysis object; elements refer to it by that number and by pointer.
class CNode : public CEntity {
 public:
  CNode();
  void Serialize(CArchive& ar) override;
  // Also names the node "観測点<id>", the default name of an observation point.
  void SetId(int id) override;
  // A point in the node colour (selected: the selection colour); an
  // observation point adds a wire sphere of 1 % of the model diagonal.
  void Draw(const CDisplaySettings& settings) const;

  double X() const { return m_coordinates.At(0); }
  double Y() const { return m_coordinates.At(1); }

  CNodeName m_name;
  int m_observation = 0;  // non-zero: an observation point of the acoustic mode
  int m_bcId = 0;         // attached boundary condition, 0 = none
  CMatrix m_coordinates;  // (x, y, 0)
  CMatrix m_values;       // the mode's node result; flow: (phi, 0, 0)
};
