#pragma once
// Every write of learner data goes through here: the bytes go to a temporary
// file in the same folder that replaces the old file only when every byte is
// on disk, so a crash or a full disk never leaves a half-written or lost file.
//
// Each step (create, write, flush to disk, close, rename) is checked with the
// system's own result; a failure removes the temporary file, leaves the old
// file as it was, and reports the system's reason ("No space left on device").
// A replaced file keeps its permission bits; a new one gets the usual ones
// (umask). A symbolic link is kept: its target is replaced.
#include <QByteArray>
#include <QString>

namespace tamsel {

// nativePath is a file-system path (use winpath::toNative first). On failure
// error receives the system's reason.
bool saveFileAtomically(const QString& nativePath, const QByteArray& data, QString* error = nullptr);

}  // namespace tamsel
