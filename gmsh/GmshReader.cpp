#include "GmshReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "GmshHelperProcess.h"
#include "GmshMesh.h"
#include "GmshMessages.h"
#include "Messages.h"

namespace {

// Only the path's characters are lowered, so the suffix must be given in lower case: "PLATE.GEO"
// matches ".geo". The length test keeps the start iterator from falling before the path's
// beginning.
bool HasSuffix(const std::string& path, const char* suffix) {
  const std::string s(suffix);
  if (path.size() < s.size()) return false;
  return std::equal(s.begin(), s.end(), path.end() - s.size(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// A regular file that can be opened, and for a mesh one that begins as
// Gmsh's meshes do; "" or the message. Folders, pipes and devices never
// reach Gmsh.
std::string CheckInput(const std::string& path, bool geometry) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return msg::kCannotOpenFile;
  struct stat st;
  std::string failure;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    failure = msg::kCannotOpenFile;
  } else if (!geometry) {
    char head[11] = {};
    ssize_t n;
    do n = ::read(fd, head, sizeof head);
    while (n < 0 && errno == EINTR);
    if (n != static_cast<ssize_t>(sizeof head) || std::string(head, sizeof head) != "$MeshFormat")
      failure = n < 0 ? msg::kCannotOpenFile : msg::kWrongFormat;
  }
  ::close(fd);
  return failure;
}

}  // namespace

bool IsGmshGeometry(const std::string& path) { return HasSuffix(path, ".geo"); }
bool IsGmshFile(const std::string& path) { return HasSuffix(path, ".msh") || IsGmshGeometry(path); }

std::string ReadGmshFile(const std::string& path, double meshSizeFactor, CImportedMesh& mesh) {
  mesh = {};
  const bool geometry = IsGmshGeometry(path);
  if (std::string failure = CheckInput(path, geometry); !failure.empty()) return failure;
  if (geometry && !(meshSizeFactor > 0 && std::isfinite(meshSizeFactor))) return msg::kMeshSizeFactor;
  // Gmsh runs apart from us: what it hands back is checked on the way in
  // (RunGmshHelper) and again when the mesh is built.
  CGmshArrays arrays;
  if (std::string failure = RunGmshHelper(path, geometry, meshSizeFactor, arrays); !failure.empty()) return failure;
  return BuildGmshMesh(arrays, mesh);
}
