/*
 * Packs the files of one user folder into a single flat backup file and puts such a file back. A
 * backup is a plain run of entries with no header or count, each a name length, the name in code
 * page 1256, a data length and the data. WriteUserBackup builds the whole run in memory before
 * saving it; ReadBackupFile checks the whole run before RestoreUserBackup touches the folder. Both
 * directions apply BackupNameProblem, so a name refused on restore is also left out on backup. A
 * restore fills a staging folder and swaps it in at the end, so it either takes effect whole or is
 * given up.
 */
#include "progress/userbackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <limits>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/atomicsave.h"
#include "platform/codec1256.h"
#include "platform/logger.h"

namespace tamsel {

namespace {

// Counted in bytes, not characters, and applied to the name both as the backup stores it and as
// the file system stores it.
constexpr int kMaxNameLength = 255;

// The byte order is fixed as little-endian, so a backup reads the same on any machine.
void appendInt32(QByteArray& out, qint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// Makes no bounds check: the caller must have seen that four bytes remain at this position. The
// position need not be aligned, since names and data of any length come before it.
qint32 readInt32(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<qint32>(bytes.constData() + at);
}

// Compares canonical paths, so a symbolic link leading into the folder is seen through. The target
// itself may not exist yet, hence its parent is resolved instead; a path that doesn't resolve
// counts as outside.
bool isInside(const QString& nativeFolder, const QString& targetNativePath) {
    const QString folder = QFileInfo(nativeFolder).canonicalFilePath();
    const QString parent = QFileInfo(QFileInfo(targetNativePath).absolutePath()).canonicalFilePath();
    if (folder.isEmpty() || parent.isEmpty()) return false;
    // The added slash keeps siblings apart: for the folder "/u/ann", "/u/ann/old" is inside but
    // "/u/anna" is not.
    return parent == folder || parent.startsWith(folder + QLatin1Char('/'));
}

}  // namespace

// Returns an empty string for a usable name, otherwise the reason as a phrase that callers can put
// into a message. Separators and the dot names are refused because a restore joins the name to a
// folder path, and must not leave that folder.
QString BackupNameProblem(const QString& name) {
    if (name.isEmpty()) return QStringLiteral("an empty name");
    if (name == QLatin1String(".") || name == QLatin1String("..")) return QStringLiteral("the name ") + name;
    for (QChar c : name) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('/'))
            return QStringLiteral("a folder in the name ") + name;
        if (c == QLatin1Char(':')) return QStringLiteral("a drive in the name ") + name;
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return QStringLiteral("a control character in a name");
    }
    // The backup's code page and this file system must both hold the name.
    const QByteArray encoded = encode1256(name);
    // A character the code page lacks doesn't survive the round trip, and the file would come back
    // under another name.
    if (decode1256(encoded) != name) return QStringLiteral("a name with no form in the backup's code page");
    // The two lengths can differ widely: where file names are UTF-8, 130 Arabic letters take 130
    // bytes in the backup but 260 on disk, and are refused.
    if (encoded.size() > kMaxNameLength || QFile::encodeName(name).size() > kMaxNameLength)
        return QStringLiteral("a name longer than %1 bytes: %2").arg(kMaxNameLength).arg(name.left(40));
    return {};
}

// Looks at the last three characters only, without asking for a dot before them.
bool IsAudioFileName(const QString& name) {
    return name.right(3).compare(QLatin1String("WAV"), Qt::CaseInsensitive) == 0;
}

