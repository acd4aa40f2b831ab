#pragma once
#include <string>

#include "ImportedMesh.h"

// Reads a mesh through Gmsh's library: a ".msh" file (MSH 2.2 or 4.1, ASCII
// or binary) as it is, or a ".geo" geometry, which Gmsh meshes in 2D with
// its mesh sizes multiplied by meshSizeFactor (the factor is not used for
// ".msh"). What becomes of the mesh is BuildGmshMesh's (GmshMesh.h).
//
// Returns "" on success, otherwise the message for the user: the file cannot
// be read, it is no mesh file (a ".msh" must begin with "$MeshFormat", since
// Gmsh would run anything else as a script), a geometry script that does more
// than geometry (GeoScriptRefusal), Gmsh's own error, or what BuildGmshMesh
// refuses. Nothing of the mesh is kept on failure.
std::string ReadGmshFile(const std::string& path, double meshSizeFactor, CImportedMesh& mesh);

// Whether the name ends in ".msh" or ".geo" (any case): the files of this reader.
bool IsGmshFile(const std::string& path);
bool IsGmshGeometry(const std::string& path);
