#include "GmshImportCommand.h"

#include "Document.h"
#include "GmshReader.h"

bool ImportGmsh(CVELKDoc& doc, const std::string& path, double meshSizeFactor) {
  CImportedMesh mesh;
  const std::string failure = ReadGmshFile(path, meshSizeFactor, mesh);
  if (!failure.empty()) {
    ShowMessage(failure);
    return false;
  }
  return doc.ImportMeshData(mesh);
}

bool ImportGmshCommand(CVELKDoc& doc, const std::string& path) {
  CMeshSizeDlg dialog;
  if (IsGmshGeometry(path) && !UserInterface().RunDialog(dialog)) return false;
  // Reading and meshing a large model takes a while: long work, as the
  // other imports.
  bool imported = false;
  UserInterface().RunLongWork([&] { imported = ImportGmsh(doc, path, dialog.m_factor); }, false);
  return imported;
}
