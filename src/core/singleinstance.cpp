#include "core/singleinstance.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "core/editiontable.h"
#include "core/globals.h"
#include "platform/logger.h"

namespace tamsel {
namespace {
// The open lock file; the system lets its lock go when the process ends, so
// a lock left by a process that died is free at once. No file contents and
// no sync to disk: the program's start does not wait for the disk.
struct HeldLock {
    int fd = -1;
    QString key;
};
HeldLock& held() {
    static HeldLock lock;
    return lock;
}

// Opens the lock file for flock: read-write (made when missing), or read-only
// when the file is there but may not be written. -1 when neither works.
int openLockFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    return fd;
}

enum class Outcome { Taken, HeldElsewhere, Failed };

Outcome lockAt(const QString& path, int* fdOut) {
    const int fd = openLockFile(path);
    if (fd < 0) return Outcome::Failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool elsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        return elsewhere ? Outcome::HeldElsewhere : Outcome::Failed;
    }
    *fdOut = fd;
    return Outcome::Taken;
}
}  // namespace

QString instanceLockPath(const QString& editionKey) {
    QString folder = qEnvironmentVariable("TAMSEL_LOCK_DIR");
    if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return folder + QStringLiteral("/tamsel-") + editionKey + QStringLiteral(".lock");
}

QString fallbackInstanceLockPath(const QString& editionKey) {
    return QDir::tempPath() + QStringLiteral("/tamsel-%1-%2.lock").arg(::getuid()).arg(editionKey);
}

bool acquireInstanceLock(const QString& editionKey) {
    if (held().fd >= 0 && held().key == editionKey) return true;
    releaseInstanceLock();
    for (const QString& path : {instanceLockPath(editionKey), fallbackInstanceLockPath(editionKey)}) {
        int fd = -1;
        switch (lockAt(path, &fd)) {
        case Outcome::Taken:
            held() = {fd, editionKey};
            return true;
        case Outcome::HeldElsewhere:
            return false;
        case Outcome::Failed:
            logWarning(QStringLiteral("instance lock could not be taken at ") + path);
            break;
        }
    }
    logWarning(QStringLiteral("no instance lock could be taken, starting anyway"));
    return true;
}

void releaseInstanceLock() {
    HeldLock& lock = held();
    if (lock.fd < 0) return;
    ::close(lock.fd);
    lock = HeldLock();
}

bool AnotherInstanceRunning() {
    return !acquireInstanceLock(defaultEditionKey(startup().gEditionId));
}

}  // namespace tamsel
