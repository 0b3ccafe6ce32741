#pragma once
// Windows-1256 (Arabic/Persian ANSI code page) conversion for record files,
// message tables and shaping tables. Encoding folds the Persian-only code
// points the code page lacks onto the letters Windows keyboards produce
// (Farsi yeh -> Arabic yeh, Arabic kaf -> keheh is kept as stored) and turns
// Persian and Arabic-Indic digits into ASCII digits. Characters the code page
// cannot hold become '?'.
#include <QByteArray>
#include <QString>

namespace tamsel {

QString decode1256(const QByteArray& bytes);
QString decode1256(const char* data, int size);
QByteArray encode1256(const QString& text);
// One character; returns false when the code page has no byte for it.
bool encode1256Char(QChar c, unsigned char* out);
QChar decode1256Byte(unsigned char b);

}  // namespace tamsel
