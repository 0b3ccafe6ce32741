/*
 * Chooses the name of a learner's next recording and creates that file from a template. The name
 * has to be turned into a path by the caller, who passes it to createRecordingFile; that function
 * checks again that the path is free.
 */
#include "voice/recordingfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tamsel {

namespace {

bool allDigits(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

}  // namespace

QString nextRecordingName(const QString& folder, const QString& prefix, int numberWidth) {
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    QStringList taken;
    qint64 highest = 0;
    for (const QString& name : names) {
        // The extension is ignored, so "R003.bak" uses up number 3 too.
        const QString base = QFileInfo(name).completeBaseName();
        taken << base.toUpper();
        if (!base.startsWith(prefix, Qt::CaseInsensitive)) continue;
        const QString number = base.mid(prefix.size());
        // Long runs of digits would overflow; they are not numbers the program wrote.
        if (!allDigits(number) || number.size() > 12) continue;
        // With R001 and R007 present the result is R008; gaps are not filled.
        highest = std::max(highest, number.toLongLong());
    }
    for (qint64 n = highest + 1;; ++n) {
        const QString name = prefix + QStringLiteral("%1").arg(n, numberWidth, 10, QLatin1Char('0'));
        if (!taken.contains(name.toUpper())) return name;
    }
}

bool createRecordingFile(const QString& templatePath, const QString& recordingPath, QString* error) {
    if (QFileInfo::exists(recordingPath)) {
        if (error) *error = QStringLiteral("%1 exists already").arg(recordingPath);
        return false;
    }
    QFile source(templatePath);
    if (!source.copy(recordingPath)) {
        if (error) *error = source.errorString();
        return false;
    }
    // QFile::copy carries the template's permissions over, so a read-only template would give a
    // recording that cannot be written.
    QFile::setPermissions(recordingPath, QFile::permissions(recordingPath) | QFile::WriteOwner |
                                             QFile::ReadOwner);
    return true;
}

}  // namespace tamsel
