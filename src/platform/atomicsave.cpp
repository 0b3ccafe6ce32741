#include "platform/atomicsave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/logger.h"

namespace tamsel {
namespace {

constexpr const char* kSavePrefix = ".tamsel-save-";
constexpr const char* kStagePrefix = ".tamsel-stage-";
constexpr const char* kAsidePrefix = ".tamsel-aside-";
constexpr const char* kGonePrefix = ".tamsel-gone-";

// The step that failed and the system's reason, taken from errno at once.
struct Failure {
    const char* step = nullptr;
    QString reason;
};

Failure failed(const char* step, int code) {
    return {step, systemErrorText(code)};
}

// A file system that keeps no permission bits (FAT, some network and FUSE
// mounts) refuses to set them in one of these ways; the save goes on there.
bool permissionsUnsupported(int code) {
    return code == ENOTSUP || code == EOPNOTSUPP || code == ENOSYS || code == EPERM;
}

QByteArray randomSuffix() {
    return QByteArray::number(QRandomGenerator::global()->generate(), 36);
}

// The folder part of a path with its trailing "/", or nothing for a bare name.
QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray() : path.left(slash + 1);
}

int createTemporary(const QByteArray& finalPath, QByteArray* tempPath, int* code) {
    const QByteArray folder = folderOf(finalPath);
    for (int attempt = 0; attempt < 100; ++attempt) {
        *tempPath = folder + kSavePrefix + randomSuffix();
        // 0666 lets the umask decide, as for any new file
        const int fd = ::open(tempPath->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            *code = errno;
            return fd;
        }
    }
    *code = EEXIST;
    return -1;
}

bool writeAll(int fd, const QByteArray& data, int* code) {
    const char* p = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            *code = errno;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

bool syncFolder(const QByteArray& folder, int* code) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        *code = errno;
        return false;
    }
    // A file system that cannot flush a folder (some FUSE mounts) keeps its
    // entries as it keeps them; that is not a failure of the save.
    const bool flushed = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP || errno == ENOSYS;
    *code = errno;
    ::close(fd);
    return flushed;
}

Failure save(const QByteArray& finalPath, const QByteArray& data, FolderFlush flush) {
    struct stat old;
    const bool replacing = ::stat(finalPath.constData(), &old) == 0;
    QByteArray temp;
    int code = 0;
    const int fd = createTemporary(finalPath, &temp, &code);
    if (fd < 0) return failed("create", code);
    Failure result;
    if (replacing && ::fchmod(fd, old.st_mode & 07777) != 0 && !permissionsUnsupported(errno))
        result = failed("set the permissions of", errno);
    else if (!writeAll(fd, data, &code))
        result = failed("write", code);
    else if (::fsync(fd) != 0)
        result = failed("flush", errno);
    if (::close(fd) != 0 && !result.step) result = failed("close", errno);
    if (!result.step && ::rename(temp.constData(), finalPath.constData()) != 0)
        result = failed("replace", errno);
    if (result.step) {
        ::unlink(temp.constData());
        return result;
    }
    // The rename is on disk only once its folder is: before that a power cut
    // can bring back the old file after the save was reported done.
    if (flush == FolderFlush::Yes) {
        const QByteArray folder = folderOf(finalPath);
        if (!syncFolder(folder.isEmpty() ? QByteArray(".") : folder, &code))
            result = failed("flush the folder of", code);
    }
    return result;
}

// A folder reached through a link is replaced where it really is.
QString realFolder(const QString& nativeFolder) {
    const QFileInfo info(nativeFolder);
    if (info.isSymLink() && info.exists()) return info.canonicalFilePath();
    return QDir::cleanPath(info.absoluteFilePath());
}

void syncFolder(const QString& folder) {
    flushFolder(folder);
}

void removeTree(const QString& folder) {
    if (!QDir(folder).removeRecursively())
        logWarning(QStringLiteral("could not remove all of %1; it goes at the next start").arg(folder));
}

bool report(const QString& what, const QString& reason, QString* error) {
    logError(what + QStringLiteral(": ") + reason);
    if (error) *error = reason;
    return false;
}

