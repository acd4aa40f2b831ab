// Gmsh looks for NAME.opt beside every file it opens and runs what it finds
// as a script, before we could look at it. In the helper program these two
// calls of the C library stand in for the library's own: a name ending in
// ".opt" is "not there", so no option file is ever seen or read, whatever
// it holds. Everything else goes to the C library as before.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {
bool IsOptionFile(const char* path) {
  const std::size_t n = path ? std::strlen(path) : 0;
  return n >= 4 && ::strcasecmp(path + n - 4, ".opt") == 0;
}
}  // namespace

extern "C" int stat(const char* __restrict path, struct stat* __restrict buf) noexcept {
  if (IsOptionFile(path)) {
    errno = ENOENT;
    return -1;
  }
  return ::fstatat(AT_FDCWD, path, buf, 0);
}

extern "C" FILE* fopen(const char* __restrict path, const char* __restrict mode) {
  using Open = FILE* (*)(const char*, const char*);
  static const Open real = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "fopen"));
  if (IsOptionFile(path) || !real) {
    errno = ENOENT;
    return nullptr;
  }
  return real(path, mode);
}
