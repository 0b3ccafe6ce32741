/*
 * Lists loose page files: authorPageList builds the folder path from the content root and edition
 * code, authorPageFiles filters the entries, and an empty result is logged.
 */
#include "viewer/authorpages.h"

#include <QDir>

#include "core/globals.h"
#include "platform/logger.h"
#include "platform/winpath.h"

namespace tamsel {

QStringList authorPageFiles(const QString& nativeFolder) {
    QDir folder(nativeFolder);
    // QDir reads an empty path as the current directory, so that case must return early.
    if (nativeFolder.isEmpty() || !folder.exists()) return {};
    QStringList pages;
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        // Without a dot, section returns the whole name; the contains test rejects a file named
        // just "jpg".
        const QString ext = name.section(QLatin1Char('.'), -1).toLower();
        if (name.contains(QLatin1Char('.')) && (ext == QLatin1String("jpg") || ext == QLatin1String("htm")))
            pages.append(name);
    }
    return pages;
}

QStringList authorPageList() {
    const EditionConstants& e = edition();
    const QString folder =
        winpath::toNative(e.gContentRoot + QStringLiteral("123.tzh\\") + e.gEditionCode + QLatin1Char('\\'));
    const QStringList pages = authorPageFiles(folder);
    if (pages.isEmpty()) logWarning(QStringLiteral("author mode: no page files in %1").arg(folder));
    return pages;
}

}  // namespace tamsel
