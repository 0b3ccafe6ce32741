#pragma once
// A page object file as a readable table: one record a line, tab-separated
// field=value cells in record order. Text fields keep their padding as stored
// (\0 for NUL; \t, \n, \r and \\ escaped), numbers are decimal, Reserved is
// hex, so a table read back gives the same bytes as the file it came from.
// The developer tool dumps and writes object files through it.
#include <QString>
#include <QVector>

#include "viewer/pageobject.h"

namespace tamsel {

// One line per record, ending each with a line feed.
QString pageObjectsToTable(const QVector<PageObject>& objects);
// Records from a table (blank lines and lines starting with "#" skipped).
// False, with the line and cell in *error, on a cell it cannot read.
bool pageObjectsFromTable(const QString& table, QVector<PageObject>* objects, QString* error = nullptr);

}  // namespace tamsel
