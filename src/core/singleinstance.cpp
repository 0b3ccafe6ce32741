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
    QString path;
    QString key;
};
HeldLock& held() {
    static HeldLock lock;
    return lock;
}
}  // namespace

QString instanceLockPath(const QString& editionKey) {
    QString folder = qEnvironmentVariable("TAMSEL_LOCK_DIR");
    if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return folder + QStringLiteral("/tamsel-") + editionKey + QStringLiteral(".lock");
}

bool acquireInstanceLock(const QString& editionKey) {
    if (held().fd >= 0 && held().key == editionKey) return true;
    releaseInstanceLock();
    const QString path = instanceLockPath(editionKey);
    QDir().mkpath(QFileInfo(path).absolutePath());
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        logWarning(QStringLiteral("instance lock could not be taken, starting anyway: ") + path);
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        ::close(fd);
        if (!taken) logWarning(QStringLiteral("instance lock could not be taken, starting anyway: ") + path);
        return !taken;
    }
    held() = {fd, path, editionKey};
    return true;
}

void releaseInstanceLock() {
    HeldLock& lock = held();
    if (lock.fd < 0) return;
    QFile::remove(lock.path);
    ::close(lock.fd);
    lock = HeldLock();
}

bool AnotherInstanceRunning() {
    return !acquireInstanceLock(defaultEditionKey(startup().gEditionId));
}

}  // namespace tamsel
