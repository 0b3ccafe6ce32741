/*
 * Produces page files for a course in two independent ways: by cloning a template's records for
 * each picture, and by copying media from numbered folders under composed page names. Both carry
 * on after a file that fails and gather the outcome in a PrepResult; an unreadable template ends
 * its run at once. They differ on existing targets: the template way leaves them alone, while the
 * copying way replaces them.
 */
#include "packing/fileprep.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/atomicsave.h"
#include "viewer/pageobject.h"

namespace tamsel {

PrepResult pageFilesFromTemplate(const QString& nativeTemplate, const QStringList& pictureNames,
                                 const QString& nativeOutFolder) {
    PrepResult result;
    QFile in(nativeTemplate);
    if (!in.open(QIODevice::ReadOnly)) {
        result.errors << nativeTemplate + QStringLiteral(": cannot be read");
        return result;
    }
    const QVector<PageObject> records = parsePageObjects(in.readAll());
    // This is the text looked for in the records, so the template file has to bear the page name
    // its own fields use; otherwise the copies come out unchanged.
    const QString templatePage = QFileInfo(nativeTemplate).completeBaseName();
    for (int i = 1; i < pictureNames.size(); ++i) {
        // Four characters are cut as the extension: "K1U03L05.jpg" gives the page "K1U03L05".
        const QString page = pictureNames[i].left(pictureNames[i].size() - 4);
        const QString target = QDir(nativeOutFolder).filePath(page + QStringLiteral(".Con"));
        if (QFileInfo::exists(target)) {
            result.errors << target + QStringLiteral(": already exists, left as it is");
            continue;
        }
        // Every picture starts from the untouched records, because a copy already renamed no
        // longer contains the template's page name.
        QVector<PageObject> copy = records;
        // Each text field is its own value: the name is replaced inside it and
        // the field keeps its fixed width when written.
        for (PageObject& o : copy)
            for (QString* field : {&o.Text, &o.PicID, &o.PicMove, &o.PicDown, &o.Picmask})
                field->replace(templatePage, page, Qt::CaseInsensitive);
        if (!saveFileAtomically(target, serializePageObjects(copy)))
            result.errors << target + QStringLiteral(": cannot be written");
        else
            result.written << target;
    }
    return result;
}

QString pageNameCopyTarget(const QString& contentCode, int unit, const QString& fileName) {
    // Five characters are the least that leave something in front of a four-character extension.
    if (fileName.size() < 5) return {};
    const QString extension = fileName.right(4);
    // The extension and the leading letter go: "p5.jpg" leaves "5", padded to "05" below;
    // "p12.jpg" leaves "12"; "p123.jpg" leaves three characters and is refused.
    QString stem = fileName.left(fileName.size() - 4).mid(1);
    if (stem.size() > 2) return {};
    stem = stem.rightJustified(2, QLatin1Char('0'));
    const bool sound = extension.compare(QLatin1String(".wav"), Qt::CaseInsensitive) == 0;
    return (sound ? QStringLiteral("1") : QString()) + contentCode + QStringLiteral("U") +
           QStringLiteral("%1").arg(unit, 2, 10, QLatin1Char('0')) + QStringLiteral("L") + stem + extension;
}

PrepResult copyUnderPageNames(const QString& nativeParent, const QString& nativeTarget) {
    PrepResult result;
    // A target folder named "CourseK1" gives the code "K1".
    const QString code = QDir(nativeTarget).dirName().right(2);
    for (int k = 1; k <= 80; ++k) {
        const QDir unit(QDir(nativeParent).filePath(QString::number(k)));
        // Gaps in the numbering are allowed; a missing folder is passed over without an error
        // line.
        if (!unit.exists()) continue;
        for (const QString& name : unit.entryList(QDir::Files, QDir::Name)) {
            const QString upper = name.toUpper();
            if (!upper.endsWith(QLatin1String("JPG")) && !upper.endsWith(QLatin1String("WAV"))) continue;
            const QString target = pageNameCopyTarget(code, k, name);
            if (target.isEmpty()) {
                result.errors << unit.filePath(name) +
                                     QStringLiteral(": the name has no one- or two-character page number");
                continue;
            }
            const QString path = QDir(nativeTarget).filePath(target);
            // QFile::copy refuses to overwrite, so an earlier copy has to go first. If the copy
            // then fails, the target no longer exists.
            QFile::remove(path);
            if (QFile::copy(unit.filePath(name), path))
                result.written << path;
            else
                result.errors << path + QStringLiteral(": cannot be written");
        }
    }
    return result;
}

}  // namespace tamsel
