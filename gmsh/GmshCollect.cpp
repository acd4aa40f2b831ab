/*
 * Copies the mesh of Gmsh's current model into plain arrays: the nodes, a tally of the element
 * kinds, the triangles and the lines of the physical curves. Triangles and lines refer to nodes by
 * Gmsh's tags, not by position. The physical surfaces decide which triangles are taken and what
 * the tally counts. Results are appended, and kinds is indexed in step with the list of types, so
 * the arrays must come in empty.
 */
#include "GmshCollect.h"

#include <gmsh.h>

#include <map>

namespace {
constexpr int kLine2 = 1;      // Gmsh's element type of the 2-node line
constexpr int kTriangle3 = 2;  // and of the 3-node triangle
}  // namespace

void CollectGmshArrays(CGmshArrays& arrays) {
  std::vector<double> parametric;
  // The two -1 ask for the nodes of every entity; each tag has three coordinates, and parametric
  // ones are not requested.
  gmsh::model::mesh::getNodes(arrays.nodeTags, arrays.coordinates, parametric, -1, -1, false, false);

  std::vector<int> types;
  std::vector<std::vector<std::size_t>> elementTags, nodeTags;
  gmsh::model::mesh::getElements(types, elementTags, nodeTags);
  for (std::size_t t = 0; t < types.size(); ++t) {
    CGmshArrays::CElementKind kind;
    std::vector<double> local;
    int primary = 0;
    gmsh::model::mesh::getElementProperties(types[t], kind.name, kind.dimension, kind.order, kind.nodesPerElement,
                                            local, primary);
    kind.count = elementTags[t].size();
    arrays.kinds.push_back(kind);
  }

  gmsh::vectorpair surfaces;
  gmsh::model::getPhysicalGroups(surfaces, 2);
  // With physical surfaces the counts restart at zero and are summed again below from the chosen
  // entities: of 100 triangles with 60 inside physical surfaces, 60 remain.
  if (!surfaces.empty()) {
    // Surface elements outside the physical surfaces are not part of the
    // mesh (an extrusion's recombined sides): they do not count as kinds.
    for (std::size_t t = 0; t < types.size(); ++t)
      if (arrays.kinds[t].dimension == 2) arrays.kinds[t].count = 0;
  }
  if (surfaces.empty()) {
    // Gmsh lists each type once, so this moves at most one array; trianglePhysicals stays empty in
    // this case.
    for (std::size_t t = 0; t < types.size(); ++t)
      if (types[t] == kTriangle3) arrays.triangles = std::move(nodeTags[t]);
  } else {
    // An entity in several physical surfaces belongs to the first of them.
    std::map<int, int> physicalOfEntity;
    for (const auto& [dim, physical] : surfaces) {
      std::string name;
      gmsh::model::getPhysicalName(dim, physical, name);
      if (!name.empty()) arrays.surfaceNames[physical] = name;
      std::vector<int> list;
      gmsh::model::getEntitiesForPhysicalGroup(dim, physical, list);
      for (int entity : list) physicalOfEntity.emplace(entity, physical);
    }
    // The map holds each entity once, so a surface shared by two groups does not deliver its
    // triangles twice.
    for (const auto& [entity, physical] : physicalOfEntity) {
      std::vector<int> entityTypes;
      std::vector<std::vector<std::size_t>> entityElements, entityNodes;
      gmsh::model::mesh::getElements(entityTypes, entityElements, entityNodes, 2, entity);
      for (std::size_t e = 0; e < entityTypes.size(); ++e)
        for (std::size_t t = 0; t < types.size(); ++t)
          if (types[t] == entityTypes[e]) arrays.kinds[t].count += entityElements[e].size();
      std::vector<std::size_t> tags, nodes;  // fresh: the library fills arrays it finds sized
      gmsh::model::mesh::getElementsByType(kTriangle3, tags, nodes, entity);
      arrays.triangles.insert(arrays.triangles.end(), nodes.begin(), nodes.end());
      // One physical tag per triangle, three nodes each: 12 node tags add 4 entries, keeping both
      // arrays in step.
      arrays.trianglePhysicals.insert(arrays.trianglePhysicals.end(), nodes.size() / 3, physical);
    }
  }

  gmsh::vectorpair curves;
  gmsh::model::getPhysicalGroups(curves, 1);
  // Unlike surfaces, a curve in two physical groups adds its lines once under each tag.
  for (const auto& [dim, physical] : curves) {
    std::string name;
    gmsh::model::getPhysicalName(dim, physical, name);
    // A group without a name gets no entry here, but its lines are still collected under its tag.
    if (!name.empty()) arrays.physicalNames[physical] = name;
    std::vector<int> entities;
    gmsh::model::getEntitiesForPhysicalGroup(dim, physical, entities);
    for (int entity : entities) {
      std::vector<std::size_t> tags, nodes;
      gmsh::model::mesh::getElementsByType(kLine2, tags, nodes, entity);
      arrays.curveLines.insert(arrays.curveLines.end(), nodes.begin(), nodes.end());
      arrays.curvePhysicals.insert(arrays.curvePhysicals.end(), nodes.size() / 2, physical);
    }
  }
}
