#include "GmshImportCommand.h"

#include "Document.h"
#include "GmshReader.h"

bool ImportGmshCommand(CVELKDoc& doc, const std::string& path) {
  CMeshSizeDlg dialog;
  if (IsGmshGeometry(path) && !UserInterface().RunDialog(dialog)) return false;
  // Reading and meshing a large model takes a while: long work, as the
  // other imports.
  bool imported = false;
  UserInterface().RunLongWork([&] { imported = doc.ImportGmsh(path, dialog.m_factor); }, false);
  return imported;
}
