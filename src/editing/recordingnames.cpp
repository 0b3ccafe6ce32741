/*
 * Finds the highest recording number in a folder, then tries the numbers above it until no file
 * has that name. Nothing is created or reserved, so the result holds just until someone else
 * writes that file.
 */
#include "editing/recordingnames.h"

#include <QDir>
#include <QFileInfo>

namespace tamsel {

QString NextRecordingNumber(const QString& folder, const QString& prefix, int width) {
    // At least 1, so the length test below also drops names without a number.
    width = std::max(width, 1);
    qint64 best = 0;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        if (name.size() <= 4 || !name.startsWith(prefix, Qt::CaseInsensitive)) continue;
        const QString number = name.left(name.size() - 4).mid(prefix.size());
        // Up to 18 digits fit a qint64, so neither the conversion nor best + 1 can overflow.
        if (number.size() < width || number.size() > 18) continue;
        bool digits = true;
        for (QChar c : number) digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!digits) continue;
        best = std::max(best, number.toLongLong());
    }
    QString next;
    for (qint64 n = best + 1;; ++n) {
        next = QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
        // Also catches a directory of that name, which the file listing leaves out. Highest 7 at
        // width 3 tries 008 first.
        if (!QFileInfo::exists(folder + prefix + next + QStringLiteral(".wav")) &&
            !QFileInfo::exists(folder + prefix + next + QStringLiteral(".WAV")))
            return next;
    }
}

}  // namespace tamsel
