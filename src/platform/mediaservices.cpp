#include "platform/mediaservices.h"

#include <QElapsedTimer>

#include <atomic>
#include <mutex>

#include "platform/logger.h"
#include "platform/moduleloader.h"

// Linked in by the builds that take no modules (the tests', the sanitizers');
// elsewhere null, and the media module is loaded.
extern "C" __attribute__((weak)) tamsel::MediaServices* tamselMediaServices();

namespace tamsel {

MediaServices* mediaServices(QString* reason) {
    // Asked from the window thread and the engines' own threads (a sound
    // file read while a recognizer decodes): the first asker loads it.
    static std::mutex loading;
    static std::atomic<MediaServices*> loaded{nullptr};
    if (MediaServices* services = loaded.load(std::memory_order_acquire)) return services;
    std::lock_guard<std::mutex> lock(loading);
    if (MediaServices* services = loaded.load(std::memory_order_relaxed)) return services;
    using Entry = MediaServices* (*)();
    QString why;
    QElapsedTimer took;
    took.start();
    const auto entry =
        serviceEntry<Entry>(&tamselMediaServices, "libtamsel-media.so", "tamselMediaServices", &why);
    if (!entry) {  // told here once for every caller; the next asker tries again
        if (reason) *reason = mediaModuleMessage(why);
        logWarning(mediaModuleMessage(why));
        return nullptr;
    }
    MediaServices* services = entry();
    if (entry != &tamselMediaServices)
        logInfo(QStringLiteral("the media module is loaded (%1 ms)")
                    .arg(double(took.nsecsElapsed()) / 1e6, 0, 'f', 2));
    loaded.store(services, std::memory_order_release);
    return services;
}

QString mediaModuleMessage(const QString& reason) {
    return QStringLiteral("Sound, movies and speech are not available: ") + reason;
}

}  // namespace tamsel
