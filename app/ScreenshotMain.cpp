// velk-screenshot OUT.png PROJECT.velk [TREE-ITEM]: starts the real window
// on the project, clicks the tree item (a result, for example), and writes
// a picture of the whole window, or of the window that the item opens (the
// frequency-step result, for example). Used for the README's pictures.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <cstdio>

#include "DisplayCheck.h"
#include "MainFrame.h"
#include "VELKApp.h"

namespace {
QTreeWidgetItem* FindItem(QTreeWidget* tree, const QString& text) {
  const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.first();
}

// A busy machine may take longer than the timers below to put the window on
// the screen; a picture taken before would be black.
bool WaitUntilExposed(QWidget& widget) {
  QElapsedTimer waited;
  waited.start();
  while (!(widget.windowHandle() && widget.windowHandle()->isExposed()) && waited.elapsed() < 20000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  return widget.windowHandle() && widget.windowHandle()->isExposed();
}
}  // namespace

int main(int argc, char** argv) {
  CDisplayCheck display("velk-screenshot");
  if (!display.Available()) {
    std::fprintf(stderr, "%s\n", display.Why().c_str());
    return 1;
  }
  QApplication application(argc, argv);
  display.Release();  // the window's own connection holds the X server now
  const QStringList args = QApplication::arguments();
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: velk-screenshot OUT.png PROJECT.velk [TREE-ITEM]\n");
    return 2;
  }
  PrepareApplicationProcess();
  CVELKApp app;
  if (!app.InitInstance({args[2]})) return 1;
  CMainFrame& frame = app.Frame();
  frame.resize(1280, 800);
  frame.show();
  if (!WaitUntilExposed(frame)) {
    std::fprintf(stderr, "velk-screenshot: the window did not appear on the display\n");
    return 1;
  }
  int status = 0;
  QTimer::singleShot(500, [&] {
    // Set before the click: an item that opens a modal window returns only
    // when the window closes, and the picture is taken while it is open.
    QTimer::singleShot(500, [&] {
      QWidget* opened = QApplication::activeModalWidget();
      if (opened) WaitUntilExposed(*opened);
      if (!(opened ? opened->grab() : frame.grab()).toImage().save(args[1])) status = 1;
      QApplication::quit();  // also ends the opened window's loop
    });
    if (args.size() > 3) {
      if (QTreeWidgetItem* item = FindItem(frame.Tree(), args[3])) {
        frame.Tree()->setCurrentItem(item);
      } else {
        std::fprintf(stderr, "no tree item %s\n", qPrintable(args[3]));
        status = 1;
      }
    }
  });
  QApplication::exec();
  return status;
}
