// velk-gmsh-reader FILE geo|msh FACTOR MEMORY CPU OUTPUT: the only program that runs Gmsh's
// library. It gives up what it does not need (GmshSandbox.h), reads FILE (a
// mesh as it is, a geometry meshed in 2D with its mesh sizes times FACTOR)
// and writes the mesh as the records of GmshWire.h, at most OUTPUT bytes:
// into descriptor 3 when the starting program handed over a memory file
// there (no hand-over through a pipe's small buffer, which costs a large
// mesh dearly on a busy machine), else to standard output, which it closes
// at the end. The program that started it trusts none of it.
//
// Exit status: 0 with the mesh written; 2 Gmsh's own error (an error record
// written); 3 out of memory; 4 the sandbox could not be set up; 5 a wrong
// command line.
#include <gmsh.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <new>
#include <string>

#include "GmshCollect.h"
#include "GmshSandbox.h"
#include "GmshWire.h"

namespace {

int g_output = STDOUT_FILENO;

bool WriteAll(const void* bytes, std::size_t size) {
  const char* p = static_cast<const char*>(bytes);
  while (size > 0) {
    const ssize_t n = ::write(g_output, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool WriteAll(const std::string& bytes) { return WriteAll(bytes.data(), bytes.size()); }

void SendError(const std::string& text) { WriteAll(gmsh_wire::RecordHeader(gmsh_wire::kError, text.size()) + text); }

// Leaves at once: the library's clean-up of a large mesh takes longer than
// the process's end, and nothing of it is needed.
[[noreturn]] void Finish(int status) { ::_exit(status); }

[[noreturn]] void FailWithGmshError() {
  std::string error;
  try {
    gmsh::logger::getLastError(error);
  } catch (...) {
  }
  SendError(error.substr(0, 4096));
  Finish(2);
}

bool GmshFailed() {
  std::string error;
  gmsh::logger::getLastError(error);
  return !error.empty();
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

int main(int argc, char** argv) {
  // Ends with the program that started it.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() == 1) Finish(5);
  if (argc != 7) Finish(5);
  const std::string path = argv[1];
  const bool geometry = std::string(argv[2]) == "geo";
  char* end = nullptr;
  const double factor = std::strtod(argv[3], &end);
  const unsigned long long memory = std::strtoull(argv[4], nullptr, 10);
  const long cpu = std::strtol(argv[5], nullptr, 10);
  const unsigned long long output = std::strtoull(argv[6], nullptr, 10);
  if (::fcntl(3, F_GETFD) != -1) g_output = 3;
  if (*end != '\0' || cpu <= 0) Finish(5);
  std::set_new_handler([] { Finish(3); });

  // Before the library starts: it writes nothing then either (not even the
  // preferences of its window toolkit).
  std::string why;
  if (!EnterGmshSandbox(FolderOf(path), static_cast<std::size_t>(memory), cpu, static_cast<std::size_t>(output), why)) Finish(4);
  try {
    gmsh::initialize(0, nullptr, false);
    gmsh::option::setNumber("General.Terminal", 0);
    gmsh::option::setNumber("General.AbortOnError", 3);
    gmsh::logger::start();
  } catch (...) {
    Finish(2);
  }

  CGmshArrays arrays;
  try {
    gmsh::open(path);
    if (GmshFailed()) FailWithGmshError();
    if (geometry) {
      double fileFactor = 1;
      gmsh::option::getNumber("Mesh.MeshSizeFactor", fileFactor);
      gmsh::option::setNumber("Mesh.MeshSizeFactor", fileFactor * factor);
      gmsh::model::mesh::clear();
      gmsh::model::mesh::generate(2);
      if (GmshFailed()) FailWithGmshError();
    }
    CollectGmshArrays(arrays);
    std::size_t elements = 0;
    for (const auto& kind : arrays.kinds) elements += kind.count;
    WriteAll(gmsh_wire::CountRecord(elements));
  } catch (const std::bad_alloc&) {
    Finish(3);
  } catch (...) {
    FailWithGmshError();
  }
  // Straight from the arrays' memory into the pipe.
  gmsh_wire::WriteArrays(arrays, [](const void* bytes, std::size_t size) { return WriteAll(bytes, size); });
  // The reader sees the end now, not once the process has freed its memory.
  ::close(STDOUT_FILENO);
  Finish(0);
}
