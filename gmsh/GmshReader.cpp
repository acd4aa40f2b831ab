#include "GmshReader.h"

#include <gmsh.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include "Format.h"
#include "GeoScriptCheck.h"
#include "GmshMesh.h"
#include "GmshMessages.h"
#include "Messages.h"

namespace {

constexpr int kLine2 = 1;      // Gmsh's element type of the 2-node line
constexpr int kTriangle3 = 2;  // and of the 3-node triangle

bool HasSuffix(const std::string& path, const char* suffix) {
  const std::string s(suffix);
  if (path.size() < s.size()) return false;
  return std::equal(s.begin(), s.end(), path.end() - s.size(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// One use of the library: it keeps its model in global state, so every read
// starts from a fresh one and leaves nothing behind. The library writes
// nothing to the terminal and reads no configuration file of the user.
class CGmshSession {
 public:
  CGmshSession() {
    gmsh::initialize(0, nullptr, false);
    gmsh::option::setNumber("General.Terminal", 0);
    gmsh::option::setNumber("General.AbortOnError", 3);
    gmsh::logger::start();
  }
  ~CGmshSession() {
    try {
      gmsh::logger::stop();
      gmsh::finalize();
    } catch (...) {
    }
  }
  CGmshSession(const CGmshSession&) = delete;
  CGmshSession& operator=(const CGmshSession&) = delete;

  // Gmsh's last error, "" when there was none.
  static std::string LastError() {
    std::string error;
    try {
      gmsh::logger::getLastError(error);
    } catch (...) {
    }
    return error;
  }
};

void CollectArrays(CGmshArrays& arrays) {
  std::vector<double> parametric;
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

  // Where physical surfaces are defined, only their triangles make the mesh,
  // as Gmsh itself saves only the elements of physical groups.
  gmsh::vectorpair surfaces;
  gmsh::model::getPhysicalGroups(surfaces, 2);
  if (surfaces.empty()) {
    for (std::size_t t = 0; t < types.size(); ++t)
      if (types[t] == kTriangle3) arrays.triangles = std::move(nodeTags[t]);
  } else {
    std::map<int, int> entities;  // each surface entity with the first physical surface that holds it
    for (const auto& [dim, tag] : surfaces) {
      std::vector<int> list;
      gmsh::model::getEntitiesForPhysicalGroup(dim, tag, list);
      for (int entity : list) entities.emplace(entity, tag);
      std::string name;
      gmsh::model::getPhysicalName(dim, tag, name);
      if (!name.empty()) arrays.surfaceNames[tag] = name;
    }
    for (const auto& [entity, physical] : entities) {
      std::vector<std::size_t> tags, nodes;  // fresh: the library fills arrays it finds sized
      gmsh::model::mesh::getElementsByType(kTriangle3, tags, nodes, entity);
      arrays.triangles.insert(arrays.triangles.end(), nodes.begin(), nodes.end());
      arrays.trianglePhysicals.insert(arrays.trianglePhysicals.end(), nodes.size() / 3, physical);
    }
  }

  gmsh::vectorpair curves;
  gmsh::model::getPhysicalGroups(curves, 1);
  for (const auto& [dim, physical] : curves) {
    std::string name;
    gmsh::model::getPhysicalName(dim, physical, name);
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

std::string GmshFailure() {
  const std::string error = CGmshSession::LastError();
  return error.empty() ? std::string(msg::kWrongFormat) : std::string(msg::kWrongFormat) + "\r\nGmsh: " + error;
}

// Opens the file in the current session (and meshes a geometry); "" or the
// failure.
std::string ReadWithSession(const std::string& path, bool geometry, double meshSizeFactor, CGmshArrays& arrays) {
  gmsh::open(path);
  if (!CGmshSession::LastError().empty()) return GmshFailure();
  if (geometry) {
    double factor = 1;
    gmsh::option::getNumber("Mesh.MeshSizeFactor", factor);
    gmsh::option::setNumber("Mesh.MeshSizeFactor", factor * meshSizeFactor);
    gmsh::model::mesh::clear();
    gmsh::model::mesh::generate(2);
    if (!CGmshSession::LastError().empty()) return GmshFailure();
  }
  CollectArrays(arrays);
  return "";
}

}  // namespace

bool IsGmshGeometry(const std::string& path) { return HasSuffix(path, ".geo"); }
bool IsGmshFile(const std::string& path) { return HasSuffix(path, ".msh") || IsGmshGeometry(path); }

std::string ReadGmshFile(const std::string& path, double meshSizeFactor, CImportedMesh& mesh) {
  mesh = {};
  const bool geometry = IsGmshGeometry(path);
  {
    std::ifstream in(path, std::ios::binary);
    if (!in) return msg::kCannotOpenFile;
    if (geometry) {
      const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (in.bad()) return msg::kCannotOpenFile;
      if (const std::string statement = GeoScriptRefusal(script); !statement.empty())
        return Format(msg::kGeoStatementRefused, statement.c_str());
    } else {
      std::string head(12, '\0');
      in.read(head.data(), static_cast<std::streamsize>(head.size()));
      head.resize(static_cast<std::size_t>(in.gcount()));
      if (head.rfind("$MeshFormat", 0) != 0) return msg::kWrongFormat;
    }
  }
  if (geometry && !(meshSizeFactor > 0 && std::isfinite(meshSizeFactor))) return msg::kMeshSizeFactor;

  CGmshArrays arrays;
  std::string failure;
  try {
    CGmshSession session;
    try {
      failure = ReadWithSession(path, geometry, meshSizeFactor, arrays);
    } catch (...) {
      failure = GmshFailure();
    }
  } catch (...) {
    failure = msg::kWrongFormat;
  }
  if (!failure.empty()) return failure;
  return BuildGmshMesh(arrays, mesh);
}
