/*
 * Finds the program's resource folder from the place of the running executable, or else uses a
 * path fixed at build time.
 */
#include "ShareFolder.h"

#include <filesystem>
#include <system_error>

namespace {
std::string ExecutableFolder() {
  std::error_code ec;
  // Linux keeps this link to the running program; if it cannot be read, the current directory
  // stands in.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : exe.parent_path().string();
}
}  // namespace

std::string ShareFolderFor(const std::string& executableFolder) {
  // For "/usr/bin" the folder returned is "/usr/share/velk/".
  const std::filesystem::path installed = std::filesystem::path(executableFolder) / ".." / "share" / "velk";
  std::error_code ec;
  // The help index marks a complete installation.
  if (std::filesystem::exists(installed / "manual" / "index.html", ec))
    return installed.lexically_normal().string() + "/";
  return VELK_CHECKOUT_RESOURCES "/";
}

std::string ShareFolder() {
  static const std::string folder = ShareFolderFor(ExecutableFolder());
  return folder;
}