// The prefix, then one to seven of 0-9 and a-z: the names this code gives its
// temporary files and folders. (Matched by hand: the start looks at every
// name in the users' folders as a click waits, and a regular expression's
// first match compiles it, to machine code too.)
bool isOwnTemporaryName(const QString& name, const char* prefix) {
    const qsizetype tail = name.size() - qsizetype(qstrlen(prefix));
    if (tail < 1 || tail > 7 || !name.startsWith(QLatin1String(prefix))) return false;
    for (qsizetype i = name.size() - tail; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z'))) return false;
    }
    return true;
}

bool isLeftoverFile(const QString& name) {
    return isOwnTemporaryName(name, kSavePrefix);
}

bool isStagingFolder(const QString& name) {
    return isOwnTemporaryName(name, kStagePrefix);
}

}  // namespace

QString systemErrorText(int code) {
    // The C library's own English text, whatever the system's language:
    // every message of the program is English, and one reason must not come
    // in German beside another in English.
    if (const char* text = ::strerrordesc_np(code)) return QString::fromLatin1(text);
    return QStringLiteral("Unknown error %1").arg(code);
}

bool saveFileAtomically(const QString& nativePath, const QByteArray& data, QString* error,
                        FolderFlush flush) {
    QString target = nativePath;
    const QFileInfo info(nativePath);
    if (info.isSymLink() && info.exists()) target = info.canonicalFilePath();
    const Failure f = save(QFile::encodeName(target), data, flush);
    if (!f.step) return true;
    logError(QStringLiteral("could not save %1 (%2): %3").arg(nativePath, QLatin1String(f.step), f.reason));
    if (error) *error = f.reason;
    return false;
}

bool flushFolder(const QString& nativeFolder) {
    int code = 0;
    if (syncFolder(QFile::encodeName(nativeFolder), &code)) return true;
    logWarning(QStringLiteral("could not flush the folder %1: %2").arg(nativeFolder, systemErrorText(code)));
    return false;
}

QString createStagingFolder(const QString& nativeFolder, QString* error) {
    const QString folder = realFolder(nativeFolder);
    const QString parent = QFileInfo(folder).absolutePath();
    struct stat st;
    const bool exists = ::stat(QFile::encodeName(folder).constData(), &st) == 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString staging = parent + QLatin1Char('/') + QLatin1String(kStagePrefix) + randomSuffix();
        const QByteArray path = QFile::encodeName(staging);
        if (::mkdir(path.constData(), exists ? 0700 : 0777) != 0) {
            if (errno == EEXIST) continue;
            report(QStringLiteral("could not create a staging folder beside ") + folder,
                   systemErrorText(errno), error);
            return {};
        }
        if (exists && ::chmod(path.constData(), st.st_mode & 07777) != 0 && !permissionsUnsupported(errno)) {
            const int code = errno;
            ::rmdir(path.constData());
            report(QStringLiteral("could not set the permissions of ") + staging, systemErrorText(code),
                   error);
            return {};
        }
        return staging;
    }
    report(QStringLiteral("could not create a staging folder beside ") + folder, systemErrorText(EEXIST),
           error);
    return {};
}

