/*
 * Drives one movie open through two timers and the player's OpenStateChange signal. start() arms
 * the overall bound and, given a video widget, polls until its window is ready; beginOpen() then
 * hands over to the player, and settle() records the single outcome. The started, settled and
 * stopped flags only ever go from false to true, so late ticks and repeated signals are ignored.
 */
#include "movie/movieopening.h"

#include "platform/logger.h"
#include "platform/mediaplayercontrol.h"
#include "platform/mediaservices.h"

namespace tamsel {

namespace {

// The longest wait for the video window's renderer (offscreen there is none).
constexpr int kVideoReadyBoundMs = 200;

}  // namespace

MovieOpening::MovieOpening(MediaPlayerControl& player, int boundMs, QObject* parent)
    : QObject(parent), m_player(player), m_boundMs(boundMs) {
    m_bound.setSingleShot(true);
    connect(&m_bound, &QTimer::timeout, this, [this] {
        logWarning(QStringLiteral("movie: %1 did not open within %2 ms").arg(m_player.URL()).arg(m_boundMs));
        settle(false);
    });
    m_videoWait.setInterval(1);
    m_videoWait.setTimerType(Qt::PreciseTimer);
    connect(&m_videoWait, &QTimer::timeout, this, [this] {
        MediaServices* media = mediaServices(nullptr);
        // Also goes ahead when the widget or the media services are gone, so the open is never
        // held up by a window that cannot become ready.
        if (!m_video || !media || media->videoReady(m_video) || m_videoWaited.elapsed() >= kVideoReadyBoundMs)
            beginOpen();
    });
    connect(&m_player, &MediaPlayerControl::OpenStateChange, this, &MovieOpening::onOpenState);
}

void MovieOpening::start(QWidget* video) {
    if (m_started || m_stopped) return;
    m_started = true;
    m_bound.start(m_boundMs);
    m_video = video;
    if (!video) {
        beginOpen();
        return;
    }
    m_videoWaited.start();
    m_videoWait.start();
}

void MovieOpening::beginOpen() {
    m_videoWait.stop();
    if (m_stopped || m_settled) return;
    m_player.beginOpen();
    // The open may already have settled inside the call above, and opening() must not follow its
    // outcome.
    if (!m_settled && !m_stopped) emit opening();
}

void MovieOpening::onOpenState(int state) {
    if (!m_started || m_settled || m_stopped) return;
    if (state == MediaPlayerControl::MediaOpen)
        settle(true);
    else if (state == MediaPlayerControl::OpenUndefined)
        settle(false);
}

void MovieOpening::fail() {
    if (m_started) settle(false);
}

void MovieOpening::stop() {
    m_stopped = true;
    m_bound.stop();
    m_videoWait.stop();
}

void MovieOpening::settle(bool ok) {
    if (m_settled || m_stopped) return;
    // Set before the signals, so a slot that calls back in finds the outcome settled.
    m_settled = true;
    m_succeeded = ok;
    m_bound.stop();
    m_videoWait.stop();
    ok ? emit opened() : emit failed();
}

}  // namespace tamsel
