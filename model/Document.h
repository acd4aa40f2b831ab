#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Analysis.h"

// The single document: owns the analysis object of the current mode, switches
// modes, saves and loads the project file, imports meshes and exports the
// result text. The file dialogs belong to the shell; these operations take
// the chosen path.
//
// Project file: the string "VELK", the version 103, the mode, then the mode's
// body (the analysis object's Serialize).
class CVELKDoc {
 public:
  static constexpr int kVersion = 103;

  CVELKDoc();
  ~CVELKDoc();
  CVELKDoc(const CVELKDoc&) = delete;
  CVELKDoc& operator=(const CVELKDoc&) = delete;

  CAnalysis* Analysis() { return m_analysis.get(); }
  // Counts the analysis objects made (new, open, import, mode): another
  // value means another model.
  unsigned ModelGeneration() const { return m_generation; }

  // File > New: an empty analysis object of the current mode.
  bool OnNewDocument();
  void DeleteAnalysisObjects();
  void CreateAnalysis(int mode);
  // Switching to another mode discards the model without asking.
  void SetMode(int mode);

  // Storing writes the project; loading reads one (see OpenProject for the
  // failures). A file of another magic or version gives "非対応のﾌｧｲﾙです".
  void Serialize(CArchive& ar);
  // Reads a project; on any failure (the file cannot be read, is damaged,
  // holds a point the model cannot use, does not fit into memory) the
  // document is empty (of the current mode) after a message, and false is
  // returned.
  bool OpenProject(const std::string& path);
  // The same for the bytes of a project file (the path is not changed).
  bool LoadProjectBytes(std::vector<uint8_t> bytes);
  // Writes the project as WriteFileAtomically does, so a failed save keeps
  // the old file; false after a message. Texts that Shift-JIS cannot hold
  // are named first, and the user may cancel (false without a message).
  bool SaveProject(const std::string& path);

  // The imports replace the model (an empty one on failure).
  bool ImportMesh(const std::string& path);
  bool ImportModelText(const std::string& path);
  // A mesh that a reader of its own has read (the Gmsh import,
  // gmsh/GmshImportCommand.h): the model is replaced by it.
  bool ImportMeshData(const struct CImportedMesh& mesh);

  // The mode's tables of all nodes (and of whatever else is selected); false
  // after "計算が実行されていません" before a calculation.
  bool ResultExportText(std::string& text);
  bool ExportResults(const std::string& path);

  bool IsModified() const { return m_modified; }
  // A change of the flag is told to the user interface.
  void SetModifiedFlag(bool modified = true);
  const std::string& PathName() const { return m_pathName; }
  void SetPathName(const std::string& path) { m_pathName = path; }

 private:
  // False when the header is refused; a damaged body throws CArchiveException.
  bool Load(CArchive& ar);
  bool BuildFromImport(int status, const struct CImportedMesh& mesh);
  bool Import(const std::string& path, bool meshFile);
  // A file that could not be read or used: the message, an empty document,
  // the views redrawn; false.
  bool RefuseFile(const std::string& message);

  std::unique_ptr<CAnalysis> m_analysis;  // the object of g_analysisMode
  bool m_modified = false;
  std::string m_pathName;
  unsigned m_generation = 0;
};

extern CVELKDoc* g_pDocument;

// Before a save that would change texts (Shift-JIS lacks some of their
// characters, which become '?'): names them and asks whether to save
// anyway; true when there are none or the user says OK.
bool ConfirmChangedTexts(const std::vector<std::string>& texts);
