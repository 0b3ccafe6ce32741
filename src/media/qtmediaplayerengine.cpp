#include "media/qtmediaplayerengine.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <QWidget>
#include <QMediaMetaData>
#include <QPointer>
#include <QUrl>
#include <QVector>

#include <algorithm>
#include <utility>

#include "platform/logger.h"
#include "media/qtwaveaudioengine.h"

namespace tamsel {

namespace {

// Video widgets whose player is still winding down; each is deleted on the
// display thread once its player has gone.
QVector<QPointer<QWidget>>& windingVideos() {
    static QVector<QPointer<QWidget>> videos;
    return videos;
}

// The video widget a wound-down player left, for the next window: a new
// one's video window takes tens of milliseconds to ready its renderer, while
// this one's is ready.
QPointer<QVideoWidget>& spareVideo() {
    static QPointer<QVideoWidget> video;
    return video;
}

// A hidden top-level whose native window is made once, with the first
// video widget: a widget leaving a closing window waits here for its
// pipeline's wind-down. Made a top-level of its own instead, it would need a
// native window of its own there and then (its creation, its properties and
// round trips to the display, 10 to 20 ms on a loaded machine) while the
// learner waits for the window to go; moved here, its video window is only
// handed to another parent.
QPointer<QWidget>& parkingSlot() {
    static QPointer<QWidget> parking;
    return parking;
}

QWidget* videoParking() {
    QPointer<QWidget>& parking = parkingSlot();
    if (!parking && QCoreApplication::instance()) {
        parking = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        parking->setObjectName(QStringLiteral("video parking"));
        parking->setAttribute(Qt::WA_DontShowOnScreen);
        parking->setProperty("keptForTheProcess", true);
        parking->resize(1, 1);
        parking->winId();  // its native window, never shown
    }
    return parking.data();
}

void keepOrDelete(QWidget* widget) {
    auto* video = qobject_cast<QVideoWidget*>(widget);
    if (video && !spareVideo() && (!video->parent() || video->parent() == parkingSlot())) {
        video->videoSink()->setVideoFrame(QVideoFrame());  // not the last movie's picture
        spareVideo() = video;
        // kept on purpose until the application goes (its post routine deletes it)
        video->setProperty("keptForTheProcess", true);
        return;
    }
    delete widget;
}

// Players stopped on the wind-down thread, each deleted back on the display thread.
QVector<QMediaPlayer*>& windingPlayers() {
    static QVector<QMediaPlayer*> players;
    return players;
}

// The thread released players wind down on, started at the first release;
// null without an application. The application waits for the last wind-down
// before it goes (a pipeline still winding down needs the display open) and
// then deletes the video widgets whose turn had not come yet.
QThread* windingThread() {
    static QThread* thread = [] {
        if (!QCoreApplication::instance()) return static_cast<QThread*>(nullptr);
        auto* t = new QThread;
        t->setObjectName(QStringLiteral("media wind-down"));
        t->start();
        qAddPostRoutine([] {
            thread->quit();
            thread->wait();
            // Players the thread had stopped; one it never reached is left as it is.
            for (QMediaPlayer* player : std::exchange(windingPlayers(), {}))
                if (player->thread() == QThread::currentThread()) delete player;
            for (const QPointer<QWidget>& video : std::exchange(windingVideos(), {})) delete video.data();
            delete spareVideo().data();
            delete parkingSlot().data();
        });
        return t;
    }();
    return thread;
}

// An MPEG-1 or MPEG-2 program stream begins with a pack header.
bool isMpegProgramStream(const QString& nativePath) {
    QFile file(nativePath);
    if (!file.open(QIODevice::ReadOnly)) return false;
    return file.read(4) == QByteArray("\x00\x00\x01\xba", 4);
}

}  // namespace

QVideoWidget* QtMediaPlayerEngine::takeVideoWidget(QWidget* parent) {
    videoParking();  // ready before the window's close needs it
    QVideoWidget* video = spareVideo().data();
    spareVideo() = nullptr;
    if (!video) return new QVideoWidget(parent);
    video->setProperty("keptForTheProcess", QVariant());
    video->setFullScreen(false);
    video->setParent(parent);
    return video;
}

QtMediaPlayerEngine::QtMediaPlayerEngine() = default;

QtMediaPlayerEngine::~QtMediaPlayerEngine() {
    if (!m_player) return;
    m_player->disconnect(this);
    m_player->stop();
}

QMediaPlayer& QtMediaPlayerEngine::player() {
    if (m_player) return *m_player;
    m_player = std::make_unique<QMediaPlayer>();
    QMediaPlayer* p = m_player.get();
    connect(p, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        switch (status) {
            case QMediaPlayer::LoadedMedia:
            case QMediaPlayer::BufferingMedia:
            case QMediaPlayer::BufferedMedia:
                announceOpened();
                break;
            case QMediaPlayer::EndOfMedia:
                emit ended();
                break;
            case QMediaPlayer::InvalidMedia:
                emit failed(m_player->errorString());
                break;
            default:
                break;
        }
    });
    connect(p, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString& text) {
        if (error != QMediaPlayer::NoError && !m_announced) emit failed(text);
    });
    if (m_videoOutput) p->setVideoOutput(m_videoOutput);
    return *p;
}

