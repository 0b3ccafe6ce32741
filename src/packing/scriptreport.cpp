/*
 * Reads page-object files for two text checks and unpacks the members of a joined archive into a
 * folder. The report functions parse each file through readRecords: buildScriptReport collects the
 * distinct script lines that writeScriptReport saves, and longestObjectText measures the texts.
 * exportMembers works on its own, naming each file by its member name and by what its first bytes
 * show, and notes a failed member without giving up the rest.
 */
#include "packing/scriptreport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include "core/joinedarchive.h"
#include "viewer/pageobject.h"

namespace tamsel {
namespace {

QVector<PageObject> readRecords(const QString& path) {
    QFile f(path);
    // A file that cannot be opened looks like one without records, so callers get no error for it.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return parsePageObjects(f.readAll());
}

// A member name that is a plain file name: no folder steps, no separators.
bool bareName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1Char(':')) && !name.contains(QChar(0));
}

}  // namespace

ScriptReport buildScriptReport(const QStringList& nativeFiles) {
    ScriptReport report;
    for (const QString& path : nativeFiles) {
        // Starts anew for each file, so the same line in two files is reported for both.
        QSet<QString> seen;
        const QString fileName = QFileInfo(path).fileName();
        for (const PageObject& o : readRecords(path)) {
            if (!o.isScriptLine()) continue;
            // Counts repeats too, so scriptLines can be larger than the number of report lines.
            ++report.scriptLines;
            // The separator keeps "AB" + "C" apart from "A" + "BC". Text is not part of the key,
            // so of several lines with the same three fields the first one's text is kept.
            const QString triple =
                trimmed(o.PicID) + QChar(1) + trimmed(o.PicDown) + QChar(1) + trimmed(o.PicMove);
            if (seen.contains(triple)) continue;
            seen.insert(triple);
            report.lines << QStringList{fileName, trimmed(o.PicID), trimmed(o.PicDown), trimmed(o.PicMove),
                                        trimmed(o.Text)}
                                .join(QLatin1Char('\t'));
        }
    }
    return report;
}

bool writeScriptReport(const ScriptReport& report, const QString& nativePath) {
    QSaveFile f(nativePath);
    if (!f.open(QIODevice::WriteOnly)) return false;
    for (const QString& line : report.lines) f.write(line.toUtf8() + "\r\n");
    // The target is replaced only here; an earlier failed write makes commit return false and
    // leaves the old file in place.
    return f.commit();
}

int longestObjectText(const QStringList& nativeFiles) {
    int longest = 0;
    // Looks at all records, not just script lines, and gives 0 when there are none.
    for (const QString& path : nativeFiles)
        for (const PageObject& o : readRecords(path))
            longest = std::max(longest, int(trimmed(o.Text).size()));
    return longest;
}

QString exportExtension(const QByteArray& head) {
    // Only the first 101 bytes are searched; data with neither mark gets no extension.
    const QByteArray upper = head.left(101).toUpper();
    if (upper.contains("JFIF")) return QStringLiteral(".jpg");
    if (upper.contains("RIFF")) return QStringLiteral(".wav");
    return {};
}

MemberExport exportMembers(const QString& nativeIndexPath, const QString& nativeDataPath, bool inverted,
                           const QString& nativeFolder, const std::function<bool(int, int)>& progress) {
    MemberExport result;
    const JoinedArchive archive(nativeIndexPath, nativeDataPath, JoinedRecordForm::Short, true, inverted);
    const QList<JoinedIndexEntry> entries = archive.entries();
    const QDir folder(nativeFolder);
    if (!folder.exists()) {
        result.errors << QStringLiteral("no folder ") + nativeFolder;
        return result;
    }
    for (int i = 0; i < entries.size(); ++i) {
        const QString name = entries[i].Name.trimmed();
        if (!bareName(name)) {
            result.errors << QStringLiteral("%1: not a plain file name, not exported").arg(name);
        } else {
            QByteArray bytes;
            // The last argument limits a member to 2^31 bytes.
            if (!archive.read(name, &bytes, int64_t(1) << 31)) {
                result.errors << QStringLiteral("%1: not found or damaged").arg(name);
            } else {
                const QString target = folder.filePath(name + exportExtension(bytes));
                QFile out(target);
                if (QFileInfo::exists(target)) {
                    result.errors << QStringLiteral("%1: already exists, left as it is").arg(target);
                } else if (!out.open(QIODevice::NewOnly) || out.write(bytes) != bytes.size()) {
                    out.remove();
                    result.errors << QStringLiteral("%1: cannot be written").arg(target);
                } else {
                    out.close();
                    result.files << target;
                    ++result.exported;
                }
            }
        }
        // Called for failed members as well, with positions from 0. A false answer ends the loop,
        // but files already exported stay.
        if (progress && !progress(i, int(entries.size()))) break;
    }
    return result;
}

}  // namespace tamsel
