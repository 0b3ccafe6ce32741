#include "progress/userbackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <limits>

#include "platform/atomicsave.h"
#include "platform/codec1256.h"
#include "platform/logger.h"

namespace tamsel {

namespace {

constexpr int kMaxNameLength = 255;

void appendInt32(QByteArray& out, qint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

qint32 readInt32(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<qint32>(bytes.constData() + at);
}

// A name a restore may write: one plain file name.
QString unsafeNameReason(const QString& name) {
    if (name.isEmpty()) return QStringLiteral("an empty name");
    if (name == QLatin1String(".") || name == QLatin1String("..")) return QStringLiteral("the name ") + name;
    if (name.contains(QLatin1String(".."))) return QStringLiteral("\"..\" in the name ") + name;
    for (QChar c : name) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('/'))
            return QStringLiteral("a folder in the name ") + name;
        if (c == QLatin1Char(':')) return QStringLiteral("a drive in the name ") + name;
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return QStringLiteral("a control character in a name");
    }
    return {};
}

bool isInside(const QString& nativeFolder, const QString& targetNativePath) {
    const QString folder = QFileInfo(nativeFolder).canonicalFilePath();
    const QString parent = QFileInfo(QFileInfo(targetNativePath).absolutePath()).canonicalFilePath();
    if (folder.isEmpty() || parent.isEmpty()) return false;
    return parent == folder || parent.startsWith(folder + QLatin1Char('/'));
}

}  // namespace

bool IsAudioFileName(const QString& name) {
    return name.right(3).compare(QLatin1String("WAV"), Qt::CaseInsensitive) == 0;
}

