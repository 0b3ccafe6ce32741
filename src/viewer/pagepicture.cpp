#include "viewer/pagepicture.h"

#include "core/contentpaths.h"
#include "core/editionconstants.h"
#include "core/globals.h"
#include "core/joinedarchive.h"
#include "platform/boundedread.h"
#include "platform/logger.h"
#include "platform/winpath.h"

namespace tamsel {

namespace {

bool readPagePicture(const QString& pageName, QByteArray* bytes, QString* why) {
    if (edition().gDesignMode) {
        const QString path = ResolveFilePath(pageName + QStringLiteral(".jpg"), true);
        if (path.isEmpty()) {
            *why = QStringLiteral("no such file");
            return false;
        }
        return readRegularFile(winpath::toNative(path), kLargestContentFile, bytes, why);
    }
    if (!JoinedArchive::open(JoinedKind::Clip, startup().gJoinedIndexName, startup().gJoinedDataName)
             .read(pageName, bytes, kLargestContentFile)) {
        *why = QStringLiteral("not in the media archive");
        return false;
    }
    return true;
}

}  // namespace

void startPagePicture(const QString& pageName, PictureDecode& decode, DecodeOn where) {
    QByteArray bytes;
    QString why;
    if (readPagePicture(pageName, &bytes, &why)) {
        decode.start(std::move(bytes), where);
    } else {
        decode.fail(why);  // told when the picture is taken
    }
}

QImage takePagePicture(const QString& pageName, PictureDecode& decode, bool* found) {
    if (found) *found = false;
    if (!decode.started()) return {};
    QString why;
    const QImage picture = decode.take(&why);
    if (picture.isNull())
        logWarning(QStringLiteral("page picture %1: %2").arg(pageName, why));
    else if (found)
        *found = true;
    return picture;
}

QImage loadPagePicture(const QString& pageName, bool* found) {
    PictureDecode decode;
    startPagePicture(pageName, decode);
    return takePagePicture(pageName, decode, found);
}

}  // namespace tamsel
