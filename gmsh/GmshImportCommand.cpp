#include "GmshImportCommand.h"

#include <cmath>

#include "Document.h"
#include "GmshMessages.h"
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

bool UsableMeshSizeFactor(double factor) { return factor > 0 && std::isfinite(factor); }

bool ImportGmshCommand(CVELKDoc& doc, const std::string& path) {
  CMeshSizeDlg dialog;
  if (IsGmshGeometry(path)) {
    // A factor Gmsh cannot use is named, and the dialog asks again with it.
    for (;;) {
      if (!UserInterface().RunDialog(dialog)) return false;
      if (UsableMeshSizeFactor(dialog.m_factor)) break;
      ShowMessage(msg::kMeshSizeFactor);
      if (!UserInterface().CanAsk()) return false;
    }
  }
  // Reading and meshing a large model takes a while: long work, which the
  // user may cancel; Gmsh's helper is then stopped and the model stays.
  bool imported = false;
  UserInterface().RunLongWork([&] { imported = ImportGmsh(doc, path, dialog.m_factor); }, true);
  return imported;
}