void QtMediaPlayerEngine::attachOutputIfDevice() {
    if (m_output || !hasAudioOutputDevice()) return;
    m_output = new QAudioOutput(this);
    m_output->setVolume(float(m_volume));
    m_output->setMuted(m_muted);
    player().setAudioOutput(m_output);
}

void QtMediaPlayerEngine::load(const QString& nativePath) {
    QMediaPlayer& p = player();
    attachOutputIfDevice();
    m_announced = false;
    ++m_loadCount;
    m_streamClock = isMpegProgramStream(nativePath);
    m_originMs = -1;
    p.setSource(QUrl::fromLocalFile(nativePath));
    if (p.mediaStatus() == QMediaPlayer::LoadedMedia) announceOpened();
}

void QtMediaPlayerEngine::takeClockOrigin() {
    // Loaded means the first picture is in the video sink, and the position
    // reads its time.
    if (m_originMs >= 0 || !m_player) return;
    m_originMs = m_streamClock ? std::max<qint64>(0, m_player->position()) : 0;
}

qint64 QtMediaPlayerEngine::positionMs() const {
    if (!m_player) return 0;
    return std::max<qint64>(0, m_player->position() - std::max<qint64>(0, m_originMs));
}

void QtMediaPlayerEngine::announceOpened() {
    takeClockOrigin();
    if (m_announced) return;
    m_announced = true;
    // Said once the player's own status handling is over: a seek asked for
    // inside it is lost.
    const int load = m_loadCount;
    QMetaObject::invokeMethod(
        this,
        [this, load] {
            if (load == m_loadCount && m_announced && m_player) emit opened();
        },
        Qt::QueuedConnection);
}

void QtMediaPlayerEngine::unload() {
    m_announced = false;
    ++m_loadCount;
    if (!m_player) return;
    m_player->stop();
    m_player->setSource(QUrl());
}

