#pragma once
#include <string>

#include "ImportedMesh.h"

// Reads a mesh through Gmsh: a ".msh" file (MSH 2.2 or 4.1, ASCII or
// binary) as it is, or a ".geo" geometry, which Gmsh meshes in 2D with its
// mesh sizes multiplied by meshSizeFactor (the factor is not used for
// ".msh"). Gmsh's library runs in the helper program velk-gmsh-reader
// (RunGmshHelper), never in this process; what becomes of the mesh is
// BuildGmshMesh's (GmshMesh.h).
//
// Returns "" on success, otherwise the message for the user: the file cannot
// be read or is no regular file, it is no mesh file (a ".msh" must begin
// with "$MeshFormat"), Gmsh's own error, the helper's failure (a crash, the
// time limit, too many elements, the import cancelled), or what
// BuildGmshMesh refuses. Nothing of the mesh is kept on failure.
std::string ReadGmshFile(const std::string& path, double meshSizeFactor, CImportedMesh& mesh);

// Whether the name ends in ".msh" or ".geo" (any case): the files of this reader.
bool IsGmshFile(const std::string& path);
bool IsGmshGeometry(const std::string& path);
