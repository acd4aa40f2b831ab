// Mutated .msh files through the Gmsh helper program: whatever Gmsh's
// library does with them in its own process (crash, abort, garbage), this
// process sees a message or a mesh, never a signal. The same bytes are also
// read as the helper's answer itself, the pipe's untrusted side.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzSupport.h"
#include "GmshMesh.h"
#include "GmshReader.h"
#include "GmshWire.h"
#include "Profile.h"

namespace {

const std::string& MeshPath() {
  static const std::string path = [] {
    char folder[] = "/tmp/velk-fuzz-gmsh-XXXXXX";
    if (!::mkdtemp(folder)) std::abort();
    return std::string(folder) + "/input.msh";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    InitialiseFuzzing();
    AppProfile().WriteInt("Gmsh", "TimeLimit", 5);
    return true;
  }();
  (void)ready;

  CGmshArrays arrays;
  CImportedMesh built;
  if (gmsh_wire::DecodeArrays(reinterpret_cast<const char*>(data), size, arrays)) BuildGmshMesh(arrays, built);

  std::FILE* file = std::fopen(MeshPath().c_str(), "wb");
  FUZZ_REQUIRE(file != nullptr);
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  CImportedMesh mesh;
  const std::string message = ReadGmshFile(MeshPath(), 1.0, mesh);
  FUZZ_REQUIRE(message.empty() ? !mesh.elements.empty() : mesh.nodes.empty());
  FUZZ_REQUIRE(mesh.NodeNumbersValid());
  return 0;
}
