/*
 * Finds the files in the user folder that belong to given line starts, and deletes them by way of
 * the same search, so both work on the same set.
 */
#include "speech/roleplayfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/logger.h"

namespace tamsel {

QStringList existingRecordings(const QString& waveName, const QList<int>& lineStarts) {
    QStringList found;
    for (int start : lineStarts) {
        const QString path = learnerRecordingPath(waveName, start);
        if (path.isEmpty()) continue;
        // The user folder may hold the name in another case (a copied folder).
        const QFileInfo info(path);
        const QDir dir = info.dir();
        for (const QString& name : dir.entryList(QDir::Files)) {
            // A start given twice, or two names differing only in case, could find one file again;
            // it is listed once, so deletion does not try it twice and log a false failure.
            if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0 &&
                !found.contains(dir.filePath(name)))
                found << dir.filePath(name);
        }
    }
    return found;
}

int deleteRecordings(const QString& waveName, const QList<int>& lineStarts) {
    int removed = 0;
    for (const QString& path : existingRecordings(waveName, lineStarts)) {
        if (QFile::remove(path))
            ++removed;
        else
            logWarning(QStringLiteral("the recording \"%1\" cannot be deleted").arg(path));
    }
    return removed;
}

}  // namespace tamsel
