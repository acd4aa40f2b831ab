// Gmsh's own tutorials, which users copy from, import as Gmsh meshes them:
// they Include and Merge files of their folder. They are read from the
// installed documentation (Debian's gmsh-doc), decompressed into a folder of
// the test's own; without it the test is skipped.
#include <gmsh.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "GmshReader.h"
#include "TestModels.h"

namespace {

const char* kTutorials = "/usr/share/doc/gmsh-doc/doc/gmsh/tutorial";

struct CCounts {
  std::size_t nodes = 0, triangles = 0;
};

// What Gmsh's library itself makes of the file in 2D: the triangles of the
// physical surfaces (all surfaces when there are none) and their nodes.
CCounts MeshedByGmsh(const std::string& path) {
  gmsh::initialize(0, nullptr, false);
  gmsh::option::setNumber("General.Terminal", 0);
  gmsh::open(path);
  gmsh::model::mesh::generate(2);
  gmsh::vectorpair groups, surfaces;
  gmsh::model::getPhysicalGroups(groups, 2);
  std::set<int> entities;
  for (const auto& [dim, tag] : groups) {
    std::vector<int> list;
    gmsh::model::getEntitiesForPhysicalGroup(dim, tag, list);
    entities.insert(list.begin(), list.end());
  }
  if (groups.empty()) {
    gmsh::model::getEntities(surfaces, 2);
    for (const auto& s : surfaces) entities.insert(s.second);
  }
  CCounts counts;
  std::set<std::size_t> nodes;
  for (int entity : entities) {
    std::vector<std::size_t> tags, nodeTags;
    gmsh::model::mesh::getElementsByType(2, tags, nodeTags, entity);
    counts.triangles += tags.size();
    nodes.insert(nodeTags.begin(), nodeTags.end());
  }
  counts.nodes = nodes.size();
  gmsh::finalize();
  return counts;
}

}  // namespace

TEST(GmshTutorials, TutorialsThatIncludeAndMergeFilesImportWithGmshsCounts) {
  namespace fs = std::filesystem;
  if (!fs::is_directory(kTutorials)) GTEST_SKIP() << "Gmsh's tutorials are not installed (gmsh-doc)";
  CTempFolder folder;
  for (const auto& entry : fs::directory_iterator(kTutorials)) {
    if (!entry.is_regular_file()) continue;
    const fs::path file = entry.path();
    if (file.extension() == ".gz") {
      const std::string command = "gzip -dc '" + file.string() + "' > '" + folder.Path(file.stem().string()) + "'";
      ASSERT_EQ(std::system(command.c_str()), 0) << command;
    } else {
      fs::copy_file(file, folder.Path(file.filename().string()));
    }
  }
  const struct {
    const char* name;
    double tolerance;  // relative
  } tutorials[] = {
      {"t2.geo", 0},  // Includes t1.geo
      {"t3.geo", 0},  // Includes t1.geo and extrudes it; its physical surface is the plane one
      {"t7.geo", 0},  // Merges a background mesh
      {"t8.geo", 0},  // Includes t1.geo, Merges views
      // Merges an anisotropic background mesh; Gmsh's own counts vary from
      // run to run by a few in ten thousand with this algorithm.
      {"t17.geo", 0.005},
  };
  for (const auto& t : tutorials) {
    const std::string path = folder.Path(t.name);
    ASSERT_TRUE(fs::exists(path)) << t.name;
    const CCounts gmsh = MeshedByGmsh(path);
    CImportedMesh mesh;
    ASSERT_EQ(ReadGmshFile(path, 1.0, mesh), "") << t.name;
    EXPECT_NEAR(static_cast<double>(mesh.nodes.size()), gmsh.nodes, t.tolerance * gmsh.nodes) << t.name;
    EXPECT_NEAR(static_cast<double>(mesh.elements.size()), gmsh.triangles, t.tolerance * gmsh.triangles) << t.name;
  }
}
