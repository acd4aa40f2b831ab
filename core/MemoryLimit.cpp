#include "MemoryLimit.h"

#include <sys/resource.h>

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

// What the memory controller leaves: limit less usage, for cgroup v2 and v1
// as the process sees its own group.
double ControlGroupRoom() {
  double room = kUnlimited;
  const double v2max = NumberIn("/sys/fs/cgroup/memory.max"), v2use = NumberIn("/sys/fs/cgroup/memory.current");
  if (v2max > 0 && v2use >= 0) room = std::min(room, v2max - v2use);
  const double v1max = NumberIn("/sys/fs/cgroup/memory/memory.limit_in_bytes");
  const double v1use = NumberIn("/sys/fs/cgroup/memory/memory.usage_in_bytes");
  // v1 shows "no limit" as a number near 2^63.
  if (v1max > 0 && v1max < 1e18 && v1use >= 0) room = std::min(room, v1max - v1use);
  return room;
}

double AddressSpaceRoom() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kUnlimited;
  const double used = KilobytesLine("/proc/self/status", "VmSize");
  return static_cast<double>(limit.rlim_cur) - std::max(used, 0.0);
}

}  // namespace

double MemoryTheProcessMayUse() {
  double room = KilobytesLine("/proc/meminfo", "MemAvailable");
  if (room < 0) room = kUnlimited;
  room = std::min({room, ControlGroupRoom(), AddressSpaceRoom()});
  return std::max(room, 0.0);
}