bool swapInFolder(const QString& nativeStaging, const QString& nativeFolder, QString* error) {
    const QString folder = realFolder(nativeFolder);
    const QString parent = QFileInfo(folder).absolutePath();
    const QByteArray from = QFile::encodeName(nativeStaging);
    const QByteArray to = QFile::encodeName(folder);
    struct stat st;
    if (::lstat(to.constData(), &st) != 0) {
        if (errno != ENOENT || ::rename(from.constData(), to.constData()) != 0)
            return report(QStringLiteral("could not put %1 in place of %2").arg(nativeStaging, folder),
                          systemErrorText(errno), error);
        syncFolder(parent);
        return true;
    }
    FolderSwapSeams& seams = folderSwapSeams();
    int stepNumber = 0;
    // False when a test stops the swap here, as a kill would.
    auto next = [&] { return !seams.beforeStep || seams.beforeStep(++stepNumber); };
    const bool refused = seams.refuseExchange;
    if (!refused && ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0) {
        syncFolder(parent);
        removeTree(nativeStaging);  // it holds the old contents now
        return true;
    }
    const int code = refused ? EINVAL : errno;
    if (code != EINVAL && code != ENOSYS && code != EOPNOTSUPP)
        return report(QStringLiteral("could not swap %1 with %2").arg(nativeStaging, folder),
                      systemErrorText(code), error);
    // No swap in one step here: the old folder steps aside first. Until the
    // new one is in place a start puts the old one back; once it is, the old
    // one takes a staging folder's name in one step before it goes, so a
    // folder set aside is always whole.
    const QString aside =
        parent + QLatin1Char('/') + QLatin1String(kAsidePrefix) + QFileInfo(folder).fileName();
    const QByteArray asidePath = QFile::encodeName(aside);
    if (::lstat(asidePath.constData(), &st) == 0)
        return report(QStringLiteral("could not move %1 aside").arg(folder),
                      QStringLiteral("%1 is in the way").arg(aside), error);
    if (!next()) return false;
    if (::rename(to.constData(), asidePath.constData()) != 0)
        return report(QStringLiteral("could not move %1 aside").arg(folder), systemErrorText(errno), error);
    if (!next()) return false;
    if (::rename(from.constData(), to.constData()) != 0) {
        const int code = errno;
        ::rename(asidePath.constData(), to.constData());
        return report(QStringLiteral("could not put %1 in place of %2").arg(nativeStaging, folder),
                      systemErrorText(code), error);
    }
    if (!next()) return false;
    syncFolder(parent);
    if (!next()) return false;
    // The old contents go under the staging folder's name, which the start clears.
    const QByteArray trash = QFile::encodeName(nativeStaging);
    if (::rename(asidePath.constData(), trash.constData()) != 0) {
        removeTree(aside);
    } else if (next()) {
        removeTree(nativeStaging);
    } else {
        return true;
    }
    next();
    return true;
}

QString moveFolderAside(const QString& nativeFolder, QString* error) {
    const QFileInfo info(nativeFolder);
    const QString aside =
        info.absolutePath() + QLatin1Char('/') + QLatin1String(kGonePrefix) + info.fileName();
    const QByteArray from = QFile::encodeName(nativeFolder);
    const QByteArray to = QFile::encodeName(aside);
    struct stat st;
    // What an earlier removal could not finish is in the way: it goes first.
    if (::lstat(to.constData(), &st) == 0 && !QDir(aside).removeRecursively()) {
        report(QStringLiteral("could not move %1 aside").arg(nativeFolder),
               QStringLiteral("%1 is in the way").arg(aside), error);
        return {};
    }
    if (::rename(from.constData(), to.constData()) != 0) {
        report(QStringLiteral("could not move %1 aside").arg(nativeFolder), systemErrorText(errno), error);
        return {};
    }
    // Dated now, so that another process's start does not take it for its
    // own leftover while this removal goes on.
    ::utimensat(AT_FDCWD, to.constData(), nullptr, 0);
    syncFolder(info.absolutePath());
    return aside;
}

bool putFolderBack(const QString& nativeAside) {
    const QFileInfo info(nativeAside);
    const QString place =
        info.absolutePath() + QLatin1Char('/') + info.fileName().mid(int(qstrlen(kGonePrefix)));
    if (!info.fileName().startsWith(QLatin1String(kGonePrefix)) ||
        ::rename(QFile::encodeName(nativeAside).constData(), QFile::encodeName(place).constData()) != 0) {
        logError(QStringLiteral("could not put %1 back in place of %2").arg(nativeAside, place));
        return false;
    }
    syncFolder(info.absolutePath());
    return true;
}

void removeFolderAside(const QString& nativeAside) {
    removeTree(nativeAside);
    syncFolder(QFileInfo(nativeAside).absolutePath());
}

FolderSwapSeams& folderSwapSeams() {
    static FolderSwapSeams seams;
    return seams;
}

