/*
 * Turns text commands into calls on a sound engine and keeps the mode that says which of them
 * apply. Once constructed, the device changes its mode through setMode alone, which also runs the
 * status timer and reports the change. A play that wants a notification leaves m_pendingNotify
 * set, and whichever of its possible ends comes first clears it through completePending or
 * onFinished. Directly connected slots run inside these calls and may give new commands, so the
 * order of state changes and signals matters.
 */
#include "platform/waveaudiodevice.h"

#include <QEventLoop>
#include <QPointer>

#include <algorithm>
#include <utility>

#include "platform/logger.h"
#include "platform/deferredmediaengines.h"

namespace tamsel {

WaveAudioDevice::WaveAudioDevice(std::unique_ptr<WaveAudioEngine> engine, QObject* parent)
    : QObject(parent), m_engine(engine ? std::move(engine) : deferredWaveAudioEngine()) {
    m_status.setInterval(100);
    connect(&m_status, &QTimer::timeout, this, [this] {
        if (m_mode == ModePlay || m_mode == ModeRecord) emit StatusUpdate();
    });
    connect(m_engine.get(), &WaveAudioEngine::finished, this, &WaveAudioDevice::onFinished);
}

WaveAudioDevice::~WaveAudioDevice() {
    // Cut off first, so that nothing the engine emits while halting reaches a device being
    // destroyed.
    m_engine->disconnect(this);
    if (m_mode == ModePlay || m_mode == ModeRecord) m_engine->halt();
}

void WaveAudioDevice::setUpdateInterval(int ms) {
    if (ms <= 0) {
        m_status.stop();
        // An interval of 0 is the mark by which setMode leaves the timer off; started with it, a
        // QTimer would fire on every pass of the event loop.
        m_status.setInterval(0);
        return;
    }
    m_status.setInterval(ms);
    if (m_mode == ModePlay || m_mode == ModeRecord) m_status.start();
}

qint64 WaveAudioDevice::Position() const {
    return m_mode == ModeNotOpen ? 0 : m_engine->positionMs();
}

qint64 WaveAudioDevice::Length() const {
    return m_mode == ModeNotOpen ? 0 : m_engine->lengthMs();
}

void WaveAudioDevice::setVolume(double factor) {
    // Kept as well as passed on, because open() applies it again after loading a file.
    m_volume = std::clamp(factor, 0.0, 1.0);
    m_engine->setVolume(m_volume);
}

void WaveAudioDevice::setCommand(const QString& command) {
    m_error.clear();
    const QString c = command.trimmed().toLower();
    // Open and Close come before the check for an open file, as both are valid without one.
    if (c == "open") {
        open();
    } else if (c == "close") {
        close();
    } else if (m_mode == ModeNotOpen) {
        fail(QStringLiteral("%1: no file is open").arg(command));
    } else if (c == "play") {
        play();
    } else if (c == "pause") {
        pause();
    } else if (c == "stop") {
        stop(NotifyAborted);
    } else if (c == "seek") {
        seek();
    } else if (c == "prev") {
        stop(NotifyAborted);
        m_engine->setPosition(0);
        emit Rewound();
    } else if (c == "record") {
        record();
    } else if (c == "save") {
        save();
    } else {
        fail(QStringLiteral("unknown command \"%1\"").arg(command));
    }
}

void WaveAudioDevice::open() {
    if (m_mode != ModeNotOpen) close();
    if (m_deviceType.compare(QLatin1String("WaveAudio"), Qt::CaseInsensitive) != 0 &&
        !m_deviceType.isEmpty()) {
        fail(QStringLiteral("device type \"%1\" is not a wave-audio device").arg(m_deviceType));
        return;
    }
    QString why;
    if (m_fileName.isEmpty() || !m_engine->load(m_fileName, &why)) {
        fail(QStringLiteral("cannot open \"%1\": %2").arg(m_fileName, why.isEmpty() ? "no file name" : why));
        return;
    }
    // Kept apart from m_fileName, so a name set after opening does not change where Save writes.
    m_openFile = m_fileName;
    m_engine->setVolume(m_volume);
    m_from.reset();
    m_to.reset();
    setMode(ModeStop);
}

void WaveAudioDevice::play() {
    const qint64 length = m_engine->lengthMs();
    const qint64 from = std::clamp(m_from.value_or(m_engine->positionMs()), qint64(0), length);
    // In a file of 5000 ms at position 1200, To 9000 alone plays 1200 to 5000. From 3000 with To
    // 2000 gives 3000 for both, so the play is over at once.
    const qint64 to = std::clamp(m_to.value_or(length), from, length);
    if (m_to) m_lastTo = *m_to;
    m_from.reset();
    m_to.reset();
    // A paused play still owes its Done, so it is superseded here too, before the flag is set for
    // the new play.
    if (m_mode == ModePlay || m_mode == ModeRecord || m_mode == ModePause) {
        m_engine->halt();
        completePending(NotifySuperseded);
    }
    // Taken at the start: changing Notify during the play does not affect it.
    m_pendingNotify = m_notify;
    if (from >= to) {
        // Nothing left to play: over at once, as a play that reached its end.
        m_engine->setPosition(to);
        setMode(ModeStop);
        completePending(NotifySuccessful);
        return;
    }
    m_engine->play(from, to);
    // The engine's play() returns nothing, so this is how a failed start shows.
    if (!m_engine->isPlaying()) {
        setMode(ModeStop);
        completePending(NotifyFailure);
        fail(QStringLiteral("cannot play \"%1\"").arg(m_openFile));
        return;
    }
    setMode(ModePlay);
    if (!m_wait) return;
    QPointer<WaveAudioDevice> self(this);
    QEventLoop loop;
    connect(this, &WaveAudioDevice::ModeChanged, &loop, [&loop](int mode) {
        if (mode != ModePlay) loop.quit();
    });
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    // The device may have been destroyed while the loop ran, so no member may be used after this.
    loop.exec();
}

void WaveAudioDevice::pause() {
    // No Done is sent here: the notification stays pending until a later command ends the play.
    if (m_mode != ModePlay && m_mode != ModeRecord) return;
    m_engine->halt();
    setMode(ModePause);
}

void WaveAudioDevice::stop(int notifyCode) {
    if (m_mode == ModePlay || m_mode == ModeRecord) m_engine->halt();
    m_from.reset();
    m_to.reset();
    setMode(ModeStop);
    completePending(notifyCode);
}

void WaveAudioDevice::seek() {
    // Read before stop(), which clears To. With To 8000 in a file of 5000 ms, To() reports 8000
    // and the position becomes 5000.
    const qint64 target = m_to.value_or(m_engine->positionMs());
    m_lastTo = target;
    stop(NotifyAborted);
    setMode(ModeSeek);
    m_engine->setPosition(std::clamp(target, qint64(0), m_engine->lengthMs()));
    setMode(ModeStop);
}

void WaveAudioDevice::record() {
    const qint64 from = std::clamp(m_from.value_or(m_engine->positionMs()), qint64(0), m_engine->lengthMs());
    if (m_mode == ModePlay || m_mode == ModeRecord || m_mode == ModePause) {
        m_engine->halt();
        completePending(NotifySuperseded);
    }
    m_from.reset();
    m_to.reset();
    if (!m_engine->record(from)) {
        setMode(ModeStop);
        fail(QStringLiteral("cannot record into \"%1\": no audio input").arg(m_openFile));
        return;
    }
    setMode(ModeRecord);
}

void WaveAudioDevice::save() {
    // Ends the take before its data is written; a paused one is already halted.
    if (m_mode == ModeRecord) stop(NotifyAborted);
    QString why;
    if (!m_engine->save(m_openFile, &why))
        fail(QStringLiteral("cannot save \"%1\": %2").arg(m_openFile, why));
}

void WaveAudioDevice::close() {
    if (m_mode == ModeNotOpen) return;
    if (m_mode == ModePlay || m_mode == ModeRecord) m_engine->halt();
    m_engine->unload();
    m_from.reset();
    m_to.reset();
    m_openFile.clear();
    setMode(ModeNotOpen);
    completePending(NotifyAborted);
}

void WaveAudioDevice::onFinished() {
    // An end reported after a pause, stop or close is ignored, as that command has already set the
    // mode.
    if (m_mode != ModePlay) return;
    setMode(ModeStop);
    // One last status at the final position, so followers see where it
    // ended, before the completion; whatever that status starts is a new play.
    const bool notify = std::exchange(m_pendingNotify, false);
    emit StatusUpdate();
    if (notify) emit Done(NotifySuccessful);
}

void WaveAudioDevice::setMode(int mode) {
    // A play that replaces a running one therefore emits no ModeChanged.
    if (m_mode == mode) return;
    m_mode = mode;
    if ((mode == ModePlay || mode == ModeRecord) && m_status.interval() > 0)
        m_status.start();
    else
        m_status.stop();
    emit ModeChanged(mode);
}

void WaveAudioDevice::completePending(int code) {
    if (!m_pendingNotify) return;
    // Cleared before the signal, so a play started from a Done slot keeps its own pending
    // notification.
    m_pendingNotify = false;
    emit Done(code);
}

void WaveAudioDevice::fail(const QString& what) {
    m_error = what;
    logWarning(QStringLiteral("wave audio: ") + what);
}

}  // namespace tamsel
