/*
 * Plays one file through either an in-memory wave engine or a framework engine made on demand,
 * with m_fromMemory choosing which of them a call reaches. load() sets that flag, and the
 * transport calls and queries follow it until the next load, unload or release. Signals of both
 * engines stay connected and are filtered by the flag, so the idle engine is not heard. Volume,
 * mute and video output are kept here because the framework engine may not exist yet when they are
 * set.
 */
#include "media/soundmediaplayerengine.h"

#include <QFile>

#include <sndfile.h>

#include "media/qtmediaplayerengine.h"

namespace tamsel {

namespace {

// Sounds up to this size in memory (16-bit samples) are decoded whole: about
// three minutes of CD-quality stereo. Longer ones stream through the framework.
constexpr sf_count_t kMaxDecodedBytes = 32 * 1024 * 1024;

// Whether libsndfile reads the file and its samples fit the limit.
bool fitsInMemory(const QString& nativePath) {
    SF_INFO info{};
    SNDFILE* f = sf_open(QFile::encodeName(nativePath).constData(), SFM_READ, &info);
    if (!f) return false;
    sf_close(f);
    // CD-quality stereo takes 44,100 * 2 * 2 = 176,400 bytes a second, so the limit of 33,554,432
    // falls at about 190 seconds. A file with no frames goes to the framework.
    return info.frames > 0 && info.channels > 0 && info.frames * info.channels * 2 <= kMaxDecodedBytes;
}

}  // namespace

SoundMediaPlayerEngine::SoundMediaPlayerEngine() {
    connect(&m_wave, &WaveAudioEngine::finished, this, [this] {
        if (m_fromMemory) emit ended();
    });
}

SoundMediaPlayerEngine::~SoundMediaPlayerEngine() = default;

QtMediaPlayerEngine& SoundMediaPlayerEngine::framework() {
    if (m_framework) return *m_framework;
    m_framework = std::make_unique<QtMediaPlayerEngine>();
    QtMediaPlayerEngine* f = m_framework.get();
    connect(f, &MediaPlayerEngine::opened, this, [this] {
        if (!m_fromMemory) emit opened();
    });
    connect(f, &MediaPlayerEngine::ended, this, [this] {
        if (!m_fromMemory) emit ended();
    });
    connect(f, &MediaPlayerEngine::failed, this, [this](const QString& reason) {
        if (!m_fromMemory) emit failed(reason);
    });
    // Settings made before this engine existed were only stored, so they are handed over now.
    f->setVolume(m_volume);
    f->setMuted(m_muted);
    if (m_videoOutput) f->setVideoOutput(m_videoOutput);
    return *f;
}

void SoundMediaPlayerEngine::load(const QString& nativePath) {
    unload();
    // The wave engine can still refuse a file that passed the size check, which then falls through
    // to the framework.
    if (!m_videoOutput && fitsInMemory(nativePath) && m_wave.load(nativePath, nullptr)) {
        m_fromMemory = true;
        applyVolume();
        // Sent before load() returns, and after the flag is set, so a listener that calls play()
        // at once reaches the wave engine.
        emit opened();
        return;
    }
    m_fromMemory = false;
    framework().load(nativePath);
}

void SoundMediaPlayerEngine::unload() {
    if (m_fromMemory) m_wave.unload();
    m_fromMemory = false;
    if (m_framework) m_framework->unload();
}

void SoundMediaPlayerEngine::release() {
    if (m_fromMemory) m_wave.unload();
    m_fromMemory = false;
    if (m_framework) m_framework->release();
}

void SoundMediaPlayerEngine::play() {
    if (!m_fromMemory) {
        framework().play();
        return;
    }
    // After the end a play starts again from the beginning.
    qint64 from = m_wave.positionMs();
    // In a 3000 ms sound, position 1200 plays 1200 to 3000, and position 3000 plays 0 to 3000.
    if (from >= m_wave.lengthMs()) from = 0;
    m_wave.play(from, m_wave.lengthMs());
}

void SoundMediaPlayerEngine::pause() {
    if (m_fromMemory)
        m_wave.halt();
    else if (m_framework)
        m_framework->pause();
}

void SoundMediaPlayerEngine::stop() {
    if (m_fromMemory) {
        m_wave.halt();
        m_wave.setPosition(0);
    } else if (m_framework) {
        m_framework->stop();
    }
}

qint64 SoundMediaPlayerEngine::positionMs() const {
    if (m_fromMemory) return m_wave.positionMs();
    return m_framework ? m_framework->positionMs() : 0;
}

void SoundMediaPlayerEngine::setPositionMs(qint64 ms) {
    if (m_fromMemory)
        m_wave.setPosition(ms);
    else if (m_framework)
        m_framework->setPositionMs(ms);
}

qint64 SoundMediaPlayerEngine::durationMs() const {
    if (m_fromMemory) return m_wave.lengthMs();
    return m_framework ? m_framework->durationMs() : 0;
}

void SoundMediaPlayerEngine::setVolume(double factor) {
    m_volume = factor;
    applyVolume();
}

void SoundMediaPlayerEngine::setMuted(bool on) {
    m_muted = on;
    applyVolume();
}

void SoundMediaPlayerEngine::applyVolume() {
    // The wave engine gets mute as volume 0, while m_volume keeps its factor: unmuting at 0.5
    // brings back 0.5.
    m_wave.setVolume(m_muted ? 0.0 : m_volume);
    if (m_framework) {
        m_framework->setVolume(m_volume);
        m_framework->setMuted(m_muted);
    }
}

void SoundMediaPlayerEngine::setVideoOutput(QObject* output) {
    m_videoOutput = output;
    // Clearing the output does not create a framework engine. A sound already playing from memory
    // stays there, as the output is weighed only at the next load.
    if (m_framework || output) framework().setVideoOutput(output);
}

QSize SoundMediaPlayerEngine::nativeSize() const {
    return !m_fromMemory && m_framework ? m_framework->nativeSize() : QSize();
}

}  // namespace tamsel