void QtMediaPlayerEngine::release() {
    m_announced = false;
    ++m_loadCount;
    if (!m_player) return;
    QThread* winder = windingThread();
    QMediaPlayer* player = m_player.release();
    player->disconnect(this);
    // Nothing here changes the pipeline's state: its sinks hold their locks
    // while a frame is handed over, and a thread on a loaded machine can
    // keep them for tens of milliseconds, which a pause or stop on this
    // thread would wait out. Silent at once: the mute goes to the sound's
    // volume element alone.
    if (m_output) m_output->setMuted(true);
    // The widget must outlive the pipeline that draws into it: it leaves its
    // window (which may be deleted at once) for the parking and goes with
    // the player.
    QPointer<QWidget> video = qobject_cast<QWidget*>(m_videoOutput.data());
    if (video) {
        video->hide();
        video->setParent(videoParking());
    } else if (m_videoOutput) {
        player->setVideoOutput(nullptr);  // a sink its owner may delete at any time
    }
    m_videoOutput = nullptr;
    // The audio output goes with its player (deleted after the player's own
    // teardown, as its child), wherever the player is deleted.
    if (m_output) m_output->setParent(player);
    m_output = nullptr;
    if (video) {
        // the application's end deletes it if its wind-down has not come by then
        video->setProperty("keptForTheProcess", true);
        windingVideos().append(video);
    }
    windingPlayers().append(player);
    auto windDown = [player, video] {
        // The slow part: the pipeline's wind-down to its null state, with
        // its sinks (the sound server's stream, the video renderer) and
        // decoders, so that deleting the player on the display thread costs
        // little. Letting go of a playing source stops the framework's
        // position timer, which lives on the display thread: Qt will not
        // kill the timer from here (it warns) but marks it stopped, so it
        // times out no more, and its registration ends when the player is
        // deleted on the display thread.
        {
            const ExpectedQtWarning timer("QObject::killTimer: Timers cannot be stopped from another thread");
            player->setSource(QUrl());
        }
        player->setAudioOutput(nullptr);
        player->setVideoOutput(nullptr);
        // The rest on the display thread: the player's bus is watched there,
        // and a player deleted on another thread can go from under the watch.
        QCoreApplication* app = QCoreApplication::instance();
        if (app && QThread::currentThread() != app->thread()) player->moveToThread(app->thread());
        auto finish = [player, video] {
            if (!windingPlayers().removeAll(player)) return;  // the application's end came first
            delete player;
            windingVideos().removeAll(video);
            keepOrDelete(video.data());
        };
        if (app && QThread::currentThread() != app->thread())
            QMetaObject::invokeMethod(app, finish, Qt::QueuedConnection);
        else
            finish();
    };
    if (!winder || !winder->isRunning()) {
        windDown();
        return;
    }
    player->moveToThread(winder);
    QMetaObject::invokeMethod(player, windDown, Qt::QueuedConnection);
}

bool QtMediaPlayerEngine::renewAudioStreamIfEnded() {
    if (!m_player || !m_output || m_player->mediaStatus() != QMediaPlayer::EndOfMedia) return false;
    // At the end the sound server's stream was drained and corked. Played
    // again after a seek back, it now and then finds the audio sink's clock
    // reading hours away: the sound stalls short of the end and never reports
    // it. The output is attached afresh, with a new stream, while nothing
    // flows (a sink taken away under a buffer stops the stream with an error).
    m_player->setAudioOutput(nullptr);
    m_player->setAudioOutput(m_output);
    return true;
}

void QtMediaPlayerEngine::play() {
    renewAudioStreamIfEnded();
    player().play();
}

void QtMediaPlayerEngine::pause() {
    if (!m_player) return;
    renewAudioStreamIfEnded();
    m_player->pause();
}

void QtMediaPlayerEngine::stop() {
    if (!m_player) return;
    // After the end: held at the start on the new stream (a seek there
    // would first wait up to a second for the new stream to fill).
    if (renewAudioStreamIfEnded()) {
        m_player->pause();
        return;
    }
    m_player->stop();
    m_player->setPosition(std::max<qint64>(0, m_originMs));
}

void QtMediaPlayerEngine::setPositionMs(qint64 ms) {
    if (!m_player) return;
    if (renewAudioStreamIfEnded()) m_player->pause();
    m_player->setPosition(ms + std::max<qint64>(0, m_originMs));
}

void QtMediaPlayerEngine::setVideoOutput(QObject* output) {
    m_videoOutput = output;
    if (m_player || output) player().setVideoOutput(output);
}

void QtMediaPlayerEngine::setVolume(double factor) {
    m_volume = factor;
    if (m_output) m_output->setVolume(float(factor));
}

void QtMediaPlayerEngine::setMuted(bool on) {
    m_muted = on;
    if (m_output) m_output->setMuted(on);
}

QSize QtMediaPlayerEngine::nativeSize() const {
    return m_player ? m_player->metaData().value(QMediaMetaData::Resolution).toSize() : QSize();
}

}  // namespace tamsel
