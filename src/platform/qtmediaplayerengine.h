#pragma once
// The media player's engine on QMediaPlayer (GStreamer here). An audio
// output is attached only while an output device exists: without a sound
// server the player still runs (GStreamer falls back to a fake sink), while
// an output without a device would stall it.
#include <QMediaPlayer>

#include "platform/mediaplayercontrol.h"

class QAudioOutput;

namespace tamsel {

class QtMediaPlayerEngine : public MediaPlayerEngine {
    Q_OBJECT
public:
    QtMediaPlayerEngine();
    ~QtMediaPlayerEngine() override;

    void load(const QString& nativePath) override;
    void unload() override;
    void play() override { m_player.play(); }
    void pause() override { m_player.pause(); }
    void stop() override;
    qint64 positionMs() const override { return m_player.position(); }
    void setPositionMs(qint64 ms) override { m_player.setPosition(ms); }
    qint64 durationMs() const override { return m_player.duration(); }
    void setVolume(double factor) override;
    void setMuted(bool on) override;
    void setVideoOutput(QObject* output) override { m_player.setVideoOutput(output); }
    QSize nativeSize() const override;

    QMediaPlayer& player() { return m_player; }

private:
    void attachOutputIfDevice();

    QMediaPlayer m_player;
    QAudioOutput* m_output = nullptr;
    bool m_announced = false;
    double m_volume = 1.0;
    bool m_muted = false;
};

}  // namespace tamsel
