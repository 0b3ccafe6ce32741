#pragma once
// A wave-audio engine for tests: no sound, a manual clock. advance() moves a
// play or a recording on; a play that reaches its span's end stops there and
// reports finished(). Files are real wave files (read with WaveData) or
// lengths given beforehand with setFileLength(); a recording adds what the
// fake microphone holds (silence when it holds nothing, or past its end) for
// the recorded length, and save writes the data as a real wave file.
#include <QHash>

#include "platform/waveaudiodevice.h"
#include "platform/wavedata.h"

namespace tamsel {

class FakeWaveAudioEngine : public WaveAudioEngine {
    Q_OBJECT
public:
    // A file that needs not exist: opening it gives this length.
    void setFileLength(const QString& nativePath, qint64 ms) { m_lengths.insert(nativePath, ms); }
    void setInputAvailable(bool on) { m_hasInput = on; }
    // What the microphone hears from the start of each recording: one
    // channel's samples at the open file's rate (copied to every channel).
    void setMicrophone(const QVector<int16_t>& samples) { m_microphone = samples; }
    // Moves the clock on by ms.
    void advance(qint64 ms);

    bool load(const QString& nativePath, QString* error) override;
    void unload() override;
    qint64 lengthMs() const override { return m_length; }
    qint64 positionMs() const override { return m_position; }
    void play(qint64 fromMs, qint64 toMs) override;
    void halt() override;
    void setPosition(qint64 ms) override;
    bool record(qint64 fromMs) override;
    bool save(const QString& nativePath, QString* error) override;
    void setVolume(double factor) override { m_volume = factor; }
    bool isPlaying() const override { return m_playing; }

    // What the tests look at.
    double volume() const { return m_volume; }
    qint64 spanEnd() const { return m_end; }
    bool isRecording() const { return m_recording; }
    QString loadedFile() const { return m_file; }
    int playCount() const { return m_plays; }

private:
    void stopRecording();

    QHash<QString, qint64> m_lengths;
    QVector<int16_t> m_microphone;
    WaveData m_data;
    QString m_file;
    qint64 m_length = 0;
    qint64 m_position = 0;
    qint64 m_end = 0;
    qint64 m_recordFrom = 0;
    bool m_playing = false;
    bool m_recording = false;
    bool m_hasInput = true;
    double m_volume = 1.0;
    int m_plays = 0;
};

}  // namespace tamsel
