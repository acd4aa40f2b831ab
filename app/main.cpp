// velk: the desktop workbench.
#include <QApplication>

#include "MainFrame.h"
#include "VELKApp.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("VELK");
  PrepareApplicationProcess();
  CVELKApp app;
  if (!app.InitInstance(QApplication::arguments().mid(1))) return 1;
  app.Frame().showMaximized();
  return QApplication::exec();
}
