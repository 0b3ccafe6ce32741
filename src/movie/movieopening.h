#pragma once
// How the movie player opens its movie once its window is on the screen.
// start() begins it (once): with a video widget the back-end's open waits,
// bounded, until the widget's video window can show frames (a movie whose
// format is settled before that waits long for its first frame); then the
// player opens the movie it was named (MediaPlayerControl::beginOpen) and
// opening() is said. opened() or failed() follows, once: failed() when the
// player reports that the open failed, or when the bound passes. stop() ends
// it without a word (the window is going).
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace tamsel {

class MediaPlayerControl;

class MovieOpening : public QObject {
    Q_OBJECT
public:
    MovieOpening(MediaPlayerControl& player, int boundMs, QObject* parent = nullptr);

    void start(QWidget* video);
    void stop();
    // Fails the open at once (a caller's own wait ended first).
    void fail();

    bool started() const { return m_started; }
    bool settled() const { return m_settled; }
    bool succeeded() const { return m_succeeded; }

signals:
    void opening();
    void opened();
    void failed();

private:
    void beginOpen();
    void onOpenState(int state);
    void settle(bool ok);

    MediaPlayerControl& m_player;
    int m_boundMs;
    QPointer<QWidget> m_video;
    QTimer m_bound;
    QTimer m_videoWait;
    QElapsedTimer m_videoWaited;
    bool m_started = false;
    bool m_settled = false;
    bool m_succeeded = false;
    bool m_stopped = false;
};

}  // namespace tamsel
