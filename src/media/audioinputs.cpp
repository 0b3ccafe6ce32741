/*
 * Asks the PulseAudio server for the name of its default source, matches that name against the ids
 * Qt lists, and disposes of audio objects that are finished with. An input is picked in steps: the
 * chosen one if it is listed, then the server's default, then Qt's own. Stopped objects wait in
 * one shared list, from which either their timer or the application's end deletes them, whichever
 * comes first.
 */
#include "media/audioinputs.h"

#include <QAudioSource>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTimer>

#include <pulse/pulseaudio.h>

#include <thread>

namespace tamsel {

namespace {

struct ServerQuery {
    QByteArray defaultSource;
    bool done = false;
};

void serverInfo(pa_context*, const pa_server_info* info, void* data) {
    auto* query = static_cast<ServerQuery*>(data);
    if (info && info->default_source_name) query->defaultSource = info->default_source_name;
    // Set even when info is null, as on a failed request, so that the waiting loop ends at once
    // instead of using up its time.
    query->done = true;
}

// A server that does not answer within this time counts as none.
constexpr int kServerWaitMs = 2000;

// Audio objects stopped and waiting to be deleted.
QList<QObject*>& retired() {
    static QList<QObject*> objects;
    static const bool cleanUp = [] {
        // The list is emptied before anything is deleted: should a destructor run a pending timer,
        // its removeOne() finds nothing and no object is deleted twice.
        qAddPostRoutine([] { qDeleteAll(std::exchange(retired(), {})); });
        return true;
    }();
    Q_UNUSED(cleanUp);
    return objects;
}

}  // namespace

QByteArray desktopDefaultInputId() {
    pa_mainloop* loop = pa_mainloop_new();
    if (!loop) return {};
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "tamsel");
    ServerQuery query;
    if (context && pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
        pa_operation* operation = nullptr;
        QElapsedTimer clock;
        clock.start();
        while (!query.done && clock.elapsed() < kServerWaitMs) {
            const pa_context_state_t state = pa_context_get_state(context);
            if (!PA_CONTEXT_IS_GOOD(state)) break;
            if (state == PA_CONTEXT_READY && !operation)
                operation = pa_context_get_server_info(context, serverInfo, &query);
            // Never blocks: a server that stops answering ends the wait by the clock.
            if (pa_mainloop_iterate(loop, 0, nullptr) == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (operation) {
            // The callback would write to query, a local of this function, so a request still
            // unanswered is cancelled before leaving.
            if (!query.done) pa_operation_cancel(operation);
            pa_operation_unref(operation);
        }
        pa_context_disconnect(context);
    }
    if (context) pa_context_unref(context);
    pa_mainloop_free(loop);
    return query.defaultSource;
}

QAudioDevice desktopDefaultInput() {
    const QByteArray id = desktopDefaultInputId();
    if (!id.isEmpty()) {
        for (const QAudioDevice& device : QMediaDevices::audioInputs())
            if (device.id() == id) return device;
    }
    return QMediaDevices::defaultAudioInput();
}

QAudioDevice recordingInput() {
    const QByteArray id = chosenAudioInput();
    if (!id.isEmpty()) {
        for (const QAudioDevice& device : QMediaDevices::audioInputs())
            if (device.id() == id) return device;
    }
    return desktopDefaultInput();
}

void retireAudioSource(QAudioSource* source) {
    if (!source) return;
    // Disconnected first, so that the state change stop() signals reaches none of the owner's
    // slots.
    source->disconnect();
    source->stop();
    deleteFromEventLoop(source, 0);
}

void deleteFromEventLoop(QObject* object, int afterMs) {
    if (!object) return;
    if (!QCoreApplication::instance()) {
        delete object;
        return;
    }
    retired().append(object);
    QTimer::singleShot(afterMs, QCoreApplication::instance(), [object] {
        if (retired().removeOne(object)) delete object;
    });
}

}  // namespace tamsel
