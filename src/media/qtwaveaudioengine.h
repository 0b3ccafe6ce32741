#pragma once
// The wave-audio engine on Qt Multimedia: the whole file is decoded into
// memory (WaveData) and a span of it is fed to a QAudioSink, so a play stops
// exactly at its end; recording goes from a QAudioSource into memory and is
// written over the data from the position it started at.
//
// Without an output device (no sound server) a play runs on a silent clock of
// the same length, logged once, so the page still moves through its lines.
// Recording needs an input device and fails without one.
#include <QElapsedTimer>
#include <QTimer>

#include <memory>

#include "platform/waveaudiodevice.h"
#include "media/wavedata.h"

class QAudioSink;
class QAudioSource;
class QIODevice;

namespace tamsel {

// Whether Qt Multimedia sees an audio output / input device now.
bool hasAudioOutputDevice();
bool hasAudioInputDevice();

class QtWaveAudioEngine : public WaveAudioEngine {
    Q_OBJECT
public:
    QtWaveAudioEngine();
    ~QtWaveAudioEngine() override;

    bool load(const QString& nativePath, QString* error) override;
    void unload() override;
    qint64 lengthMs() const override { return m_data.lengthMs(); }
    qint64 positionMs() const override;
    void play(qint64 fromMs, qint64 toMs) override;
    void halt() override;
    void setPosition(qint64 ms) override;
    bool record(qint64 fromMs) override;
    bool save(const QString& nativePath, QString* error) override;
    void setVolume(double factor) override;
    bool isPlaying() const override { return m_playing; }

    // The moment the sink first took samples (for latency measurements);
    // invalid before the first play.
    const QElapsedTimer& playClock() const { return m_clock; }
    qint64 firstSampleNs() const { return m_firstSampleNs; }

private:
    class SpanReader;
    void onSinkState();
    void finishSpan();
    void retireSink();
    void stopRecording();
    void readInput();

    WaveFile m_data;
    std::unique_ptr<QAudioSink> m_sink;
    std::unique_ptr<SpanReader> m_reader;
    std::unique_ptr<QAudioSource> m_source;
    QIODevice* m_input = nullptr;
    QVector<int16_t> m_recorded;
    qint64 m_recordFromFrame = 0;
    bool m_recording = false;

    bool m_playing = false;
    bool m_silent = false;  // no output device: the clock stands in
    qint64 m_startMs = 0;
    qint64 m_endMs = 0;
    qint64 m_positionMs = 0;
    QElapsedTimer m_clock;
    QTimer m_silentEnd;
    qint64 m_firstSampleNs = -1;
    double m_volume = 1.0;
};

}  // namespace tamsel
