/*
 * Stands in for the real media player and wave audio engines until one is needed. Both classes
 * work alike: a private made() obtains the real engine from mediaServices(), links its signals to
 * the wrapper's own and hands over the settings kept so far, and the calls that need a real engine
 * go through it first. Other calls are forwarded when the engine exists and otherwise do nothing
 * or read as zero, empty or false; volume, mute and video output are also remembered for later. A
 * failed made() leaves the engine null, so the next such call tries again.
 */
#include "platform/deferredmediaengines.h"

#include <QPointer>

namespace tamsel {

namespace {

class DeferredMediaPlayerEngine final : public MediaPlayerEngine {
public:
    explicit DeferredMediaPlayerEngine(MediaServices::PlayerKind kind) : m_kind(kind) {}

    void load(const QString& nativePath) override {
        // made() connects the signals before the file is handed on, so even an opened() or
        // failed() emitted inside the engine's load() reaches listeners. When made() fails,
        // failed() is emitted before this call returns.
        if (!made()) {
            emit failed(m_reason);
            return;
        }
        m_engine->load(nativePath);
    }
    void unload() override {
        if (m_engine) m_engine->unload();
    }
    void release() override {
        // The engine object stays in m_engine, so a later load() uses the same one without making
        // another.
        if (m_engine) m_engine->release();
    }
    void play() override {
        if (m_engine) m_engine->play();
    }
    void pause() override {
        if (m_engine) m_engine->pause();
    }
    void stop() override {
        if (m_engine) m_engine->stop();
    }
    qint64 positionMs() const override { return m_engine ? m_engine->positionMs() : 0; }
    // A position set before the engine exists is dropped, not kept for later as the volume is.
    void setPositionMs(qint64 ms) override {
        if (m_engine) m_engine->setPositionMs(ms);
    }
    qint64 durationMs() const override { return m_engine ? m_engine->durationMs() : 0; }
    void setVolume(double factor) override {
        m_volume = factor;
        if (m_engine) m_engine->setVolume(factor);
    }
    void setMuted(bool on) override {
        m_muted = on;
        if (m_engine) m_engine->setMuted(on);
    }
    void setVideoOutput(QObject* output) override {
        m_output = output;
        if (m_engine) m_engine->setVideoOutput(output);
    }
    QSize nativeSize() const override { return m_engine ? m_engine->nativeSize() : QSize(); }

private:
    // The module's engine, made at the first open with what was set before it.
    bool made() {
        if (m_engine) return true;
        MediaServices* media = mediaServices(&m_reason);
        if (!media) return false;
        m_engine = media->mediaPlayerEngine(m_kind);
        connect(m_engine.get(), &MediaPlayerEngine::opened, this, &MediaPlayerEngine::opened);
        connect(m_engine.get(), &MediaPlayerEngine::ended, this, &MediaPlayerEngine::ended);
        connect(m_engine.get(), &MediaPlayerEngine::failed, this, &MediaPlayerEngine::failed);
        // An unset optional leaves the engine's own default alone; a volume of 0.0 set before the
        // first load still counts as set and is passed on.
        if (m_volume) m_engine->setVolume(*m_volume);
        if (m_muted) m_engine->setMuted(*m_muted);
        if (m_output) m_engine->setVideoOutput(m_output);
        return true;
    }

    MediaServices::PlayerKind m_kind;
    std::unique_ptr<MediaPlayerEngine> m_engine;
    QString m_reason;
    std::optional<double> m_volume;
    std::optional<bool> m_muted;
    // Turns null if the output is destroyed before the engine is made, so made() skips it instead
    // of passing a dangling pointer.
    QPointer<QObject> m_output;
};

class DeferredWaveAudioEngine final : public WaveAudioEngine {
public:
    bool load(const QString& nativePath, QString* error) override {
        if (!made()) {
            if (error) *error = m_reason;
            return false;
        }
        return m_engine->load(nativePath, error);
    }
    void unload() override {
        if (m_engine) m_engine->unload();
    }
    qint64 lengthMs() const override { return m_engine ? m_engine->lengthMs() : 0; }
    qint64 positionMs() const override { return m_engine ? m_engine->positionMs() : 0; }
    void play(qint64 fromMs, qint64 toMs) override {
        if (m_engine) m_engine->play(fromMs, toMs);
    }
    void halt() override {
        if (m_engine) m_engine->halt();
    }
    void setPosition(qint64 ms) override {
        if (m_engine) m_engine->setPosition(ms);
    }
    // Without an engine this returns false and gives no reason, unlike load() and save(), which
    // copy m_reason out.
    bool record(qint64 fromMs) override { return made() && m_engine->record(fromMs); }
    // Saving also makes the engine, even when nothing was loaded or recorded before.
    bool save(const QString& nativePath, QString* error) override {
        if (!made()) {
            if (error) *error = m_reason;
            return false;
        }
        return m_engine->save(nativePath, error);
    }
    void setVolume(double factor) override {
        m_volume = factor;
        if (m_engine) m_engine->setVolume(factor);
    }
    bool isPlaying() const override { return m_engine && m_engine->isPlaying(); }

private:
    bool made() {
        if (m_engine) return true;
        MediaServices* media = mediaServices(&m_reason);
        if (!media) return false;
        m_engine = media->waveAudioEngine();
        connect(m_engine.get(), &WaveAudioEngine::finished, this, &WaveAudioEngine::finished);
        if (m_volume) m_engine->setVolume(*m_volume);
        return true;
    }

    std::unique_ptr<WaveAudioEngine> m_engine;
    QString m_reason;
    std::optional<double> m_volume;
};

}  // namespace

std::unique_ptr<MediaPlayerEngine> deferredMediaPlayerEngine(MediaServices::PlayerKind kind) {
    return std::make_unique<DeferredMediaPlayerEngine>(kind);
}

std::unique_ptr<WaveAudioEngine> deferredWaveAudioEngine() {
    return std::make_unique<DeferredWaveAudioEngine>();
}

}  // namespace tamsel
