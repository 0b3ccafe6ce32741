/*
 * Makes one temporary folder per process the first time it is asked for, and deletes those of
 * processes that have ended. Each creation first sweeps its parent folder, unless the cleanup is
 * held: then the parent is only queued in gHeldParents and swept by a later call. The hold
 * therefore has to be set before the first request for the folder.
 */
#include "platform/tempfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <utility>

#include <unistd.h>

#include "platform/logger.h"

namespace tamsel {
namespace {

const QString kPrefix = QStringLiteral("tamsel-");

bool gHoldCleanup = false;
QStringList gHeldParents;

// A pid since reused by another program counts as running, so the old folder is kept until a later
// sweep.
bool processRunning(qint64 pid) {
    return pid > 0 && QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

std::unique_ptr<QTemporaryDir> makeTemporaryDir(const QString& parent) {
    QDir().mkpath(parent);
    if (gHoldCleanup)
        gHeldParents << parent;
    else
        removeLeftoverTempFolders(parent);
    auto dir = std::make_unique<QTemporaryDir>(parent + QLatin1Char('/') + kPrefix +
                                               QString::number(QCoreApplication::applicationPid()) +
                                               QStringLiteral("-XXXXXX"));
    if (!dir->isValid()) {
        logError(
            QStringLiteral("cannot create a temporary folder in %1: %2").arg(parent, dir->errorString()));
        return nullptr;
    }
    QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir;
}

}  // namespace

int removeLeftoverTempFolders(const QString& parent) {
    int removed = 0;
    const QFileInfoList folders =
        QDir(parent).entryInfoList({kPrefix + QStringLiteral("*-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& folder : folders) {
        // The parent may be shared with other users, and the Dirs filter also lists links to
        // folders; the recursive removal must touch neither.
        if (folder.isSymLink() || folder.ownerId() != ::getuid()) continue;
        const QString rest = folder.fileName().mid(kPrefix.size());
        bool isNumber = false;
        // "tamsel-4312-AbC123" leaves "4312-AbC123" and so pid 4312; "tamsel-old-1" gives no
        // number and is kept.
        const qint64 pid = rest.section(QLatin1Char('-'), 0, 0).toLongLong(&isNumber);
        if (!isNumber || processRunning(pid)) continue;
        if (QDir(folder.absoluteFilePath()).removeRecursively()) {
            ++removed;
            logInfo(
                QStringLiteral("removed the temporary folder %1 of an ended process").arg(folder.fileName()));
        }
    }
    return removed;
}

void holdLeftoverTempCleanup() {
    gHoldCleanup = true;
}

int removeHeldLeftoverTempFolders() {
    gHoldCleanup = false;
    int removed = 0;
    // The queue is emptied as it is taken, so a second call with nothing queued since returns 0.
    for (const QString& parent : std::exchange(gHeldParents, {}))
        removed += removeLeftoverTempFolders(parent);
    return removed;
}

namespace {

// Removed when the process ends (removePrivateTempFolder), with the folder's
// contents. When the system temporary folder cannot be used, the user's cache
// folder serves.
std::atomic<bool> gPrivateDirMade{false};

std::unique_ptr<QTemporaryDir>& privateDir() {
    // Runs once per process; a failure in both places stays a null pointer and is not tried again.
    static std::unique_ptr<QTemporaryDir> dir = [] {
        // Tells removePrivateTempFolder that a folder was asked for, so that it does not make one
        // just to delete it.
        gPrivateDirMade = true;
        auto d = makeTemporaryDir(QDir::tempPath());
        if (!d) d = makeTemporaryDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
        return d;
    }();
    return dir;
}

}  // namespace

QString privateTempFolder() {
    // The result is never empty, which would put the fixed-name files at the
    // root or in the current folder.
    static const std::unique_ptr<QTemporaryDir>& dir = privateDir();
    static const QString path = dir ? dir->path() + QLatin1Char('/')
                                    : QDir::homePath() + QStringLiteral("/.tamsel-tmp-") +
                                          QString::number(QCoreApplication::applicationPid()) +
                                          QLatin1Char('/');
    return path;
}

void removePrivateTempFolder() {
    if (gPrivateDirMade) privateDir().reset();
}

}  // namespace tamsel