QStringList ListFolderFiles(const QString& nativeFolder) {
    QDir dir(nativeFolder);
    if (!dir.exists()) return {};
    return dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

QStringList BackupCandidates(const QString& nativeFolder, bool includeAudio) {
    QStringList taken;
    for (const QString& name : ListFolderFiles(nativeFolder)) {
        const QFileInfo info(QDir(nativeFolder).filePath(name));
        if (!info.exists() || info.size() < 1) continue;
        if (!includeAudio && IsAudioFileName(name)) continue;
        taken.append(name);
    }
    return taken;
}

qint64 BackupTotalSize(const QString& nativeFolder, bool includeAudio) {
    qint64 total = 0;
    for (const QString& name : BackupCandidates(nativeFolder, includeAudio))
        total += QFileInfo(QDir(nativeFolder).filePath(name)).size();
    return total;
}

QString FormatBackupSize(qint64 bytes) {
    if (bytes < 1024) return QString::number(bytes);
    if (bytes < 1048576) return QString::number(bytes / 1024) + QStringLiteral(" Kb");
    return QString::number(bytes / 1048576) + QStringLiteral(" Mb");
}

BackupOutcome WriteUserBackup(const QString& nativeFolder, const QString& targetNativePath, bool includeAudio,
                              const std::function<void(int, int)>& progress) {
    BackupOutcome outcome;
    if (!QFileInfo(nativeFolder).isDir()) {
        outcome.error = QStringLiteral("The user's folder does not exist.");
        return outcome;
    }
    if (isInside(nativeFolder, targetNativePath)) {
        outcome.error = QStringLiteral("The backup file can't be saved inside the folder being backed up.");
        return outcome;
    }
    const QStringList listed = ListFolderFiles(nativeFolder);
    QByteArray out;
    for (int i = 0; i < listed.size(); ++i) {
        const QString& name = listed[i];
        const QString path = QDir(nativeFolder).filePath(name);
        const QFileInfo info(path);
        const bool take = info.exists() && info.size() >= 1 && (includeAudio || !IsAudioFileName(name));
        if (take) {
            const QByteArray encodedName = encode1256(name);
            QFile f(path);
            if (decode1256(encodedName) != name || encodedName.size() > kMaxNameLength) {
                outcome.skipped.append(name);  // its name has no form in the backup's code page
            } else if (info.size() > std::numeric_limits<qint32>::max() || !f.open(QIODevice::ReadOnly)) {
                outcome.skipped.append(name);
            } else {
                const QByteArray data = f.readAll();
                if (data.size() != info.size()) {
                    outcome.skipped.append(name);
                } else {
                    appendInt32(out, qint32(encodedName.size()));
                    out += encodedName;
                    appendInt32(out, qint32(data.size()));
                    out += data;
                    ++outcome.filesTaken;
                }
            }
        }
        if (progress) progress(i, int(listed.size()));
    }
    for (const QString& s : outcome.skipped) logWarning(QStringLiteral("backup: left out ") + s);
    QString why;
    outcome.written = saveFileAtomically(targetNativePath, out, &why);
    if (!outcome.written) outcome.error = QStringLiteral("The backup file could not be written: ") + why;
    return outcome;
}

BackupCheck ReadBackupFile(const QByteArray& bytes) {
    BackupCheck check;
    qsizetype at = 0;
    const qsizetype size = bytes.size();
    auto refuse = [&](const QString& why) {
        check.entries.clear();
        check.error = why;
        return check;
    };
    while (at < size) {
        if (size - at < 4) return refuse(QStringLiteral("it ends in the middle of an entry"));
        const qint32 nameLength = readInt32(bytes, at);
        at += 4;
        if (nameLength < 1 || nameLength > kMaxNameLength)
            return refuse(QStringLiteral("a name length of %1 bytes").arg(nameLength));
        if (size - at < nameLength + 4) return refuse(QStringLiteral("it ends in the middle of an entry"));
        const QString name = decode1256(bytes.mid(at, nameLength));
        if (bytes.mid(at, nameLength).contains('\0')) return refuse(QStringLiteral("a NUL in a name"));
        at += nameLength;
        const QString reason = unsafeNameReason(name);
        if (!reason.isEmpty()) return refuse(reason);
        const qint32 dataLength = readInt32(bytes, at);
        at += 4;
        if (dataLength < 1 || dataLength > size - at)
            return refuse(QStringLiteral("a data length of %1 bytes for %2").arg(dataLength).arg(name));
        check.entries.append({name, bytes.mid(at, dataLength)});
        at += dataLength;
    }
    check.ok = true;
    return check;
}

RestoreOutcome RestoreUserBackup(const QString& backupNativePath, const QString& nativeFolder,
                                 bool clearFolder) {
    RestoreOutcome outcome;
    QFile in(backupNativePath);
    if (!in.open(QIODevice::ReadOnly)) {
        outcome.error = QStringLiteral("The backup file can't be read: ") + in.errorString();
        return outcome;
    }
    const BackupCheck check = ReadBackupFile(in.readAll());
    if (!check.ok) {
        outcome.error = QStringLiteral("This file is not a valid user backup (%1); nothing was restored.")
                            .arg(check.error);
        logWarning(QStringLiteral("restore refused %1: %2").arg(backupNativePath, check.error));
        return outcome;
    }
    outcome.checked = true;
    if (!QDir().mkpath(nativeFolder)) {
        outcome.error = QStringLiteral("The user's folder can't be created.");
        for (const BackupEntry& e : check.entries) outcome.failed.append(e.name);
        return outcome;
    }
    const QStringList before = ListFolderFiles(nativeFolder);
    QStringList restored;
    for (const BackupEntry& e : check.entries) {
        if (saveFileAtomically(QDir(nativeFolder).filePath(e.name), e.data)) {
            ++outcome.written;
            restored.append(e.name);
        } else {
            outcome.failed.append(e.name);
        }
    }
    if (clearFolder && outcome.failed.isEmpty()) {
        for (const QString& name : before) {
            if (restored.contains(name)) continue;
            if (QFile::remove(QDir(nativeFolder).filePath(name)))
                outcome.removed.append(name);
            else
                outcome.failed.append(name);
        }
    }
    return outcome;
}

}  // namespace tamsel
