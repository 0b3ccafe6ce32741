#pragma once
// The media player's engine on QMediaPlayer (GStreamer here). An audio
// output is attached only while an output device exists: without a sound
// server the player still runs (GStreamer falls back to a fake sink), while
// an output without a device would stall it. The player itself is made at
// the first use. opened() is said from the event loop after the player
// reports the media loaded: a seek asked for inside that report is lost.
//
// A pipeline takes about a third of a second to stop on the thread that
// shows its video (its video sink waits for that thread with each frame),
// and any change of its state waits for locks its streaming threads hold.
// So release() changes nothing of the pipeline on the caller's thread: it
// mutes the player and hands it, with its audio output and its video
// widget, to a thread of its own that takes the pipeline to its null state
// (sinks, decoders and the sound server's stream end there); the player and
// its output, whose teardown is then little more than freeing, are deleted
// back on the user-interface thread (the player's bus is watched there, and
// a player deleted on another thread can go from under that watch), and the
// widget is kept for the next window's video (takeVideoWidget) or deleted.
// Meanwhile the widget waits in a hidden window whose native window was made
// with the first video, so the close makes no native window.
// The application's end waits for a wind-down still running and deletes
// what is left.
//
// Positions count from the movie's first picture. An MPEG program stream's
// clock starts wherever its multiplexer put it (half a second in, often), and
// the player reads that clock as it stands, so such a file's position at its
// first picture is taken as its origin: positions read and asked for are
// counted from there, and the cues timed against the picture stay in step.
#include <QMediaPlayer>
#include <QPointer>

#include <memory>

#include "platform/mediaplayercontrol.h"

class QAudioOutput;
class QVideoWidget;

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
    qint64 positionMs() const override;
    void setPositionMs(qint64 ms) override;
    qint64 durationMs() const override { return m_player ? m_player->duration() : 0; }
    void setVolume(double factor) override;
    void setMuted(bool on) override;
    void setVideoOutput(QObject* output) override;
    QSize nativeSize() const override;

    // The player, made at the first use (a page window that plays nothing never starts one).
    QMediaPlayer& player();

    // A video widget for a window: the one the last wound-down player left
    // (its video window's renderer ready at once), else a new one.
    static QVideoWidget* takeVideoWidget(QWidget* parent);

private:
    void attachOutputIfDevice();
    void announceOpened();
    bool renewAudioStreamIfEnded();
    void takeClockOrigin();

    std::unique_ptr<QMediaPlayer> m_player;
    QPointer<QObject> m_videoOutput;
    QAudioOutput* m_output = nullptr;
    bool m_announced = false;
    int m_loadCount = 0;         // tells a late announcement from the current load
    bool m_streamClock = false;  // an MPEG program stream: its clock starts at its first timestamp
    qint64 m_originMs = -1;      // the position of the first picture; -1 until it is known
    double m_volume = 1.0;
    bool m_muted = false;
};

}  // namespace tamsel
