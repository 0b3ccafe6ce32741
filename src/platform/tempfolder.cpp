#include "platform/tempfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

#include "platform/logger.h"

namespace tamsel {
namespace {

std::unique_ptr<QTemporaryDir> makeTemporaryDir(const QString& parent) {
    QDir().mkpath(parent);
    auto dir = std::make_unique<QTemporaryDir>(parent + QStringLiteral("/tamsel-XXXXXX"));
    if (!dir->isValid()) {
        logError(QStringLiteral("cannot create a temporary folder in %1: %2").arg(parent, dir->errorString()));
        return nullptr;
    }
    QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir;
}

}  // namespace

QString privateTempFolder() {
    // Removed at exit with the folder's contents. When the system temporary
    // folder cannot be used, the user's cache folder serves; the result is
    // never empty, which would put the fixed-name files at the root or in the
    // current folder.
    static std::unique_ptr<QTemporaryDir> dir = [] {
        auto d = makeTemporaryDir(QDir::tempPath());
        if (!d) d = makeTemporaryDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
        return d;
    }();
    static const QString path = dir ? dir->path() + QLatin1Char('/')
                                    : QDir::homePath() + QStringLiteral("/.tamsel-tmp-") +
                                          QString::number(QCoreApplication::applicationPid()) + QLatin1Char('/');
    return path;
}

}  // namespace tamsel
