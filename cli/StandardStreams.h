#pragma once
#include <string>

// "-" for a file that a command reads or writes whole: standard input or
// standard output. The engine only reads and writes named files, so standard
// input is held in an anonymous memory file, and what goes to standard
// output is written into a private temporary folder first and copied out
// once it is complete (a failed write prints nothing).

bool IsStandardStream(const std::string& file);

// Standard input as a file the engine can open by name.
class CStandardInput {
 public:
  CStandardInput();
  ~CStandardInput();
  CStandardInput(const CStandardInput&) = delete;
  CStandardInput& operator=(const CStandardInput&) = delete;
  // False when standard input could not be read (Path() is then empty).
  bool Ok() const { return m_fd >= 0; }
  const std::string& Path() const { return m_path; }

 private:
  int m_fd = -1;
  std::string m_path;
};

// A file name for the engine to write, copied to standard output by Copy.
class CStandardOutput {
 public:
  // name: the file's name in the temporary folder (its ending chooses the
  // format where the writer asks, e.g. "out.vtu").
  explicit CStandardOutput(const std::string& name);
  ~CStandardOutput();
  CStandardOutput(const CStandardOutput&) = delete;
  CStandardOutput& operator=(const CStandardOutput&) = delete;
  const std::string& Path() const { return m_path; }
  // Copies the written file to standard output; false when it cannot.
  bool Copy() const;

 private:
  std::string m_folder;  // owned, removed with everything in it
  std::string m_path;
};
