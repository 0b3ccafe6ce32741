#include "core/desktop.h"

#include <QCursor>
#include <QDir>

#include <cstdio>
#include <cstdlib>

#include "platform/shell.h"
#include "platform/tempfolder.h"

namespace tamsel {

Desktop::~Desktop() = default;

QPoint Desktop::pointerPosition() {
    return QCursor::pos();
}

bool Desktop::openAddress(const QString& address) {
    return Shell::openAddress(address);
}

QList<VolumeInfo> Desktop::volumes() {
    return Volumes::list();
}

bool Desktop::canMakeFolder(const QString& nativeFolder) {
    QDir dir;
    if (!dir.mkdir(nativeFolder)) return false;
    return dir.rmdir(nativeFolder);
}

void Desktop::endProcess(int status) {
    // Settings are written at once; those waiting for an idle second were
    // written by the exit procedure before it came here (core/startup.cpp).
    QDir(privateTempFolder()).removeRecursively();
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace tamsel
