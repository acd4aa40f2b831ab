#include <filesystem>

#include "FileBoundary.h"
#include "Format.h"
#include "StarterMaterials.h"
#include "StructureDialogs.h"
#include "StructureMessages.h"

void CMaterialDlg::OpenLibrary() {
  std::error_code error;
  if (!std::filesystem::exists(m_library.Path(), error) && !error) {
    for (const CMaterialFields& material : StarterMaterials()) m_library.AddOrOverwrite(material);
    // Read back what was written; if nothing could be written the starter
    // materials stay on offer, and closing tries again and tells.
    if (m_library.SaveIfChanged()) m_library.Read();
    return;
  }
  m_library.Read();
}

void CMaterialDlg::CloseLibrary() {
  if (!m_library.SaveIfChanged()) ShowMessage(Format(msg::kCannotWriteLibrary, PathAndWriteReason(m_library.Path()).c_str()));
}
