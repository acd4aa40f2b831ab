#include "Document.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "AppState.h"
#include "ImportedMesh.h"
#include "LineGroups.h"
#include "MeshImport.h"
#include "Messages.h"
#include "ModeRegistry.h"
#include "ModelTextImport.h"
#include "Profile.h"
#include "ShiftJis.h"
#include "TextFileReader.h"
#include "UserInterface.h"

CVELKDoc* g_pDocument = nullptr;

CVELKDoc::CVELKDoc() {
  g_pDocument = this;
  m_analysis = CreateAnalysisObject(g_analysisMode);
}

CVELKDoc::~CVELKDoc() {
  DeleteAnalysisObjects();
  if (g_pDocument == this) g_pDocument = nullptr;
}

bool CVELKDoc::OnNewDocument() {
  m_modified = false;
  m_pathName.clear();
  g_displayKind = 0;
  if (m_analysis) CreateAnalysis(g_analysisMode);
  return true;
}

void CVELKDoc::DeleteAnalysisObjects() { m_analysis.reset(); }

void CVELKDoc::CreateAnalysis(int mode) {
  DeleteAnalysisObjects();
  g_analysisMode = mode;
  UserInterface().RebuildOperationTree(mode);
  m_analysis = CreateAnalysisObject(mode);
  // Every new analysis object starts from the user's display settings.
  CDisplaySettings settings;
  settings.Load(AppProfile());
  m_analysis->SetDisplaySettings(settings);
}

void CVELKDoc::SetMode(int mode) {
  if (mode == g_analysisMode) return;
  g_analysisMode = mode;
  DeleteAnalysisObjects();
  CreateAnalysis(mode);
  UserInterface().RebuildOperationTree(mode);
}

void CVELKDoc::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << std::string("VELK") << int32_t{kVersion} << int32_t{g_analysisMode};
    m_analysis->Serialize(ar, kVersion);
  } else {
    Load(ar);
  }
}

bool CVELKDoc::Load(CArchive& ar) {
  std::string magic;
  int32_t version = 0;
  try {
    ar >> magic >> version;
  } catch (const CArchiveException&) {
    magic.clear();
  }
  if (magic != "VELK" || version != kVersion) {
    ShowMessage(msg::kUnsupportedFile);
    OnNewDocument();
    return false;
  }
  OnNewDocument();
  int32_t mode = 0;
  ar >> mode;
  CreateAnalysis(mode);
  m_analysis->Serialize(ar, kVersion);
  UserInterface().RebuildOperationTree(g_analysisMode);
  UserInterface().UpdateAllViews();
  return true;
}

bool CVELKDoc::OpenProject(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ShowMessage(msg::kCannotOpenFile);
    return false;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  CArchive ar(std::move(bytes));
  bool loaded = false;
  try {
    loaded = Load(ar);
  } catch (const CArchiveException&) {
    ShowMessage(msg::kCorruptFile);
    OnNewDocument();
    UserInterface().UpdateAllViews();
    return false;
  }
  if (!loaded) return false;
  m_pathName = path;
  m_modified = false;
  return true;
}

bool CVELKDoc::SaveProject(const std::string& path) {
  CArchive ar;
  Serialize(ar);
  const auto& bytes = ar.Bytes();
  if (!WriteBinaryFile(path, std::string(bytes.begin(), bytes.end()))) {
    ShowMessage(msg::kCannotWriteFile);
    return false;
  }
  m_pathName = path;
  m_modified = false;
  return true;
}

bool CVELKDoc::BuildFromImport(int statusValue, const CImportedMesh& mesh) {
  const auto status = static_cast<ImportStatus>(statusValue);
  if (status == ImportStatus::CannotOpen) {
    ShowMessage(msg::kCannotOpenFile);
    return false;
  }
  if (status == ImportStatus::WrongFormat) {
    ShowMessage(msg::kWrongFormat);
    return false;
  }
  if (status == ImportStatus::NothingRead) return false;
  m_analysis->CreateNodes(mesh.nodes);
  m_analysis->CreateOutline(mesh.outline);
  m_analysis->CreateElements(mesh.elements);
  if (!mesh.lineNames.empty()) AssignLineGroups(*m_analysis, mesh.lineNames);
  UserInterface().RebuildOperationTree(g_analysisMode);
  g_fitViewPending = 1;
  UserInterface().UpdateAllViews();
  return true;
}

bool CVELKDoc::ImportMesh(const std::string& path) {
  OnNewDocument();
  CImportedMesh mesh;
  ImportStatus status = ReadMeshFile(path, mesh);
  if (status == ImportStatus::CannotOpen) {
    // An unreadable mesh is reported as the mesh import always has: the file
    // cannot be opened, and so neither marker search found a section.
    ShowMessage(msg::kCannotOpenFile);
    ShowMessage(msg::kWrongFormat);
    ShowMessage(msg::kWrongFormat);
    return false;
  }
  return BuildFromImport(static_cast<int>(status), mesh);
}

bool CVELKDoc::ImportModelText(const std::string& path) {
  OnNewDocument();
  CImportedMesh mesh;
  return BuildFromImport(static_cast<int>(ReadModelTextFile(path, mesh)), mesh);
}

bool CVELKDoc::ImportMeshData(const CImportedMesh& mesh) {
  OnNewDocument();
  return BuildFromImport(static_cast<int>(ImportStatus::Ok), mesh);
}

bool CVELKDoc::ResultExportText(std::string& text) {
  if (!m_analysis) return false;
  if (m_analysis->m_calculated != 1) {
    ShowMessage(msg::kNotCalculated);
    return false;
  }
  m_analysis->SetSelection(1, 1);
  text = m_analysis->GetInfoText();
  m_analysis->SetSelection(1, 0);
  std::string lf;
  lf.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    lf += text[i];
  }
  text = std::move(lf);
  return true;
}

bool CVELKDoc::ExportResults(const std::string& path) {
  std::string text;
  if (!ResultExportText(text)) return false;
  if (!WriteTextFile(path, ToShiftJis(text))) {
    ShowMessage(msg::kCannotWriteFile);
    return false;
  }
  return true;
}
