/*
 * Lets code that works on named files use standard input and output, by copying each stream whole
 * through a temporary store that lives as long as its object.
 */
#include "StandardStreams.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

bool IsStandardStream(const std::string& file) { return file == "-"; }

CStandardInput::CStandardInput() {
  const int fd = memfd_create("velk-stdin", MFD_CLOEXEC);
  if (fd < 0) return;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got == 0) break;
    // A short write counts as a failure too, so a truncated input is never offered as a file.
    if (got < 0 || ::write(fd, buffer, static_cast<size_t>(got)) != got) {
      ::close(fd);
      return;
    }
  }
  // Set only after the last byte, which keeps Ok() false on every earlier return.
  m_fd = fd;
  m_path = "/proc/self/fd/" + std::to_string(fd);
}

CStandardInput::~CStandardInput() {
  if (m_fd >= 0) ::close(m_fd);
}

CStandardOutput::CStandardOutput(const std::string& name) {
  std::string pattern = (std::filesystem::temp_directory_path() / "velk-cli-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return;  // the write into "" then fails and says so
  m_folder = pattern;
  m_path = m_folder + "/" + name;
}

CStandardOutput::~CStandardOutput() {
  if (m_folder.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(m_folder, ec);
}

bool CStandardOutput::Copy() const {
  std::ifstream in(m_path, std::ios::binary);
  if (!in) return false;
  std::fflush(stdout);
  char buffer[1 << 16];
  // The last, partly filled block makes read fail but still counts: 100000 bytes arrive as 65536
  // and then 34464.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    if (std::fwrite(buffer, 1, static_cast<size_t>(in.gcount()), stdout) != static_cast<size_t>(in.gcount()))
      return false;
  }
  return std::fflush(stdout) == 0 && !in.bad();
}
