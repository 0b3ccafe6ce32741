#pragma once
// The media player's engine on QMediaPlayer (GStreamer here). An audio
// output is attached only while an output device exists: without a sound
// server the player still runs (GStreamer falls back to a fake sink), while
// an output without a device would stall it. The player itself is made at
// the first use.
//
// A pipeline takes about a third of a second to wind down on the thread that
// shows its video, so release() pauses the player and hands it, with its
// audio output and its video widget, to a thread of its own that stops and
// deletes it; the widget is deleted back on the user-interface thread after.
#include <QMediaPlayer>
#include <QPointer>

#include <memory>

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
    void release() override;
    void play() override;
    void pause() override;
    void stop() override;
    qint64 positionMs() const override { return m_player ? m_player->position() : 0; }
    void setPositionMs(qint64 ms) override;
    qint64 durationMs() const override { return m_player ? m_player->duration() : 0; }
    void setVolume(double factor) override;
    void setMuted(bool on) override;
    void setVideoOutput(QObject* output) override;
    QSize nativeSize() const override;

    // The player, made at the first use (a page window that plays nothing never starts one).
    QMediaPlayer& player();

private:
    void attachOutputIfDevice();

    std::unique_ptr<QMediaPlayer> m_player;
    QPointer<QObject> m_videoOutput;
    QAudioOutput* m_output = nullptr;
    bool m_announced = false;
    double m_volume = 1.0;
    bool m_muted = false;
};

}  // namespace tamsel