// Hidden files and subfolders are not listed. They are therefore never backed up, and a restore
// that clears the folder keeps them.
QStringList ListFolderFiles(const QString& nativeFolder) {
    QDir dir(nativeFolder);
    if (!dir.exists()) return {};
    return dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

QStringList BackupCandidates(const QString& nativeFolder, bool includeAudio) {
    QStringList taken;
    for (const QString& name : ListFolderFiles(nativeFolder)) {
        const QFileInfo info(QDir(nativeFolder).filePath(name));
        // Empty files are passed over because ReadBackupFile refuses a data length below 1.
        if (!info.exists() || info.size() < 1) continue;
        if (!includeAudio && IsAudioFileName(name)) continue;
        taken.append(name);
    }
    return taken;
}

// Sums file contents only; the names and the two length fields of each entry are not counted.
qint64 BackupTotalSize(const QString& nativeFolder, bool includeAudio) {
    qint64 total = 0;
    for (const QString& name : BackupCandidates(nativeFolder, includeAudio))
        total += QFileInfo(QDir(nativeFolder).filePath(name)).size();
    return total;
}

// Division drops the remainder: 2047 bytes show as "1 Kb" and 1048575 as "1023 Kb".
QString FormatBackupSize(qint64 bytes) {
    if (bytes < 1024) return QString::number(bytes);
    if (bytes < 1048576) return QString::number(bytes / 1024) + QStringLiteral(" Kb");
    return QString::number(bytes / 1048576) + QStringLiteral(" Mb");
}

// A file that can't be taken goes into the skipped list and the backup carries on; only a missing
// folder, a target inside the folder or a failed save sets an error.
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
        // The same conditions as in BackupCandidates; keep the two in step, or the size announced
        // will not match the files taken.
        const bool take = info.exists() && info.size() >= 1 && (includeAudio || !IsAudioFileName(name));
        if (take) {
            const QByteArray encodedName = encode1256(name);
            QFile f(path);
            // Left out: a name no restore would take.
            if (!BackupNameProblem(name).isEmpty()) {
                outcome.skipped.append(name);
            } else if (info.size() > std::numeric_limits<qint32>::max() || !f.open(QIODevice::ReadOnly)) {
                outcome.skipped.append(name);
            } else {
                const QByteArray data = f.readAll();
                // A short read, or a file that changed size since it was listed, would store
                // incomplete data, so it is skipped.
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
        // Called for passed-over files too, with an index from 0: three files give (0, 3), (1, 3),
        // (2, 3). An empty folder gives no call.
        if (progress) progress(i, int(listed.size()));
    }
    for (const QString& s : outcome.skipped) logWarning(QStringLiteral("backup: left out ") + s);
    QString why;
    outcome.written = saveFileAtomically(targetNativePath, out, &why);
    if (!outcome.written) outcome.error = QStringLiteral("The backup file could not be written: ") + why;
    return outcome;
}

// Walks the entries by their lengths and accepts the bytes only if the last entry ends exactly at
// their end. For "a.txt" with 3 data bytes the position goes 0, 4, 9, 13, 16. Zero bytes pass as a
// backup without entries.
BackupCheck ReadBackupFile(const QByteArray& bytes) {
    BackupCheck check;
    qsizetype at = 0;
    const qsizetype size = bytes.size();
    // Drops the entries already read, so a refused backup never hands over a part of itself.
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
        // The extra 4 covers the data length field, which is read further down without another
        // check.
        if (size - at < nameLength + 4) return refuse(QStringLiteral("it ends in the middle of an entry"));
        const QString name = decode1256(bytes.mid(at, nameLength));
        if (bytes.mid(at, nameLength).contains('\0')) return refuse(QStringLiteral("a NUL in a name"));
        at += nameLength;
        const QString reason = BackupNameProblem(name);
        if (!reason.isEmpty()) return refuse(reason);
        const qint32 dataLength = readInt32(bytes, at);
        at += 4;
        // Compared with what remains after the field, so the slice below is always complete.
        if (dataLength < 1 || dataLength > size - at)
            return refuse(QStringLiteral("a data length of %1 bytes for %2").arg(dataLength).arg(name));
        check.entries.append({name, bytes.mid(at, dataLength)});
        at += dataLength;
    }
    check.ok = true;
    return check;
}

