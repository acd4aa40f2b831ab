#pragma once
#include <memory>
#include <vector>

#include "LineEdgeIndex.h"
#include "Matrix.h"
#include "SparseLU.h"
#include "SystemMatrix.h"

class CBoundaryCondition;

// What the acoustic system takes from the model that does not change with
// the frequency: the element edges on the admittance and vibrating lines, the
// prescribed pressures, the matrix pattern and its symbolic factorisation.
// Gathered once per calculation (once for a whole sweep) on the calculating
// thread; the solves at the single frequencies only read it, so they may run
// on several threads at once. The model must not change while it is used.
struct CHelmholtzSetup {
  // An element edge on a condition line, in the order of the boundary walk:
  // lines in array order, on each line the elements in array order.
  struct CConditionEdge {
    int line;                             // outline line index
    const CBoundaryCondition* condition;  // borrowed: an entry of the mode's condition lists
    CLineEdge edge;
    double length;
  };

  std::vector<CConditionEdge> admittanceEdges;    // conditions of kind 2 and 3 (CBCAdmittance)
  std::vector<CConditionEdge> displacementEdges;  // conditions of kind 1
  std::vector<int> flags;                         // constraint flag per node
  CMatrix prescribed;                             // prescribed pressure per node
  std::unique_ptr<CSystemMatrix> prototype;       // owned zero matrix: the size and pattern of every system
  std::unique_ptr<CSparseLU> lu;                  // owned analysis of the prototype's pattern; sparse solver only
};
