#pragma once
#include "Matrix.h"

class CArchive;

// Stores a 3-component vector as a CMatrix; on loading refuses any other
// count, since every reader of a point or a node result reads three
// components.
void SerializePoint(CArchive& ar, CMatrix& point);

// Loads a vector of any stored count and pads it with zeros to at least
// three components (boundary-condition values are read as (v0, v1, v2)).
void SerializeValues(CArchive& ar, CMatrix& values);
