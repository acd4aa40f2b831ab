#pragma once
// Helpers of the window tests: finding and clicking tree items and buttons,
// pressing OK, the view's pixels and comparing a pixel with a colour.
#include <QApplication>
#include <QColor>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <QtTest>
#include <cmath>
#include <cstdlib>

#include "DisplaySettings.h"
#include "MainFrame.h"
#include "VELKView.h"

namespace window_test {

// The item at the path of texts below the root item; null when missing.
inline QTreeWidgetItem* TreeItem(QTreeWidget* tree, const QStringList& path) {
  QTreeWidgetItem* item = tree->topLevelItem(0);
  for (const QString& text : path) {
    QTreeWidgetItem* next = nullptr;
    for (int i = 0; item && i < item->childCount(); ++i)
      if (item->child(i)->text(0) == text) next = item->child(i);
    item = next;
  }
  return item;
}

// Selects the item at the path in the frame's tree, as a click does; a
// missing item fails the test.
inline void ClickTreeItem(CMainFrame& frame, const QStringList& path) {
  QTreeWidgetItem* item = TreeItem(frame.Tree(), path);
  QVERIFY2(item, qPrintable(path.join('/')));
  frame.Tree()->setCurrentItem(item);
}

// The view's picture once pending events are handled.
inline QImage GrabView(CMainFrame& frame) {
  QApplication::processEvents();
  return frame.View()->grabFramebuffer();
}

// The window pixel of a model point in the view.
inline QPoint ModelPixel(CVELKView* view, double x, double y) {
  double wx = 0, wy = 0;
  view->Scene().ModelToWindow(x, y, 0, wx, wy);
  return QPoint(static_cast<int>(std::lround(wx)), static_cast<int>(std::lround(wy)));
}

// The nth push button of the window with the text.
inline QPushButton* Button(QWidget* w, const QString& text, int nth = 0) {
  for (QPushButton* b : w->findChildren<QPushButton*>())
    if (b->text() == text && nth-- == 0) return b;
  return nullptr;
}

inline void PressOk(QWidget* w) {
  if (QPushButton* b = Button(w, "OK")) b->click();
}

// The pixel is the colour (0x00BBGGRR) within the tolerance per channel.
inline bool Near(QColor c, int colour, int tolerance = 2) {
  return std::abs(c.red() - ColourRed(colour)) <= tolerance && std::abs(c.green() - ColourGreen(colour)) <= tolerance &&
         std::abs(c.blue() - ColourBlue(colour)) <= tolerance;
}

inline QString Describe(QColor c) { return QString("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue()); }

}  // namespace window_test
