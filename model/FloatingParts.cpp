// Parts of the mesh that nothing holds in place. Each connected part needs
// its own prescribed values: without them its unknowns are fixed only up to
// a constant (one unknown per node) or a rigid motion (plane displacements),
// the system is singular, and an iterative solver may still "converge" to
// any of its solutions. Found before anything is assembled.
#include "Analysis.h"
#include "ConnectedParts.h"
#include "Format.h"
#include "Messages.h"
#include "PartHold.h"
#include "RigidPieces.h"
#include "UserInterface.h"

std::string CAnalysis::FloatingPartMessage(const std::vector<int>& held, PartHold rule, const char* remedy) const {
  const int d = DofsPerNode();
  const CConnectedParts parts = FindConnectedParts(*this);
  std::vector<CPartHold> holds(parts.Count());
  for (int i = 0; i < NodeCount(); ++i) {
    const bool heldX = held[i * d] != 0, heldY = d > 1 && held[i * d + 1] != 0;
    const int part = parts.partOfNode[i];
    if (part < 0) {
      // A node of no element has no equation of its own: only its values hold it.
      if (!heldX || (d > 1 && !heldY)) return Format(msg::kNodeOfNoElement, Node(i).m_id);
      continue;
    }
    holds[part].AddNode(Node(i), heldX, heldY);
  }
  for (int p = 0; p < parts.Count(); ++p) {
    const bool fixed = rule == PartHold::Rigid ? holds[p].HoldsRigidMotion() : holds[p].x;
    if (!fixed)
      return Format(msg::kFloatingPart, Element(parts.firstElement[p]).m_id, parts.elementCount[p], remedy);
  }
  // Held as a whole, a plate may still hold pieces that turn about a node.
  if (rule == PartHold::Rigid && d == 2)
    if (const CFreePiece free = FirstFreeRigidPiece(*this, held); free.firstElement >= 0)
      return Format(msg::kFloatingPart, Element(free.firstElement).m_id, free.elementCount, remedy);
  return "";
}

bool CAnalysis::RefuseFloatingParts(const std::vector<int>& held, PartHold rule, const char* remedy) {
  const std::string refusal = FloatingPartMessage(held, rule, remedy);
  if (refusal.empty()) return false;
  // As a singular system: the results stay, but no longer count as calculated.
  m_calculated = 0;
  ShowMessage(refusal);
  return true;
}
