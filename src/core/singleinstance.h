#pragma once
// One running program per edition key: a lock file "tamsel-<key>.lock" in the
// user's runtime folder (TAMSEL_LOCK_DIR overrides). The lock is an flock on
// the file, held until the process ends; a lock left by a process that died
// is free at once. The file itself stays: removing it would let a later start
// lock a new file at the same path while another process holds the old one.
// A lock folder the program cannot write still locks an existing file (flock
// needs no write access); where the file is missing and cannot be made, the
// lock is taken in the temporary folder instead ("tamsel-<uid>-<key>.lock"),
// the same for every start of this user.
#include <QString>

namespace tamsel {

// Takes the lock of the key for the rest of the process; false when another
// process holds it. Taking the same key again in this process is true. When
// no lock can be taken anywhere the program starts anyway (logged).
bool acquireInstanceLock(const QString& editionKey);
// Lets the lock go (tests); the file stays.
void releaseInstanceLock();
QString instanceLockPath(const QString& editionKey);
// Where the lock is taken when instanceLockPath's file cannot be made.
QString fallbackInstanceLockPath(const QString& editionKey);

// The start procedures' test: true when another instance of the running
// edition (gEditionId, with the pack it runs by default) holds the lock.
bool AnotherInstanceRunning();

}  // namespace tamsel
