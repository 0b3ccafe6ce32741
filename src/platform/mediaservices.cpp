#include "platform/mediaservices.h"

#include <atomic>
#include <mutex>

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
    const auto entry = serviceEntry<Entry>(&tamselMediaServices, "libtamsel-media.so", "tamselMediaServices", &why);
    if (!entry) {
        if (reason) *reason = mediaModuleMessage(why);
        return nullptr;
    }
    MediaServices* services = entry();
    loaded.store(services, std::memory_order_release);
    return services;
}

QString mediaModuleMessage(const QString& reason) {
    return QStringLiteral("Sound, movies and speech are not available: ") + reason;
}

}  // namespace tamsel
