#include "platform/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tamsel {

QString privateTempFolder() {
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tamsel-XXXXXX"));
    static const QString path = [] {
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return dir.path() + QLatin1Char('/');
    }();
    return path;
}

}  // namespace tamsel
