#pragma once
// Every write of learner data goes through here: the bytes go to a temporary
// file in the same folder that replaces the old file only when complete, so a
// crash or a full disk never leaves a half-written or lost file.
#include <QByteArray>
#include <QString>

namespace tamsel {

// nativePath is a file-system path (use winpath::toNative first).
bool saveFileAtomically(const QString& nativePath, const QByteArray& data, QString* error = nullptr);

}  // namespace tamsel
