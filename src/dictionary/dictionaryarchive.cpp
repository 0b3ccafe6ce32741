#include "dictionary/dictionaryarchive.h"

#include <QFile>

#include "core/joinedarchive.h"
#include "platform/logger.h"

namespace tamsel {

bool RestoreComplementedWave(const QString& nativePath) {
    QFile f(nativePath);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = f.peek(4);
    static const char kComplementedRiff[] = {char(255 - 'R'), char(255 - 'I'), char(255 - 'F'),
                                             char(255 - 'F')};
    if (head != QByteArray(kComplementedRiff, 4)) return false;
    QByteArray bytes = f.readAll();
    f.close();
    for (char& b : bytes) b = char(255 - static_cast<unsigned char>(b));
    QFile::remove(nativePath);
    QFile out(nativePath);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
        logWarning(QStringLiteral("dictionary: cannot restore the sound %1").arg(nativePath));
        return false;
    }
    return true;
}

namespace {

QString UnderscoreToDash(QString& text) {
    text.replace(QLatin1Char('_'), QLatin1Char('-'));
    return text;
}

QString extract(const QString& key, const QString& nativeOutputPath, const QString& nativeIndexPath,
                const QString& nativeDataPath, bool complement) {
    if (nativeOutputPath.isEmpty()) return {};
    QFile::remove(nativeOutputPath);
    if (key.trimmed().isEmpty() || nativeIndexPath.isEmpty()) return {};
    const JoinedArchive archive(nativeIndexPath, nativeDataPath, JoinedRecordForm::Short, false, complement);
    const QString path = archive.extract(key, nativeOutputPath);
    if (!path.isEmpty()) RestoreComplementedWave(path);
    return path;
}

}  // namespace

QString ExtractDicEntryByPath(const QString& name, const QString& nativeOutputPath,
                              const QString& nativeIndexPath, const QString& nativeDataPath,
                              bool complement) {
    return extract(name, nativeOutputPath, nativeIndexPath, nativeDataPath, complement);
}

QString ExtractDicEntry(const QString& name, const QString& nativeOutputPath, const QString& nativeIndexPath,
                        const QString& nativeDataPath, bool complement) {
    QString key = name;
    return extract(UnderscoreToDash(key), nativeOutputPath, nativeIndexPath, nativeDataPath, complement);
}

}  // namespace tamsel
