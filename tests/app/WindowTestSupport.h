#pragma once
// Helpers of the window tests: finding tree items and buttons, pressing OK,
// comparing a pixel with a colour.
#include <QColor>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <cstdlib>

#include "DisplaySettings.h"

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
