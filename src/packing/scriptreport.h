#pragma once
// The packing tool's reports and exports, without any window:
//  - the script report "ScriptReport.txt": one tab-separated line per distinct
//    script line (type 12, Associate 14) of each page object file - file,
//    sound, start, end, sentence - and the count of every script line;
//  - the longest object text of a set of page object files;
//  - the export of an archive's members under their content type (".jpg" for
//    JFIF, ".wav" for RIFF, else no extension), named only by the bare member
//    name and never written over an existing file.
#include <QString>
#include <QStringList>
#include <functional>

namespace tamsel {

struct ScriptReport {
    int scriptLines = 0;  // every script line, repeats included
    QStringList lines;    // the report's lines, without line ends
};
// The report over the files (native paths, in list order).
ScriptReport buildScriptReport(const QStringList& nativeFiles);
// Writes the lines with CR LF ends; false when the file cannot be written.
bool writeScriptReport(const ScriptReport& report, const QString& nativePath);

// The greatest length of a trimmed object Text over the files.
int longestObjectText(const QStringList& nativeFiles);

// The extension an exported member gets from its first 101 bytes.
QString exportExtension(const QByteArray& head);

struct MemberExport {
    int exported = 0;
    QStringList files;   // native paths written
    QStringList errors;  // members refused or not written, with the reason
};
// Exports every member of the archive into the folder. progress(i, n) after
// each member; false stops.
MemberExport exportMembers(const QString& nativeIndexPath, const QString& nativeDataPath, bool inverted,
                           const QString& nativeFolder,
                           const std::function<bool(int index, int total)>& progress = {});

}  // namespace tamsel
