#include "core/singleinstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include <memory>

#include "core/editiontable.h"
#include "core/globals.h"
#include "platform/logger.h"

namespace tamsel {
namespace {
std::unique_ptr<QLockFile>& heldLock() {
    static std::unique_ptr<QLockFile> lock;
    return lock;
}
QString& heldKey() {
    static QString key;
    return key;
}
}  // namespace

QString instanceLockPath(const QString& editionKey) {
    QString folder = qEnvironmentVariable("TAMSEL_LOCK_DIR");
    if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return folder + QStringLiteral("/tamsel-") + editionKey + QStringLiteral(".lock");
}

bool acquireInstanceLock(const QString& editionKey) {
    if (heldLock() && heldKey() == editionKey) return true;
    releaseInstanceLock();
    const QString path = instanceLockPath(editionKey);
    QDir().mkpath(QFileInfo(path).absolutePath());
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);  // only a dead owner makes it stale
    if (!lock->tryLock(0)) {
        if (lock->error() != QLockFile::LockFailedError)
            logWarning(QStringLiteral("instance lock could not be taken, starting anyway: ") + path);
        return lock->error() != QLockFile::LockFailedError;
    }
    heldLock() = std::move(lock);
    heldKey() = editionKey;
    return true;
}

void releaseInstanceLock() {
    heldLock().reset();
    heldKey().clear();
}

bool AnotherInstanceRunning() {
    return !acquireInstanceLock(defaultEditionKey(startup().gEditionId));
}

}  // namespace tamsel
