// velk-screenshot OUT.png PROJECT.velk [TREE-ITEM]: starts the real window
// on the project, clicks the tree item (a result, for example), and writes
// a picture of the whole window, or of the window that the item opens (the
// frequency-step result, for example). Used for the README's pictures.
#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>

#include "DisplayCheck.h"
#include "MainFrame.h"
#include "VELKApp.h"

namespace {
QTreeWidgetItem* FindItem(QTreeWidget* tree, const QString& text) {
  const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.first();
}
}  // namespace

int main(int argc, char** argv) {
  if (std::string why; !DisplayAvailable("velk-screenshot", why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
  }
  QApplication application(argc, argv);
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
  int status = 0;
  QTimer::singleShot(500, [&] {
    // Set before the click: an item that opens a modal window returns only
    // when the window closes, and the picture is taken while it is open.
    QTimer::singleShot(500, [&] {
      QWidget* opened = QApplication::activeModalWidget();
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
