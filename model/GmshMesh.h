#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "ImportedMesh.h"

// What Gmsh's library hands over for one mesh, as plain arrays, so that what
// we make of it can be tested (and fuzzed) without Gmsh.
struct CGmshArrays {
  // One entry per element type in the mesh, as Gmsh names it ("Triangle 3",
  // "Quadrilateral 4", "Line 3", ...), with its dimension, order and count.
  struct CElementKind {
    std::string name;
    int dimension = 0;
    int order = 1;
    int nodesPerElement = 0;
    std::size_t count = 0;
  };

  std::vector<std::size_t> nodeTags;
  std::vector<double> coordinates;  // x, y, z of each node, in nodeTags order
  std::vector<CElementKind> kinds;
  std::vector<std::size_t> triangles;  // 3 node tags per 3-node triangle that becomes an element
  // The 2-node lines of physical curves: 2 node tags each, with the
  // physical tag of each line.
  std::vector<std::size_t> curveLines;
  std::vector<int> curvePhysicals;
  std::map<int, std::string> physicalNames;  // of the physical curves; unnamed ones are absent
  // The physical surface of each triangle, in the order of `triangles`
  // (empty where the mesh has no physical surfaces), and the names of the
  // physical surfaces; unnamed ones are absent.
  std::vector<int> trianglePhysicals;
  std::map<int, std::string> surfaceNames;
};

// Builds the nodes, elements, outline and line names of an import from a
// Gmsh mesh. Nodes keep the order of their tags; nodes that no triangle uses
// are dropped. The outline is the mesh's boundary: every closed chain of
// boundary edges becomes one contour, consecutive collinear edges of the
// same physical curve merged into one line, so lines end at corners and
// where the physical curve changes. A line on a physical curve is named by
// the curve's name (its tag when it has none); a triangle of a physical
// surface joins the element group of the surface, named the same way.
//
// Returns "" on success, otherwise the message for the user (nothing of the
// mesh is kept then): element kinds other than first-order triangles, lines
// and points, no triangle at all, a mesh outside the plane z = 0, or arrays
// that do not fit together.
std::string BuildGmshMesh(const CGmshArrays& in, CImportedMesh& out);

// What the mesh holds, for the messages: "Triangle 6: 120, Line 3: 40".
std::string DescribeElementKinds(const std::vector<CGmshArrays::CElementKind>& kinds);
