#pragma once
// The text of a registry hive: an INI file in the layout QSettings writes, so
// hives written by earlier versions of the program read unchanged and the
// other way round.
//
//   [software]                             first component of the key path
//   halbrek3\transition=True               the rest, "\" between components
//   tamsellanguageprops\21300\%40default=@@home
//   [General]                              keys without a group
//
// Key characters other than letters, digits, "_", "-" and "." are written
// %XX (up to 0xFF) or %UXXXX. Values are UTF-8; ", ; =" or blanks at either
// end put the value in double quotes; \" \\ \t \n \r ... and \xHH escape the
// rest of the control characters; a leading "@" is doubled.
//
// Reading is line by line: a value never runs past the end of its line, so a
// damaged line costs that line only. Lines that cannot be read (no "=", an
// unclosed quote or section, a key that is empty, bytes that are not UTF-8)
// are left out and listed in problems; everything else is read.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace tamsel {

struct IniContent {
    // Full key paths with "/" between components ("software/halbrek3/transition").
    QMap<QString, QString> values;
    // One entry per line left out ("line 3: no \"=\""); empty for a sound file.
    QStringList problems;
};

IniContent parseIni(const QByteArray& text);
QByteArray writeIni(const QMap<QString, QString>& values);

}  // namespace tamsel