QDateTime processStartTime() {
    static const QDateTime started = [] {
        // Field 22 of /proc/self/stat: clock ticks from boot; "btime" of /proc/stat: the boot.
        QFile self(QStringLiteral("/proc/self/stat"));
        QFile system(QStringLiteral("/proc/stat"));
        if (!self.open(QIODevice::ReadOnly) || !system.open(QIODevice::ReadOnly))
            return QDateTime::currentDateTime();
        const QByteArray stat = self.readAll();
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        qint64 bootSeconds = -1;
        for (const QByteArray& line : system.readAll().split('\n'))
            if (line.startsWith("btime ")) bootSeconds = line.mid(6).trimmed().toLongLong();
        const long ticks = ::sysconf(_SC_CLK_TCK);
        bool ok = false;
        const qint64 sinceBoot = fields.value(19).toLongLong(&ok);
        if (!ok || bootSeconds < 0 || ticks <= 0) return QDateTime::currentDateTime();
        return QDateTime::fromMSecsSinceEpoch(bootSeconds * 1000 + sinceBoot * 1000 / ticks);
    }();
    return started;
}

int removeLeftoverSaves(const QString& nativeFolder, const QDateTime& olderThan, const QStringList& keep) {
    const QDir dir(nativeFolder);
    if (nativeFolder.isEmpty() || !dir.exists()) return 0;
    int count = 0;
    const auto entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entries) {
        if (e.isSymLink()) continue;
        const QString name = e.fileName();
        if (keep.contains(name, Qt::CaseInsensitive)) continue;
        if (name.startsWith(QLatin1String(kAsidePrefix)) && e.isDir()) {
            // A swap killed half-way: the old folder is whole and goes back,
            // unless the new one stands in its place.
            const QString place = dir.filePath(name.mid(int(qstrlen(kAsidePrefix))));
            const QFileInfo placed(place);
            const bool emptyPlace =
                placed.isDir() && !placed.isSymLink() &&
                QDir(place).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            if (emptyPlace) QDir().rmdir(place);
            if (!QFileInfo(place).exists() && !QFileInfo(place).isSymLink()) {
                if (QDir().rename(e.filePath(), place)) {
                    logWarning(QStringLiteral("%1 was put back after an unfinished restore").arg(place));
                    ++count;
                } else {
                    logError(QStringLiteral("could not put %1 back in place of %2").arg(e.filePath(), place));
                }
            } else if (placed.isDir() && !emptyPlace && QDir(e.filePath()).removeRecursively()) {
                ++count;
            }
            continue;
        }
        // Only the names a save or a removal leaves are looked at further
        // (their dates read): the learners' own files are most of a folder.
        const bool gone = name.startsWith(QLatin1String(kGonePrefix)) && e.isDir();
        if (!gone && !(e.isFile() && isLeftoverFile(name)) && !(e.isDir() && isStagingFolder(name))) continue;
        if (e.lastModified() >= olderThan) continue;  // maybe another process's save under way
        if (gone) {
            // A removal killed half-way: undone while the owner is still
            // recorded (and the place free), finished otherwise.
            const QString owner = name.mid(int(qstrlen(kGonePrefix)));
            const QString place = dir.filePath(owner);
            const bool recorded = keep.contains(owner, Qt::CaseInsensitive);
            if (recorded && !QFileInfo(place).exists() && !QFileInfo(place).isSymLink()) {
                if (putFolderBack(e.filePath())) {
                    logWarning(QStringLiteral("%1 was put back after an unfinished removal").arg(place));
                    ++count;
                }
            } else if (QDir(e.filePath()).removeRecursively()) {
                ++count;
            }
            continue;
        }
        if (e.isFile() && isLeftoverFile(name) && QFile::remove(e.filePath())) {
            ++count;
        } else if (e.isDir() && isStagingFolder(name) && QDir(e.filePath()).removeRecursively()) {
            ++count;
        }
    }
    if (count)
        logInfo(
            QStringLiteral("removed %1 leftovers of unfinished saves in %2").arg(count).arg(nativeFolder));
    return count;
}

}  // namespace tamsel
