/*
 * Drives a media engine behind an open state and a play state, and emits a signal when either
 * changes. A URL goes through MediaLoading to MediaOpen; play, pause, stop and seek calls made
 * while loading are recorded and settled in onOpened(), while later ones go straight to the
 * engine. Opening can be held back: setURL() then only reports MediaLoading, and the engine is
 * first given the file by beginOpen(). During loading at most one of m_startWhenOpen and
 * m_pauseWhenOpen is set, and neither means stopped.
 */
#include "platform/mediaplayercontrol.h"

#include <QSize>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/logger.h"
#include "platform/deferredmediaengines.h"

namespace tamsel {

// Takes ownership of the engine; a null one is replaced by the deferred engine, since the methods
// use m_engine without checking it.
MediaPlayerControl::MediaPlayerControl(std::unique_ptr<MediaPlayerEngine> engine, QObject* parent)
    : QObject(parent),
      m_engine(engine ? std::move(engine) : deferredMediaPlayerEngine(MediaServices::PlayerKind::Media)) {
    connect(m_engine.get(), &MediaPlayerEngine::opened, this, &MediaPlayerControl::onOpened);
    connect(m_engine.get(), &MediaPlayerEngine::ended, this, &MediaPlayerControl::onEnded);
    connect(m_engine.get(), &MediaPlayerEngine::failed, this, [this](const QString& why) {
        logWarning(QStringLiteral("media player: %1: %2").arg(m_url, why));
        m_startWhenOpen = m_pauseWhenOpen = m_engineStarted = m_engineEverStarted = false;
        setOpenState(OpenUndefined);
        // Stopped rather than Undefined, so the next setURL() goes through close() first, which
        // also drops a position still waiting from the failed open.
        setPlayState(Stopped);
    });
}

MediaPlayerControl::~MediaPlayerControl() {
    // Cuts the connections before the members are destroyed, so a late engine signal cannot run a
    // handler on a half-destroyed object.
    m_engine->disconnect(this);
}

void MediaPlayerControl::setURL(const QString& nativePath, bool openNow) {
    // Closing comes before m_url changes, so listeners hear the old medium end before the new one
    // starts loading.
    if (m_openState != OpenUndefined || m_playState != Undefined) close();
    m_url = nativePath;
    if (nativePath.isEmpty()) return;
    m_startWhenOpen = true;
    m_pauseWhenOpen = false;
    m_openHeld = true;
    setOpenState(MediaLoading);
    if (openNow) beginOpen();
}

void MediaPlayerControl::beginOpen() {
    // Makes a second call, or one after close(), do nothing. It also covers a listener that closed
    // the control during setURL()'s MediaLoading signal.
    if (!m_openHeld || m_openState != MediaLoading) return;
    m_openHeld = false;
    m_engineStarted = m_engineEverStarted = false;
    m_engine->load(m_url);
    followWhileLoading();
}

void MediaPlayerControl::followWhileLoading() {
    // The back-end starts as soon as it can (its first frame comes sooner
    // than after an open followed by a start) and stops again if asked.
    // A position asked for is taken as the media opens, before it starts.
    const bool start = m_startWhenOpen && m_pendingPositionMs < 0;
    // The engine is called only when the wanted state differs from the one last given to it. After
    // beginOpen() has started it, pause() makes start false and pauses it once; a stop() after
    // that changes nothing here.
    if (m_openState != MediaLoading || m_openHeld || start == m_engineStarted) return;
    m_engineStarted = start;
    if (m_engineStarted) {
        m_engineEverStarted = true;
        m_engine->play();
    } else {
        m_engine->pause();
    }
}

void MediaPlayerControl::onOpened() {
    // Announced once what was asked for while loading is done.
    m_openState = MediaOpen;
    const bool stopped = !m_startWhenOpen && !m_pauseWhenOpen;
    // A stop while loading merely paused the engine, so one that ever ran is properly stopped now.
    // This precedes the seek, so a position asked for after the stop is still applied.
    if (stopped && m_engineEverStarted) m_engine->stop();
    m_engineStarted = m_engineEverStarted = false;
    if (m_pendingPositionMs >= 0) {
        const qint64 d = m_engine->durationMs();
        const qint64 ms = std::exchange(m_pendingPositionMs, -1);
        // A duration of 0 or less is taken as unknown and leaves the position uncapped; otherwise
        // 90000 ms asked of a 60000 ms medium becomes 60000.
        m_engine->setPositionMs(d > 0 ? std::min(ms, d) : ms);
    }
    if (m_startWhenOpen) {
        m_startWhenOpen = false;
        play();
    } else if (std::exchange(m_pauseWhenOpen, false)) {
        m_engine->pause();
        setPlayState(Paused);
    } else if (m_playState == Undefined) {
        setPlayState(Stopped);
    }
    // A listener to the play state signals above may have closed the control or set another URL;
    // the open is then no longer announced.
    if (m_openState == MediaOpen) emit OpenStateChange(MediaOpen);
}

void MediaPlayerControl::onEnded() {
    // Two changes in a row, so listeners can tell a natural end from a stop() while the control
    // still comes to rest in Stopped.
    setPlayState(MediaEnded);
    setPlayState(Stopped);
}

// While loading, m_playState does not yet show what was asked for, so the answer comes from the
// flags: Playing right after setURL(), Paused after a pause().
int MediaPlayerControl::intendedPlayState() const {
    if (m_openState != MediaLoading) return m_playState;
    return m_startWhenOpen ? Playing : m_pauseWhenOpen ? Paused : Stopped;
}

void MediaPlayerControl::play() {
    if (m_openState == MediaLoading) {
        m_startWhenOpen = true;
        m_pauseWhenOpen = false;
        followWhileLoading();
        return;
    }
    if (m_openState != MediaOpen) return;
    m_engine->play();
    setPlayState(Playing);
}

void MediaPlayerControl::pause() {
    m_startWhenOpen = false;
    if (m_openState == MediaLoading) {
        m_pauseWhenOpen = true;
        followWhileLoading();
        return;
    }
    if (m_playState != Playing) return;
    m_engine->pause();
    setPlayState(Paused);
}

void MediaPlayerControl::stop() {
    m_startWhenOpen = m_pauseWhenOpen = false;
    if (m_openState == MediaLoading) {
        m_pendingPositionMs = -1;  // a stopped movie opens at its start
        followWhileLoading();
        return;
    }
    if (m_openState != MediaOpen) return;
    m_engine->stop();
    setPlayState(Stopped);
}

void MediaPlayerControl::close() {
    m_startWhenOpen = m_pauseWhenOpen = m_openHeld = m_engineStarted = m_engineEverStarted = false;
    m_pendingPositionMs = -1;
    m_engine->unload();
    setOpenState(OpenUndefined);
    setPlayState(Undefined);
}

void MediaPlayerControl::release() {
    // As in close(), but the video outputs are forgotten too, so setFullScreen() reaches no widget
    // until setVideoWidget() is called again. Volume, mute and the URL are kept.
    m_startWhenOpen = m_pauseWhenOpen = m_openHeld = m_engineStarted = m_engineEverStarted = false;
    m_pendingPositionMs = -1;
    m_videoWidget = nullptr;
    m_videoOutput = nullptr;
    m_engine->release();
    setOpenState(OpenUndefined);
    setPlayState(Undefined);
}

double MediaPlayerControl::currentPosition() const {
    // Reads back a position that is still waiting: after setCurrentPosition(12.5) during loading
    // this gives 12.5, not 0.
    if (m_openState == MediaLoading && m_pendingPositionMs >= 0) return m_pendingPositionMs / 1000.0;
    return m_openState == MediaOpen ? m_engine->positionMs() / 1000.0 : 0.0;
}

void MediaPlayerControl::setCurrentPosition(double seconds) {
    const qint64 ms = std::llround(std::max(0.0, seconds) * 1000.0);
    if (m_openState == MediaLoading) {
        // Applied as the media opens: a position asked for before that would be lost.
        m_pendingPositionMs = ms;
        // The waiting position makes followWhileLoading() pause an engine already started;
        // onOpened() seeks and then plays if that is still wanted.
        followWhileLoading();
        return;
    }
    if (m_openState != MediaOpen) return;
    const qint64 d = m_engine->durationMs();
    m_engine->setPositionMs(d > 0 ? std::min(ms, d) : ms);
}

double MediaPlayerControl::duration() const {
    return m_openState == MediaOpen ? m_engine->durationMs() / 1000.0 : 0.0;
}

QSize MediaPlayerControl::imageSourceSize() const {
    return m_engine->nativeSize();
}

void MediaPlayerControl::setVolume(int volume) {
    // Out-of-range values are clamped and the result scaled to 0.0 to 1.0 for the engine: 150
    // becomes 100 and then 1.0, 35 becomes 0.35.
    m_volume = std::clamp(volume, 0, 100);
    m_engine->setVolume(m_volume / 100.0);
}

void MediaPlayerControl::setMute(bool on) {
    m_mute = on;
    m_engine->setMuted(on);
}

void MediaPlayerControl::setVideoWidget(QWidget* widget) {
    m_videoWidget = widget;
    m_videoOutput = widget;
    m_engine->setVideoOutput(widget);
}

void MediaPlayerControl::setVideoOutput(QObject* output) {
    // An output given this way is not treated as a widget, so full screen and stretching are only
    // remembered, not applied to it.
    m_videoWidget = nullptr;
    m_videoOutput = output;
    m_engine->setVideoOutput(output);
}

void MediaPlayerControl::setFullScreen(bool on) {
    m_fullScreen = on;
    if (!m_videoWidget) return;
    // A video widget of the media module goes full screen as it knows how.
    if (m_videoWidget->inherits("QVideoWidget"))
        QMetaObject::invokeMethod(m_videoWidget.data(), "setFullScreen", Q_ARG(bool, on));
    else
        on ? m_videoWidget->showFullScreen() : m_videoWidget->showNormal();
}

void MediaPlayerControl::setStretchToFit(bool on) {
    m_stretch = on;
    if (m_videoWidget && m_videoWidget->inherits("QVideoWidget"))
        m_videoWidget->setProperty("aspectRatioMode",
                                   QVariant::fromValue(on ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio));
}

void MediaPlayerControl::setPlayState(int state) {
    // Repeated states are silent, and the member is updated before the signal, so a listener that
    // queries the control sees the new state.
    if (m_playState == state) return;
    m_playState = state;
    emit PlayStateChange(state);
}

void MediaPlayerControl::setOpenState(int state) {
    if (m_openState == state) return;
    m_openState = state;
    emit OpenStateChange(state);
}

}  // namespace tamsel