namespace {

// Fills the staging folder with what the folder keeps through the restore:
// everything in it but the files named in leaveOut, hard-linked where the
// file system allows (the restore then replaces a link, never the old file)
// and copied elsewhere. False when anything could not be carried over.
bool carryOver(const QString& from, const QString& to, const QStringList& leaveOut, QString* why) {
    const QDir dir(from);
    const auto entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entries) {
        // Names are matched exactly, and only at the top level: the recursive call passes an empty
        // list.
        if (leaveOut.contains(e.fileName())) continue;
        const QString target = QDir(to).filePath(e.fileName());
        const QByteArray source = QFile::encodeName(e.filePath());
        const QByteArray dest = QFile::encodeName(target);
        bool ok = false;
        // Must come before the folder and file tests, which follow links and would carry over the
        // link's destination instead of the link.
        if (e.isSymLink()) {
            char link[4096];
            const ssize_t n = ::readlink(source.constData(), link, sizeof link - 1);
            // readlink writes no terminating NUL; the QByteArray built from the returned length
            // supplies it.
            ok = n > 0 && ::symlink(QByteArray(link, int(n)).constData(), dest.constData()) == 0;
        } else if (e.isDir()) {
            struct stat st;
            // mkdir's mode is cut by the umask, so chmod sets the old folder's permission bits
            // afterwards.
            ok = ::stat(source.constData(), &st) == 0 && ::mkdir(dest.constData(), 0700) == 0 &&
                 ::chmod(dest.constData(), st.st_mode & 07777) == 0;
            if (ok && !carryOver(e.filePath(), target, {}, why)) return false;
        } else if (e.isFile()) {
            ok = ::link(source.constData(), dest.constData()) == 0 || QFile::copy(e.filePath(), target);
        }
        // Also reached by entries that are neither link, folder nor file, such as a socket; one of
        // these stops the restore.
        if (!ok) {
            *why = QStringLiteral("%1 could not be kept").arg(e.fileName());
            return false;
        }
    }
    return true;
}

}  // namespace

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
    // Common exit for failures after the check: removes the staging folder if there is one and
    // resets the counts. When no single file is to blame, every entry is reported as failed.
    auto giveUp = [&](const QString& why, const QString& staging) {
        if (!staging.isEmpty()) QDir(staging).removeRecursively();
        outcome.written = 0;
        outcome.removed.clear();
        if (outcome.failed.isEmpty())
            for (const BackupEntry& e : check.entries) outcome.failed.append(e.name);
        outcome.error = (why.isEmpty() ? QString() : why + QLatin1Char(' ')) +
                        QStringLiteral("Nothing was restored; the user's folder is as it was.\r\n");
        logWarning(QStringLiteral("restore into %1 given up: %2").arg(nativeFolder, why));
        return outcome;
    };
    // The new contents are gathered beside the folder and take its place in one step.
    if (!QDir().mkpath(QFileInfo(nativeFolder).absolutePath()))
        return giveUp(QStringLiteral("The user's folder can't be created."), {});
    QString why;
    const QString staging = createStagingFolder(nativeFolder, &why);
    if (staging.isEmpty())
        return giveUp(QStringLiteral("The user's folder can't be prepared: ") + why + '.', {});
    const QStringList before = ListFolderFiles(nativeFolder);
    // A file or link the backup brings is not carried over: a link of that
    // name is replaced by the backup's file, never written through. A folder
    // of that name comes along, and the restore then fails whole.
    QStringList leaveOut = clearFolder ? before : QStringList();
    for (const BackupEntry& e : check.entries) {
        const QFileInfo old(QDir(nativeFolder).filePath(e.name));
        // The link test also catches links that dangle or lead to a folder, which isFile alone
        // would miss.
        if (old.isSymLink() || old.isFile()) leaveOut << e.name;
    }
    if (QFileInfo(nativeFolder).isDir() && !carryOver(nativeFolder, staging, leaveOut, &why))
        return giveUp(QStringLiteral("The user's folder can't be prepared: ") + why + '.', staging);
    QStringList restored;
    for (const BackupEntry& e : check.entries) {
        const QString target = QDir(staging).filePath(e.name);
        // Nothing of that name was carried over; a link here would be written through.
        // Each file is flushed as it is written; the staging folder once, below.
        if (!QFileInfo(target).isSymLink() && saveFileAtomically(target, e.data, nullptr, FolderFlush::No)) {
            ++outcome.written;
            restored.append(e.name);
        } else {
            outcome.failed.append(e.name);
        }
    }
    // One failed file gives up the whole restore, so old and new files are never mixed.
    if (!outcome.failed.isEmpty()) return giveUp(QString(), staging);
    // The folder's entries are on disk before it takes the old one's place.
    if (!flushFolder(staging))
        return giveUp(QStringLiteral("The restored files can't be flushed to disk."), staging);
    if (!swapInFolder(staging, nativeFolder, &why))
        return giveUp(QStringLiteral("The restored files can't take the folder's place: ") + why + '.',
                      staging);
    // Filled only after the swap has succeeded. With a.txt and b.txt before and b.txt and c.txt in
    // the backup, only a.txt is reported as removed.
    if (clearFolder)
        for (const QString& name : before)
            if (!restored.contains(name)) outcome.removed.append(name);
    return outcome;
}

}  // namespace tamsel
