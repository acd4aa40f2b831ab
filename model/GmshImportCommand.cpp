#include "GmshImportCommand.h"

#include "Document.h"
#include "GmshReader.h"

bool ImportGmshCommand(CVELKDoc& doc, const std::string& path) {
  CMeshSizeDlg dialog;
  if (IsGmshGeometry(path) && !UserInterface().RunDialog(dialog)) return false;
  return doc.ImportGmsh(path, dialog.m_factor);
}
