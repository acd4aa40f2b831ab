/*
 * Replaces, loads, saves, imports and exports the one model, and tells the user interface about
 * each change. Loading and importing first empty the document and then fill a fresh analysis
 * object, so a failure partway ends in an empty model and not in a mixture. File work runs inside
 * RunAtFileBoundary, whose outcome becomes a message; a step that has already shown its own
 * message returns Ok there and reports failure through a separate flag. g_analysisMode follows the
 * object that CreateAnalysis makes.
 */
#include "Document.h"

#include <cstring>

#include "AppState.h"
#include "CoordinateLimits.h"
#include "ElementGroups.h"
#include "FileBoundary.h"
#include "Format.h"
#include "ImportedMesh.h"
#include "LineGroups.h"
#include "MeshImport.h"
#include "Messages.h"
#include "ModeRegistry.h"
#include "ModelTextImport.h"
#include "Profile.h"
#include "QuotedTexts.h"
#include "ShiftJis.h"
#include "TextFileReader.h"
#include "UserInterface.h"

CVELKDoc* g_pDocument = nullptr;

// Makes the object directly and not through CreateAnalysis, so the generation stays 0 and no tree
// is rebuilt here.
CVELKDoc::CVELKDoc() {
  g_pDocument = this;
  m_analysis = CreateAnalysisObject(g_analysisMode);
}

CVELKDoc::~CVELKDoc() {
  DeleteAnalysisObjects();
  // Another document may have registered itself since; its pointer must survive this destructor.
  if (g_pDocument == this) g_pDocument = nullptr;
}

bool CVELKDoc::OnNewDocument() {
  SetModifiedFlag(false);
  m_pathName.clear();
  g_displayKind = 0;
  // After DeleteAnalysisObjects there is no object, and none is made here.
  if (m_analysis) CreateAnalysis(g_analysisMode);
  return true;
}

void CVELKDoc::SetModifiedFlag(bool modified) {
  // Repeated calls with the same value stop here, so the user interface hears only of real
  // changes.
  if (modified == m_modified) return;
  m_modified = modified;
  UserInterface().ModifiedChanged(modified);
}

void CVELKDoc::DeleteAnalysisObjects() { m_analysis.reset(); }

void CVELKDoc::CreateAnalysis(int mode) {
  DeleteAnalysisObjects();
  // A mode nobody registered (a damaged file, an old setting) gets the flow
  // object; the mode, its tree and its menu check follow the object.
  m_analysis = CreateAnalysisObject(mode);
  ++m_generation;
  g_analysisMode = m_analysis->Mode();
  UserInterface().RebuildOperationTree(g_analysisMode);
  // Every new analysis object starts from the user's display settings.
  CDisplaySettings settings;
  settings.Load(AppProfile());
  m_analysis->SetDisplaySettings(settings);
}

void CVELKDoc::SetMode(int mode) {
  if (mode != g_analysisMode) CreateAnalysis(mode);
}

bool CVELKDoc::RefuseFile(const std::string& message) {
  ShowMessage(message);
  // Drops whatever a failed load had already put into the model. If the file's mode had been taken
  // over by then, the empty document is of that mode.
  OnNewDocument();
  UserInterface().UpdateAllViews();
  return false;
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
    // A file too short to hold the header is treated like one with a foreign magic: the cleared
    // string fails the test below.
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
  // The body's layout belongs to the mode, so the object of the file's mode must exist before the
  // body is read.
  CreateAnalysis(mode);
  m_analysis->Serialize(ar, kVersion);
  // CreateAnalysis built the tree for the still empty object; this second call shows what was
  // loaded.
  UserInterface().RebuildOperationTree(g_analysisMode);
  UserInterface().UpdateAllViews();
  return true;
}

bool CVELKDoc::OpenProject(const std::string& path) {
  std::vector<uint8_t> bytes;
  const FileOutcome read = RunAtFileBoundary([&] { return ReadFileBytes(path, bytes); }, false);
  if (read != FileOutcome::Ok) {
    return RefuseFile(FileOutcomeMessage(read));
  }
  if (!LoadProjectBytes(std::move(bytes))) return false;
  m_pathName = path;
  return true;
}

bool CVELKDoc::LoadProjectBytes(std::vector<uint8_t> bytes) {
  bool loaded = false;
  std::string refusal;
  const FileOutcome outcome = RunAtFileBoundary(
      [&] {
        CArchive ar(std::move(bytes));
        try {
          loaded = Load(ar);
        } catch (const CRefusedCoordinate& e) {
          refusal = e.what();
          return FileOutcome::Corrupt;
        } catch (const CArchiveException&) {
          return FileOutcome::Corrupt;
        }
        return FileOutcome::Ok;
      },
      false);
  if (outcome != FileOutcome::Ok) {
    return RefuseFile(refusal.empty() ? FileOutcomeMessage(outcome) : refusal);
  }
  SetModifiedFlag(false);
  // A refused header also arrives here with outcome Ok, its message already shown by Load; loaded
  // is then still false.
  return loaded;
}

bool ConfirmChangedTexts(const std::vector<std::string>& texts) {
  if (texts.empty()) return true;
  return AskOkCancel(msg::kTextsChangedOnSave + QuotedTextLines(texts) + "\r\n\r\n" + msg::kSaveAnyway);
}

