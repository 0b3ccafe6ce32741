#pragma once
// A page object file as a readable table: one record a line, tab-separated
// field=value cells in record order. Text fields keep their padding as stored
// (\0 for NUL; \t, \n, \r and \\ escaped), numbers are decimal, Reserved is
// hex, so a table read back gives the same bytes as the file it came from.
// The developer tool dumps and writes object files through it.
//
// The cells follow the record's field table (pageObjectFields()). A dump reads
// each field straight from the record's bytes and writes the file line by line,
// so a large file costs little more than reading it.
#include <QByteArray>
#include <QString>
#include <QVector>

#include <cstdio>

#include "viewer/pageobject.h"

namespace tamsel {

// One line per record, ending each with a line feed.
QString pageObjectsToTable(const QVector<PageObject>& objects);
// Records from a table (blank lines and lines starting with "#" skipped).
// False, with the line and cell in *error, on a cell it cannot read.
bool pageObjectsFromTable(const QString& table, QVector<PageObject>* objects, QString* error = nullptr);

// Appends the UTF-8 table line of one record (PageObject::kRecordSize bytes at
// record), line feed included.
void appendPageObjectLine(const char* record, QByteArray& line);
// The lines of every whole record of data, written to out one at a time.
// False when a write fails.
bool writePageObjectsTable(const QByteArray& data, std::FILE* out);
// The table of the page object file at path, read in place (mapped) where the
// file allows. False, with the reason in *error, when the file cannot be read
// or the table written; *trailing gets the size of a partial last record,
// which is left out.
bool dumpPageObjectFile(const QString& path, std::FILE* out, qint64* trailing, QString* error = nullptr);

}  // namespace tamsel
