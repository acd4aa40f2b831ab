#pragma once
#include <cstdio>
#include <string>

// Keeps a library's messages off standard output, which belongs to the
// program (velk-cli --json prints one JSON object there and nothing else):
// for the object's lifetime file descriptor 1 goes to a temporary file, and
// Finish gives what was written meanwhile. Where no temporary file can be
// made, nothing is captured. The whole process's standard output is taken,
// so the program itself must not print while a capture runs.
class COutputCapture {
 public:
  COutputCapture();
  ~COutputCapture() { Finish(); }
  COutputCapture(const COutputCapture&) = delete;
  COutputCapture& operator=(const COutputCapture&) = delete;

  // Restores standard output and returns the captured text (once; later
  // calls return "").
  std::string Finish();

 private:
  std::FILE* m_file = nullptr;  // owned temporary file
  int m_saved = -1;             // the original descriptor 1, owned
};
