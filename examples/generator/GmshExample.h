#pragma once

class CAnalysis;

// The structural example made with Gmsh (plate-holes.velk): the geometry of
// PlateHolesGeometry() meshed by Gmsh's library, its conditions put on the
// lines by their physical names. Only the example program builds it, so
// that the mesh generators shared with the tests need no Gmsh.
void BuildPlateHoles(CAnalysis& analysis);
