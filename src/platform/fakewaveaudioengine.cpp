/*
 * Keeps a play or recording position in milliseconds that moves when advance() is called, and
 * holds the samples in a WaveData. Starting a play or a recording, unloading and saving all end a
 * running recording first, and only then do its samples enter the data.
 */
#include "platform/fakewaveaudioengine.h"

#include <algorithm>

namespace tamsel {

void FakeWaveAudioEngine::advance(qint64 ms) {
    if (m_recording) {
        m_position += ms;
        m_length = std::max(m_length, m_position);
        return;
    }
    if (!m_playing) return;
    m_position = std::min(m_end, m_position + ms);
    if (m_position >= m_end) {
        // Cleared before the signal, so a slot that calls play() from finished() keeps its new
        // play.
        m_playing = false;
        emit finished();
    }
}

bool FakeWaveAudioEngine::load(const QString& nativePath, QString* error) {
    unload();
    if (m_lengths.contains(nativePath)) {
        m_data = WaveData{};
        m_data.samples.resize(qsizetype(m_lengths.value(nativePath) * m_data.sampleRate / 1000));
        m_length = m_lengths.value(nativePath);
    } else {
        if (!m_data.load(nativePath, error)) return false;
        m_length = m_data.lengthMs();
    }
    m_file = nativePath;
    return true;
}

void FakeWaveAudioEngine::unload() {
    // Has to come before the resets: ending a recording still reads the position and writes into
    // m_data.
    halt();
    m_file.clear();
    m_length = m_position = m_end = 0;
    m_data = WaveData{};
}

void FakeWaveAudioEngine::play(qint64 fromMs, qint64 toMs) {
    halt();
    m_position = std::clamp<qint64>(fromMs, 0, m_length);
    // A span that ends before it starts becomes empty: with length 1000, play(800, 500) gives 800
    // to 800, and the next advance() finishes it.
    m_end = std::clamp<qint64>(toMs, m_position, m_length);
    m_playing = true;
    ++m_plays;
}

void FakeWaveAudioEngine::halt() {
    stopRecording();
    m_playing = false;
}

void FakeWaveAudioEngine::setPosition(qint64 ms) {
    m_position = std::clamp<qint64>(ms, 0, m_length);
}

bool FakeWaveAudioEngine::record(qint64 fromMs) {
    halt();
    if (!m_hasInput) return false;
    m_recordFrom = m_position = std::clamp<qint64>(fromMs, 0, m_length);
    m_recording = true;
    return true;
}

void FakeWaveAudioEngine::stopRecording() {
    if (!m_recording) return;
    m_recording = false;
    // At or past the data's end the count comes from the time: 500 ms at 8000 frames a second are
    // 4000 frames.
    const qint64 frames = m_data.frameAt(m_position) >= m_data.frames()
                              ? (m_position - m_recordFrom) * m_data.sampleRate / 1000
                              : m_data.frameAt(m_position) - m_data.frameAt(m_recordFrom);
    QVector<int16_t> heard(qsizetype(frames * m_data.channels), 0);
    for (qsizetype f = 0; f < frames && f < m_microphone.size(); ++f)
        for (int c = 0; c < m_data.channels; ++c) heard[f * m_data.channels + c] = m_microphone[f];
    m_data.replaceFrom(m_data.frameAt(m_recordFrom), heard);
}

bool FakeWaveAudioEngine::save(const QString& nativePath, QString* error) {
    stopRecording();
    return m_data.save(nativePath, error);
}

}  // namespace tamsel
