#pragma once
// The media player the movie windows and the page's second audio back-end
// use: setting URL opens the file and starts it; the open state reads 13 once
// the media is open; the play state is 1 stopped, 2 paused, 3 playing, 8 media
// ended (then 1 again), each change announced by PlayStateChange; the current
// position and the duration are in seconds (fractions kept); volume 0..100
// and mute are this program's own, never the system mixer's. Full screen and
// stretch-to-fit apply to the video widget given.
//
// The sound and picture come from a MediaPlayerEngine: QtMediaPlayerEngine
// (QMediaPlayer, an audio output only when a device exists) or
// FakeMediaPlayerEngine (a manual clock) in tests.
//
// While the media loads (open state 11) play, pause, stop and a position
// asked for are kept and applied as it opens: it then plays, pauses at the
// position (showing its frame) or stays stopped. The back-end is told to play
// as soon as its open has begun (its first frame comes sooner so), unless a
// position waits to be taken first. OpenStateChange(13) comes once all that
// is done (a Playing PlayStateChange before it). A URL may be named first and
// opened later (setURL with openNow false, then beginOpen()): the state reads
// loading from the naming on, so a window can take its learner's presses
// before its back-end has begun.
//
// Invariants: position stays within 0..duration; the open state is 13 only
// between a successful open and close or a new URL.
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <memory>

class QWidget;

namespace tamsel {

class MediaPlayerEngine : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Opens the file; opened() or failed() follows (at once or later).
    virtual void load(const QString& nativePath) = 0;
    virtual void unload() = 0;
    // Lets go of the media for good (nothing is loaded afterwards). An engine
    // whose back-end is slow to wind down does it away from the caller's
    // thread, taking its video widget along until it is done.
    virtual void release() { unload(); }
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;  // position back to 0
    virtual qint64 positionMs() const = 0;
    virtual void setPositionMs(qint64 ms) = 0;
    virtual qint64 durationMs() const = 0;
    virtual void setVolume(double factor) = 0;
    virtual void setMuted(bool on) = 0;
    // A QVideoWidget or QVideoSink, or nullptr.
    virtual void setVideoOutput(QObject* output) = 0;
    virtual QSize nativeSize() const = 0;

signals:
    void opened();
    void ended();
    void failed(const QString& reason);
};

class MediaPlayerControl : public QObject {
    Q_OBJECT
public:
    enum OpenState { OpenUndefined = 0, MediaLoading = 11, MediaOpen = 13 };
    enum PlayState { Undefined = 0, Stopped = 1, Paused = 2, Playing = 3, MediaEnded = 8 };

    explicit MediaPlayerControl(std::unique_ptr<MediaPlayerEngine> engine = nullptr,
                                QObject* parent = nullptr);
    ~MediaPlayerControl() override;

    QString URL() const { return m_url; }
    // Opens and starts the file; an empty URL releases the media. openNow
    // false: the file is named (the state reads loading) and beginOpen()
    // starts the back-end's open.
    void setURL(const QString& nativePath, bool openNow = true);
    void beginOpen();
    bool openBegun() const { return !m_openHeld; }
    int openState() const { return m_openState; }
    int playState() const { return m_playState; }
    // The play state, or while the media loads the one it takes as it opens
    // (Playing, Paused or Stopped, as last asked for).
    int intendedPlayState() const;

    void play();
    void pause();
    void stop();
    void close();
    // As close(), for a window that is going away: the back-end winds down
    // without the caller waiting, and the video widget leaves its window.
    void release();

    double currentPosition() const;
    void setCurrentPosition(double seconds);
    double duration() const;
    QSize imageSourceSize() const;

    int volume() const { return m_volume; }
    void setVolume(int volume);
    bool mute() const { return m_mute; }
    void setMute(bool on);
    // The video widget (QVideoWidget) the movie shows in.
    void setVideoWidget(QWidget* widget);
    // A video sink instead of a widget (frames for tests and grabs).
    void setVideoOutput(QObject* output);
    // Whether a video widget or sink was given (and not taken back).
    bool hasVideoOutput() const { return !m_videoOutput.isNull(); }
    bool fullScreen() const { return m_fullScreen; }
    void setFullScreen(bool on);
    bool stretchToFit() const { return m_stretch; }
    void setStretchToFit(bool on);

    MediaPlayerEngine& engine() { return *m_engine; }

signals:
    void PlayStateChange(int newState);
    void OpenStateChange(int newState);

private:
    void setPlayState(int state);
    void setOpenState(int state);
    void onOpened();
    void onEnded();
    void followWhileLoading();

    std::unique_ptr<MediaPlayerEngine> m_engine;
    QString m_url;
    int m_openState = OpenUndefined;
    int m_playState = Undefined;
    bool m_startWhenOpen = false;
    bool m_pauseWhenOpen = false;
    bool m_openHeld = false;
    bool m_engineStarted = false;      // while loading: the back-end was told to play
    bool m_engineEverStarted = false;  // ... at some time during this open
    qint64 m_pendingPositionMs = -1;
    int m_volume = 100;
    bool m_mute = false;
    bool m_fullScreen = false;
    bool m_stretch = false;
    QPointer<QWidget> m_videoWidget;
    QPointer<QObject> m_videoOutput;
};

}  // namespace tamsel
