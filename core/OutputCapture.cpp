/*
 * Points descriptor 1 at a temporary file and keeps a duplicate of the original, which Finish puts
 * back before it reads the file.
 */
#include "OutputCapture.h"

#include <unistd.h>

COutputCapture::COutputCapture() {
  std::fflush(stdout);
  m_file = std::tmpfile();
  if (!m_file) return;
  m_saved = dup(STDOUT_FILENO);
  if (m_saved < 0 || dup2(fileno(m_file), STDOUT_FILENO) < 0) {
    if (m_saved >= 0) close(m_saved);
    m_saved = -1;
    std::fclose(m_file);
    m_file = nullptr;
  }
}

std::string COutputCapture::Finish() {
  if (!m_file) return {};
  // Text still in stdio's buffer must reach the file before descriptor 1 changes back.
  std::fflush(stdout);
  dup2(m_saved, STDOUT_FILENO);
  close(m_saved);
  m_saved = -1;
  std::string text;
  std::rewind(m_file);
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0 && text.size() < (1 << 16)) text.append(buffer, n);
  std::fclose(m_file);
  m_file = nullptr;
  return text;
}
