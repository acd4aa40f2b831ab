#pragma once
#include <functional>
#include <string>

#include "ImportedMesh.h"

class CAnalysis;

// Triangle meshes made by program, for the examples, the benchmarks and the
// tests. Every mesh comes with its outline: each boundary edge is one outline
// line, each contour closed by repeating its first point.

// A w x h rectangle with its lower left corner at the origin, nx x ny cells,
// two triangles each (counter-clockwise).
CImportedMesh RectangleMesh(int nx, int ny, double w, double h);

// A channel [-length/2, length/2] x [-height/2, height/2] with a cylinder of
// the given radius at the origin: an O-grid of `rings` rings around the
// cylinder inside the square of side `height`, and structured blocks left
// and right of it. `segments` is the number of cells along each side of the
// square. The outline is the channel contour, then the cylinder contour.
CImportedMesh ChannelMesh(double length, double height, double radius, int segments, int rings);

// Writes the mesh in the mesh file format (".vor", Shift-JIS, CR LF) or the
// model text format (".txt", CR LF).
bool WriteMeshFile(const CImportedMesh& mesh, const std::string& path);
bool WriteModelTextFile(const CImportedMesh& mesh, const std::string& path);

// Builds the mesh into the (empty) analysis object.
void BuildModel(CAnalysis& analysis, const CImportedMesh& mesh);

// Gives every element the structural material and the thickness set.
void AssignToAllElements(CAnalysis& analysis, int materialId, int thicknessId);

// Attaches the condition to every visible outline line whose two end points
// satisfy the predicate; returns the number of lines.
int AttachToLines(CAnalysis& analysis, int bcId, const std::function<bool(double x, double y)>& onBoth);
