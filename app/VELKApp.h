#pragma once
#include <QStringList>
#include <memory>

class CMainFrame;
class CVELKDoc;

// The application object: start-up (settings file, the mode of the last
// run, document, main frame, the project named on the command line) and
// what lives as long as the program. Requires a QApplication.
class CVELKApp {
 public:
  CVELKApp();
  ~CVELKApp();

  // arguments: the command line without the program name. False when a
  // project named there could not be opened (the program then ends).
  bool InitInstance(const QStringList& arguments);

  CMainFrame& Frame() { return *m_frame; }
  CVELKDoc& Document() { return *m_document; }

 private:
  std::unique_ptr<CVELKDoc> m_document;
  std::unique_ptr<CMainFrame> m_frame;
};

// What every process that shows the window does once, after constructing
// the QApplication: Qt's Japanese translations, numbers in the C locale,
// freeglut initialised on the display, the modes registered, the view's
// surface format.
void PrepareApplicationProcess();
// Loads Qt's own Japanese texts (qtbase_ja of qt6-translations-l10n);
// false when they are not installed.
bool InstallQtTranslations();