bool CVELKDoc::SaveProject(const std::string& path) {
  bool cancelled = false;
  const FileOutcome outcome = RunAtFileBoundary(
      [&] {
        // The project goes to the file while it is stored: a big model
        // needs no copy of itself in memory.
        const FileOutcome written = WriteFileAtomically(path, [&](const FileBlockWriter& write) {
          CArchive ar([&write](const uint8_t* bytes, size_t size) { return write(bytes, size); });
          Serialize(ar);
          if (!ar.Flush()) return false;
          // The changed texts are complete only once everything has been stored, so the question
          // comes after the flush. A false return gives up the write, and the old file stays.
          cancelled = !ConfirmChangedTexts(ar.ChangedTexts());
          return !cancelled;
        });
        // A cancelled save ends the write just as a failure does; turning it into Ok keeps it from
        // being reported as a write error.
        return cancelled ? FileOutcome::Ok : written;
      },
      true);
  if (cancelled) return false;
  if (outcome != FileOutcome::Ok) {
    ShowMessage(FileWriteMessage(outcome, path));
    return false;
  }
  m_pathName = path;
  SetModifiedFlag(false);
  return true;
}

bool CVELKDoc::BuildFromImport(int statusValue, const CImportedMesh& mesh) {
  const auto status = static_cast<ImportStatus>(statusValue);
  // Every status but Ok returns before the model is touched, and NothingRead does so without a
  // message.
  switch (status) {
    case ImportStatus::CannotOpen: ShowMessage(msg::kCannotOpenFile); return false;
    case ImportStatus::WrongFormat: ShowMessage(msg::kWrongFormat); return false;
    case ImportStatus::FileFailed: ShowMessage(FileOutcomeMessage(mesh.failure)); return false;
    case ImportStatus::ValueRefused: ShowMessage(mesh.refusal); return false;
    case ImportStatus::NothingRead: return false;
    case ImportStatus::Ok: break;
  }
  m_analysis->CreateNodes(mesh.nodes);
  m_analysis->CreateOutline(mesh.outline);
  m_analysis->CreateElements(mesh.elements);
  // Groups are assigned after the lines and elements they refer to have been created.
  if (!mesh.lineNames.empty()) AssignLineGroups(*m_analysis, mesh.lineNames);
  if (!mesh.elementGroups.empty()) AssignElementGroups(*m_analysis, mesh.elementGroupNames, mesh.elementGroups);
  UserInterface().RebuildOperationTree(g_analysisMode);
  // Set before the views are updated, so that the next paint already fits the new model.
  g_fitViewPending = 1;
  UserInterface().UpdateAllViews();
  return true;
}

bool CVELKDoc::Import(const std::string& path, bool meshFile) {
  // The old model goes before the file is read, so an import that fails leaves an empty document.
  OnNewDocument();
  bool built = false;
  const FileOutcome outcome = RunAtFileBoundary(
      [&] {
        CImportedMesh mesh;
        const ImportStatus status = meshFile ? ReadMeshFile(path, mesh) : ReadModelTextFile(path, mesh);
        if (meshFile && status == ImportStatus::CannotOpen) {
          // An unreadable mesh is reported as the mesh import always has: the
          // file cannot be opened, and so neither marker search found a section.
          ShowMessage(msg::kCannotOpenFile);
          ShowMessage(msg::kWrongFormat);
          ShowMessage(msg::kWrongFormat);
          // The messages are already out, so Ok prevents another one, while built stays false for
          // the caller.
          return FileOutcome::Ok;
        }
        built = BuildFromImport(static_cast<int>(status), mesh);
        return FileOutcome::Ok;
      },
      false);
  if (outcome != FileOutcome::Ok) {
    return RefuseFile(FileOutcomeMessage(outcome));
  }
  return built;
}

bool CVELKDoc::ImportMesh(const std::string& path) { return Import(path, true); }

bool CVELKDoc::ImportModelText(const std::string& path) { return Import(path, false); }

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
  // GetInfoText reports what is selected, so all nodes are selected for the call and deselected
  // after it, whatever their state was before.
  m_analysis->SetSelection(1, 1);
  text = m_analysis->GetInfoText();
  m_analysis->SetSelection(1, 0);
  std::string lf;
  lf.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Drops a carriage return only in front of a line feed: "a\r\nb" becomes "a\nb", while a lone
    // "\r" stays.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    lf += text[i];
  }
  text = std::move(lf);
  return true;
}

bool CVELKDoc::ExportResults(const std::string& path) {
  bool exported = false;
  const FileOutcome outcome = RunAtFileBoundary(
      [&] {
        std::string text;
        // ResultExportText has already told the user why there is no text; Ok avoids a second
        // message, and exported stays false.
        if (!ResultExportText(text)) return FileOutcome::Ok;
        if (!WriteTextFile(path, ToShiftJis(text))) return FileOutcome::WriteFailed;
        exported = true;
        return FileOutcome::Ok;
      },
      true);
  if (outcome != FileOutcome::Ok) ShowMessage(FileWriteMessage(outcome, path));
  return exported;
}
