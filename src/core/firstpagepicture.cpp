#include "core/firstpagepicture.h"

#include <QStringList>

#include <chrono>
#include <future>
#include <memory>
#include <utility>

#include "core/globals.h"
#include "core/joinedarchiveplaces.h"
#include "platform/boundedread.h"
#include "platform/starttrace.h"

namespace tamsel {

namespace {

// The archive's own files: the book's edition code, archive names and the
// disc found all place them, and the same files give the same bytes.
QString filesKey(const QString& pageName, const JoinedArchive& archive) {
    return QStringList{pageName.toUpper(),
                       archive.indexPath(),
                       archive.dataPath(),
                       QString::number(int(archive.form())),
                       QString::number(int(archive.retriesCut())),
                       QString::number(int(archive.isInverted()))}
        .join(QChar(0x1F));
}

struct PressedPage {
    QString key;
    PictureDecode decode;
};

PressedPage& pressed() {
    static PressedPage slot;
    return slot;
}

std::shared_ptr<std::promise<void>>& pressGo() {
    static std::shared_ptr<std::promise<void>> go;
    return go;
}

}  // namespace

void releasePagePictureOnPress() {
    if (auto go = std::exchange(pressGo(), {})) go->set_value();
}

JoinedArchive pagePictureArchive() {
    return openRememberedArchive(JoinedKind::Clip, startup().gJoinedIndexName, startup().gJoinedDataName);
}

bool readArchivedPagePicture(const JoinedArchive& archive, const QString& pageName, QByteArray* bytes,
                             QString* why) {
    if (archive.read(pageName, bytes, kLargestContentFile)) return true;
    *why = QStringLiteral("not in the media archive");
    return false;
}

void startPagePictureOnPress(const QString& pageName) {
    PressedPage& slot = pressed();
    slot = {};
    if (pageName.isEmpty() || edition().gDesignMode) return;
    startStamp("press's page begins");
    // The archive is placed here (from the state the click will write); its
    // index and the member are read on the decode's thread.
    JoinedArchive archive = pagePictureArchive();
    slot.key = filesKey(pageName, archive);
    auto go = std::make_shared<std::promise<void>>();
    pressGo() = go;
    slot.decode.startAtLowestPriority([archive = std::move(archive), pageName,
                                       ready = go->get_future().share()](QByteArray* bytes, QString* why) {
        ready.wait_for(std::chrono::milliseconds(200));
        return readArchivedPagePicture(archive, pageName, bytes, why);
    });
}

bool takePagePictureOnPress(const QString& pageName, const JoinedArchive& archive, PictureDecode* decode) {
    PressedPage taken = std::exchange(pressed(), {});
    if (taken.key.isEmpty() || taken.key != filesKey(pageName, archive)) return false;
    *decode = std::move(taken.decode);
    return true;
}

}  // namespace tamsel
