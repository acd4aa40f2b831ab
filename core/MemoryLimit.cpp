#include "MemoryLimit.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace {

constexpr double kUnlimited = std::numeric_limits<double>::infinity();

// The first number of a file, or a negative value when there is none ("max").
double NumberIn(const std::string& path) {
  double value = -1;
  if (std::FILE* f = std::fopen(path.c_str(), "r")) {
    if (std::fscanf(f, "%lf", &value) != 1) value = -1;
    std::fclose(f);
  }
  return value;
}

// A "Name: value kB" line of a /proc file, in bytes; negative when missing.
double KilobytesLine(const char* path, const char* name) {
  double kb = -1;
  if (std::FILE* f = std::fopen(path, "r")) {
    char line[256];
    const size_t length = std::strlen(name);
    while (std::fgets(line, sizeof line, f))
      if (std::strncmp(line, name, length) == 0 && line[length] == ':') {
        std::sscanf(line + length + 1, "%lf", &kb);
        break;
      }
    std::fclose(f);
  }
  return kb >= 0 ? kb * 1024.0 : -1;
}

// What the memory controller leaves: limit less usage. For cgroup v2 every
// level of the process's own group up to the root may set a limit, and the
// tightest counts; cgroup v1 as the process sees its group.
double ControlGroupRoom() {
  double room = kUnlimited;
  std::string group;
  if (std::FILE* f = std::fopen("/proc/self/cgroup", "r")) {
    char line[4096];
    while (std::fgets(line, sizeof line, f))
      if (std::strncmp(line, "0::", 3) == 0) {
        group = line + 3;
        while (!group.empty() && (group.back() == '\n' || group.back() == '\r')) group.pop_back();
      }
    std::fclose(f);
  }
  for (std::string g = group.empty() ? "/" : group;;) {
    const std::string folder = "/sys/fs/cgroup" + (g == "/" ? std::string() : g);
    const double max = NumberIn(folder + "/memory.max"), used = NumberIn(folder + "/memory.current");
    if (max > 0 && used >= 0) room = std::min(room, max - used);
    if (g == "/" || g.empty()) break;
    const size_t slash = g.rfind('/');
    g = slash == 0 || slash == std::string::npos ? "/" : g.substr(0, slash);
  }
  const double v1max = NumberIn("/sys/fs/cgroup/memory/memory.limit_in_bytes");
  const double v1use = NumberIn("/sys/fs/cgroup/memory/memory.usage_in_bytes");
  // v1 shows "no limit" as a number near 2^63.
  if (v1max > 0 && v1max < 1e18 && v1use >= 0) room = std::min(room, v1max - v1use);
  return room;
}

// The kernel's available memory (MemAvailable), else the free pages.
double AvailableRoom() {
  const double available = KilobytesLine("/proc/meminfo", "MemAvailable");
  if (available >= 0) return available;
  const long pages = sysconf(_SC_AVPHYS_PAGES), size = sysconf(_SC_PAGESIZE);
  return pages > 0 && size > 0 ? static_cast<double>(pages) * size : kUnlimited;
}

double AddressSpaceRoom() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kUnlimited;
  const double used = KilobytesLine("/proc/self/status", "VmSize");
  return static_cast<double>(limit.rlim_cur) - std::max(used, 0.0);
}

}  // namespace

double MemoryTheProcessMayUse() {
  const double room = std::min({AvailableRoom(), ControlGroupRoom(), AddressSpaceRoom()});
  return std::max(room, 0.0);
}
