#pragma once
// One running program per edition key: a lock file "tamsel-<key>.lock" in the
// user's runtime folder (TAMSEL_LOCK_DIR overrides). The lock is held until
// the process ends; a lock left by a process that died is taken over.
#include <QString>

namespace tamsel {

// Takes the lock of the key for the rest of the process; false when another
// process holds it. Taking the same key again in this process is true.
bool acquireInstanceLock(const QString& editionKey);
// Lets the lock go (tests).
void releaseInstanceLock();
QString instanceLockPath(const QString& editionKey);

// The start procedures' test: true when another instance of the running
// edition (gEditionId, with the pack it runs by default) holds the lock.
bool AnotherInstanceRunning();

}  // namespace tamsel
