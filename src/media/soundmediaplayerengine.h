#pragma once
// The media player's engine for sounds alone (the page's media-player
// back-end): a file the wave-audio engine reads (WAV, OGG, FLAC, MP3 through
// libsndfile) is decoded into memory at once and played through a fresh
// audio sink, so a click is heard as soon as on the wave-audio back-end; a
// media pipeline takes several times as long to start. Anything else (a
// format only the media framework reads, a sound of more than 32 MB of
// samples, or a video output) goes to a QtMediaPlayerEngine, made at its
// first use.
//
// As the media player does: a play after the end starts again from the
// beginning, stop() goes back to 0, and the volume and mute are the
// program's own.
#include <memory>

#include "platform/mediaplayercontrol.h"
#include "media/qtwaveaudioengine.h"

namespace tamsel {

class QtMediaPlayerEngine;

class SoundMediaPlayerEngine : public MediaPlayerEngine {
    Q_OBJECT
public:
    SoundMediaPlayerEngine();
    ~SoundMediaPlayerEngine() override;

    void load(const QString& nativePath) override;
    void unload() override;
    void release() override;
    void play() override;
    void pause() override;
    void stop() override;
    qint64 positionMs() const override;
    void setPositionMs(qint64 ms) override;
    qint64 durationMs() const override;
    void setVolume(double factor) override;
    void setMuted(bool on) override;
    void setVideoOutput(QObject* output) override;
    QSize nativeSize() const override;

    // Whether the file now loaded plays from memory (false: through the media framework).
    bool playsFromMemory() const { return m_fromMemory; }

private:
    QtMediaPlayerEngine& framework();
    void applyVolume();

    QtWaveAudioEngine m_wave;
    std::unique_ptr<QtMediaPlayerEngine> m_framework;
    QObject* m_videoOutput = nullptr;
    bool m_fromMemory = false;
    double m_volume = 1.0;
    bool m_muted = false;
};

}  // namespace tamsel
