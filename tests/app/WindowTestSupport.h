#pragma once
// Helpers of the window tests: starting the window, finding and clicking
// tree items and buttons, pressing OK, the view's pixels, comparing a pixel
// with a colour and the legend's scale.
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <QtTest>
#include <cmath>
#include <cstdlib>

#include "DisplaySettings.h"
#include "MainFrame.h"
#include "VELKApp.h"
#include "VELKView.h"

namespace window_test {

// Starts the application's main window as the program does, 1100 x 760,
// exposed, with the file dialogs answered by chooser. The caller skips the
// test when the view has no usable OpenGL.
inline void StartMainWindow(CVELKApp& app, CMainFrame::FileChooser chooser) {
  QVERIFY(app.InitInstance({}));
  app.Frame().SetFileChooser(std::move(chooser));
  app.Frame().resize(1100, 760);
  app.Frame().show();
  QVERIFY(QTest::qWaitForWindowExposed(&app.Frame()));
  QApplication::processEvents();
}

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

// The legend bar, 20 pixels from the left and hanging 0.2 units below the
// point 100 pixels below the top, one unit long: red at the maximum on top,
// blue at the minimum below. Empty when it is so, else what is wrong.
inline QString LegendScaleFault(const QImage& image) {
  const double unit = image.height() / (20 * std::tan(0.17453288888888888));
  const int barX = static_cast<int>(20 + 0.05 * unit);
  const QColor top = image.pixelColor(barX, static_cast<int>(100 + 0.2 * unit + 3));
  const QColor bottom = image.pixelColor(barX, static_cast<int>(100 + 1.2 * unit - 3));
  if (Near(top, 0x0000FF, 30) && Near(bottom, 0xFF0000, 30)) return {};
  return "legend top " + Describe(top) + ", bottom " + Describe(bottom);
}

}  // namespace window_test
