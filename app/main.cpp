// velk: the desktop workbench.
#include <QApplication>
#include <QIcon>
#include <cstdio>

#include "DisplayCheck.h"
#include "MainFrame.h"
#include "ShareFolder.h"
#include "StartOptions.h"
#include "VELKApp.h"

int main(int argc, char** argv) {
  // --help and --version answer on the terminal, without a window.
  if (const int status = AnswerStartOptions(argc, argv); status >= 0) return status;
  // Without a display Qt would abort with a core dump.
  CDisplayCheck display("velk");
  if (!display.Available()) {
    std::fprintf(stderr, "%s\n", display.Why().c_str());
    return 1;
  }
  QApplication application(argc, argv);
  display.Release();  // the window's own connection holds the X server now
  QApplication::setApplicationName("VELK");
  QApplication::setDesktopFileName("velk");
  QApplication::setWindowIcon(QIcon(QString::fromStdString(ShareFolder() + "icons/velk-256.png")));
  PrepareApplicationProcess();
  CVELKApp app;
  if (!app.InitInstance(QApplication::arguments().mid(1))) return 1;
  app.Frame().showMaximized();
  return QApplication::exec();
}
