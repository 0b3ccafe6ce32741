#include "media/qtwaveaudioengine.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>
#include <cstring>
#include <utility>

#include "media/audioinputs.h"
#include "platform/logger.h"

namespace tamsel {

bool hasAudioOutputDevice() {
    return !QMediaDevices::audioOutputs().isEmpty();
}

bool hasAudioInputDevice() {
    return !QMediaDevices::audioInputs().isEmpty();
}

namespace {

QAudioFormat formatOf(const WaveData& data) {
    QAudioFormat f;
    f.setSampleRate(data.sampleRate);
    f.setChannelCount(data.channels);
    f.setSampleFormat(QAudioFormat::Int16);
    return f;
}

// A stopped sink is deleted this long after it stopped (see retireSink): the
// sound server's answer to a drain has come to a stopped sink more than two
// seconds late on a loaded machine (8 test runs at once: 6 crashes in 160
// plays with 2 s, none in 80 with a minute).
constexpr int kRetiredSinkMs = 60000;

}  // namespace

// Hands the sink the bytes of one span of the data, and notes when the first
// of them was taken.
class QtWaveAudioEngine::SpanReader : public QIODevice {
public:
    SpanReader(QtWaveAudioEngine& engine, qint64 beginByte, qint64 endByte)
        : m_engine(engine), m_pos(beginByte), m_end(endByte) {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override {
        return std::max<qint64>(0, m_end - m_pos) + QIODevice::bytesAvailable();
    }
    bool atEnd() const override { return m_pos >= m_end; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = std::clamp<qint64>(m_end - m_pos, 0, maxSize);
        if (n > 0) {
            if (m_engine.m_firstSampleNs < 0) m_engine.m_firstSampleNs = m_engine.m_clock.nsecsElapsed();
            std::memcpy(data, reinterpret_cast<const char*>(m_engine.m_data.samples.constData()) + m_pos,
                        size_t(n));
            m_pos += n;
        }
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QtWaveAudioEngine& m_engine;
    qint64 m_pos;
    qint64 m_end;
};

QtWaveAudioEngine::QtWaveAudioEngine() {
    m_silentEnd.setSingleShot(true);
    connect(&m_silentEnd, &QTimer::timeout, this, &QtWaveAudioEngine::finishSpan);
}

QtWaveAudioEngine::~QtWaveAudioEngine() {
    halt();
}

bool QtWaveAudioEngine::load(const QString& nativePath, QString* error) {
    unload();
    return m_data.load(nativePath, error);
}

void QtWaveAudioEngine::unload() {
    halt();
    m_data = WaveFile{};
    m_positionMs = 0;
}

qint64 QtWaveAudioEngine::positionMs() const {
    if (m_recording) return m_data.msAt(m_recordFromFrame + m_recorded.size() / m_data.channels);
    if (!m_playing) return m_positionMs;
    const qint64 elapsed = m_silent || !m_sink ? m_clock.elapsed() : m_sink->processedUSecs() / 1000;
    return std::min(m_endMs, m_startMs + elapsed);
}

void QtWaveAudioEngine::play(qint64 fromMs, qint64 toMs) {
    halt();
    m_startMs = std::clamp<qint64>(fromMs, 0, lengthMs());
    m_endMs = std::clamp<qint64>(toMs, m_startMs, lengthMs());
    m_positionMs = m_startMs;
    m_firstSampleNs = -1;
    m_clock.start();
    m_silent = !hasAudioOutputDevice();
    if (!m_silent) {
        const QAudioFormat format = formatOf(m_data);
        const qint64 frameBytes = format.bytesPerFrame();
        m_reader = std::make_unique<SpanReader>(*this, m_data.frameAt(m_startMs) * frameBytes,
                                                m_data.frameAt(m_endMs) * frameBytes);
        m_sink = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), format);
        // A small buffer keeps the start of a click quick and the position close to what is heard.
        m_sink->setBufferSize(format.bytesForDuration(60000));
        m_sink->setVolume(m_volume);
        connect(m_sink.get(), &QAudioSink::stateChanged, this, &QtWaveAudioEngine::onSinkState);
        m_sink->start(m_reader.get());
        if (m_sink->error() != QAudio::NoError) {
            logWarning(QStringLiteral("wave audio: the output device did not open; playing silently"));
            retireSink();
            m_silent = true;
        }
    } else {
        static bool told = false;
        if (!told) logInfo(QStringLiteral("wave audio: no output device; sounds play silently"));
        told = true;
    }
    m_playing = true;
    if (m_silent) m_silentEnd.start(int(m_endMs - m_startMs));
}

void QtWaveAudioEngine::onSinkState() {
    if (!m_sink || !m_playing) return;
    // The sink runs dry once the span's last byte has gone out.
    if (m_sink->state() == QAudio::IdleState && m_reader && m_reader->atEnd()) {
        finishSpan();
    } else if (m_sink->state() == QAudio::StoppedState && m_sink->error() != QAudio::NoError) {
        // The device went away mid-play: the rest of the span runs on the silent clock.
        logWarning(QStringLiteral("wave audio: the output stopped (error %1); going on silently")
                       .arg(int(m_sink->error())));
        const qint64 at = positionMs();
        retireSink();
        m_silent = true;
        m_startMs = at;
        m_clock.start();
        m_silentEnd.start(int(m_endMs - at));
    }
}

void QtWaveAudioEngine::finishSpan() {
    if (!m_playing) return;
    halt();
    m_positionMs = m_endMs;
    emit finished();
}

void QtWaveAudioEngine::halt() {
    if (m_recording) stopRecording();
    if (!m_playing) return;
    m_positionMs = positionMs();
    m_playing = false;
    m_silentEnd.stop();
    retireSink();
}

void QtWaveAudioEngine::retireSink() {
    if (!m_sink) {
        m_reader.reset();
        return;
    }
    // Never deleted where it stops. Its end is reported from inside its own
    // feeding, so deleting it there would pull it from under itself; and at
    // its end Qt's PulseAudio sink asks the sound server to drain its stream
    // with itself as the answer's receiver, an answer its stop does not
    // cancel: it comes on the server's thread, sometimes seconds later, and
    // a sink deleted by then crashes the program. It is stopped now (silent,
    // its stream disconnected) and deleted a minute later on this thread,
    // with the reader it read from.
    m_sink->disconnect(this);
    m_sink->stop();
    QAudioSink* sink = m_sink.release();
    if (m_reader) m_reader.release()->setParent(sink);
    deleteFromEventLoop(sink, kRetiredSinkMs);
}

void QtWaveAudioEngine::setPosition(qint64 ms) {
    const bool wasPlaying = m_playing;
    const qint64 end = m_endMs;
    halt();
    m_positionMs = std::clamp<qint64>(ms, 0, lengthMs());
    if (wasPlaying) play(m_positionMs, std::max(end, m_positionMs));
}

bool QtWaveAudioEngine::record(qint64 fromMs) {
    halt();
    if (!hasAudioInputDevice()) return false;
    const QAudioFormat format = formatOf(m_data);
    m_source = std::make_unique<QAudioSource>(recordingInput(), format);
    m_input = m_source->start();
    if (!m_input || m_source->error() != QAudio::NoError) {
        retireAudioSource(m_source.release());
        m_input = nullptr;
        return false;
    }
    m_recorded.clear();
    m_recordFromFrame = m_data.frameAt(fromMs);
    m_recording = true;
    connect(m_input, &QIODevice::readyRead, this, &QtWaveAudioEngine::readInput);
    return true;
}

void QtWaveAudioEngine::readInput() {
    if (!m_input) return;
    const QByteArray bytes = m_input->readAll();
    const qsizetype n = bytes.size() / qsizetype(sizeof(int16_t));
    const qsizetype at = m_recorded.size();
    m_recorded.resize(at + n);
    std::memcpy(m_recorded.data() + at, bytes.constData(), size_t(n) * sizeof(int16_t));
}

void QtWaveAudioEngine::stopRecording() {
    if (!m_recording) return;
    m_recording = false;
    readInput();
    if (m_input) m_input->disconnect(this);
    // Stopped here (also when the engine itself is deleted), deleted later.
    retireAudioSource(m_source.release());
    m_input = nullptr;
    m_recorded.resize(m_recorded.size() - m_recorded.size() % m_data.channels);
    m_data.replaceFrom(m_recordFromFrame, m_recorded);
    m_positionMs = m_data.msAt(m_recordFromFrame + m_recorded.size() / m_data.channels);
    m_recorded.clear();
}

bool QtWaveAudioEngine::save(const QString& nativePath, QString* error) {
    if (m_recording) stopRecording();
    return m_data.save(nativePath, error);
}

void QtWaveAudioEngine::setVolume(double factor) {
    m_volume = factor;
    if (m_sink) m_sink->setVolume(factor);
}

}  // namespace tamsel
