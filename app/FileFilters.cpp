/*
 * Turns pairs of description and pattern into the filter list of Qt's file dialog.
 */
#include "FileFilters.h"

QStringList QtNameFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    const QString& description = parts[i];
    // The closing "||" gives an empty description, which ends the list.
    if (description.isEmpty()) break;
    QString pattern = parts[i + 1];
    const bool showsPattern = description.endsWith("(" + pattern + ")");
    pattern.replace("*.*", "*").replace(';', ' ');
    // The 2 stands for the brackets around the pattern.
    filters << (showsPattern ? description.left(description.size() - parts[i + 1].size() - 2) : description) +
                   " (" + pattern + ")";
  }
  return filters;
}
