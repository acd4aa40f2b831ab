#pragma once
#include "GmshMesh.h"

// The arrays of the mesh in the current session of Gmsh's library (in the
// helper program, after a file was opened and, for a geometry, meshed).
// Where physical surfaces are defined only their triangles make the mesh,
// as Gmsh itself saves only the elements of physical groups; each triangle
// then carries the tag of its physical surface.
void CollectGmshArrays(CGmshArrays& arrays);
