#include "VELKApp.h"

#include <GL/freeglut.h>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSurfaceFormat>
#include <QTranslator>
#include <clocale>

#include "AppSettings.h"
#include "AppState.h"
#include "DialogWindows.h"
#include "Document.h"
#include "MainFrame.h"
#include "Profile.h"
#include "SolverSettingsPage.h"
#include "AllModes.h"
#include "SparseSystem.h"
#include "VELKView.h"

// The tool-bar icons live in the static library's resources.
static void InitResources() { Q_INIT_RESOURCE(velk); }

bool InstallQtTranslations() {
  static QTranslator* installed = nullptr;
  if (installed) return true;
  // Qt's own dialogs and buttons (file and colour dialogs, standard
  // buttons) speak the program's language, whatever the user's locale.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return false;
  }
  installed = translator;
  return true;
}

void PrepareApplicationProcess() {
  InitResources();
  InstallQtTranslations();
  // Qt has switched to the user's locale, whose decimal comma would break
  // the "%g" texts and the number scanning of the file formats.
  std::setlocale(LC_NUMERIC, "C");
  static bool glutReady = false;
  if (!glutReady) {
    // The bitmap fonts and solids of freeglut need it; it opens its own
    // connection to the display.
    int argc = 1;
    char name[] = "velk";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutReady = true;
  }
  RegisterAllModes();
  RegisterDialogWindows();
  // The solvers' thread pools would otherwise spin idle from the start.
  ConfigureSolverThreads();
  QSurfaceFormat::setDefaultFormat(CVELKView::RequestedFormat());
}

CVELKApp::CVELKApp() = default;

CVELKApp::~CVELKApp() {
  m_frame.reset();
  m_document.reset();
}

bool CVELKApp::InitInstance(const QStringList& arguments) {
  app_settings::WriteDirectoryKeys(QCoreApplication::applicationDirPath().toStdString() + "/");
  g_analysisMode = app_settings::LoadAnalysisMode(g_analysisMode);
  SetSolverSettings(ReadSolverSettings(AppProfile()));
  m_document = std::make_unique<CVELKDoc>();
  m_frame = std::make_unique<CMainFrame>(*m_document);
  m_document->OnNewDocument();
  for (const QString& argument : arguments)
    if (!argument.startsWith('-')) return m_frame->OpenDocument(argument, false);
  return true;
}
