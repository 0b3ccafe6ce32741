/*
 * Simulates playback with plain fields: load() looks the duration up, and time passes only through
 * advance().
 */
#include "platform/fakemediaplayerengine.h"

#include <algorithm>

namespace tamsel {

void FakeMediaPlayerEngine::advance(qint64 ms) {
    if (!m_playing) return;
    m_position = std::min(m_duration, m_position + ms);
    if (m_position >= m_duration) {
        // Cleared before ended() is emitted, so a slot that calls play() again is not undone.
        m_playing = false;
        emit ended();
    }
}

void FakeMediaPlayerEngine::load(const QString& nativePath) {
    // Unloading first means a failed load leaves no earlier file behind.
    unload();
    if (!m_durations.contains(nativePath)) {
        emit failed(QStringLiteral("no such file"));
        return;
    }
    m_file = nativePath;
    m_duration = m_durations.value(nativePath);
    m_loaded = true;
    emit opened();
}

void FakeMediaPlayerEngine::unload() {
    m_file.clear();
    m_loaded = m_playing = false;
    m_duration = m_position = 0;
}

void FakeMediaPlayerEngine::stop() {
    m_playing = false;
    m_position = 0;
}

void FakeMediaPlayerEngine::setPositionMs(qint64 ms) {
    m_position = std::clamp<qint64>(ms, 0, m_duration);
}

}  // namespace tamsel
