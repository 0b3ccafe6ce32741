#include "platform/atomicsave.h"

#include "platform/logger.h"

#include <QSaveFile>

namespace tamsel {

bool saveFileAtomically(const QString& nativePath, const QByteArray& data, QString* error) {
    QSaveFile f(nativePath);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit()) {
        const QString why = f.errorString();
        logError(QStringLiteral("could not save %1: %2").arg(nativePath, why));
        if (error) *error = why;
        return false;
    }
    return true;
}

}  // namespace tamsel
