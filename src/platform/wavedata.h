#pragma once
// A wave file held in memory as interleaved 16-bit samples, with the format
// it came in, so that a recording can be written back in that same format.
// Read and written through libsndfile (any PCM or float WAV it knows, and
// the compressed sounds it decodes; floats and integers wider than 16 bits
// are rounded to 16 bits as sox does, samples beyond full scale clipped); a
// compressed WAV file is as long as its fact chunk says; a clip of more than
// 2^27 samples is refused. The write goes through the atomic save, so a
// failed write keeps the old file.
//
// Invariants: samples.size() is a multiple of channels; positions in ms map
// to frames by the sample rate, rounded down, and are kept within the data.
#include <QString>
#include <QVector>
#include <cstdint>

namespace tamsel {

struct WaveData {
    int sampleRate = 22050;
    int channels = 1;
    int fileFormat = 0;  // libsndfile's major | subtype; 0: WAV, PCM 16-bit
    QVector<int16_t> samples;

    int64_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
    int64_t lengthMs() const { return sampleRate > 0 ? frames() * 1000 / sampleRate : 0; }
    int64_t frameAt(int64_t ms) const;
    int64_t msAt(int64_t frame) const { return sampleRate > 0 ? frame * 1000 / sampleRate : 0; }

    // False (and the reason) when the file is missing or not a sound file.
    bool load(const QString& nativePath, QString* error = nullptr);
    // The file's bytes in this data's format.
    QByteArray encode(QString* error = nullptr) const;
    bool save(const QString& nativePath, QString* error = nullptr) const;
    // A take recorded from atFrame on: it replaces everything from there to
    // the end (a shorter take leaves nothing of the old recording after it).
    void replaceFrom(int64_t atFrame, const QVector<int16_t>& recorded);
};

}  // namespace tamsel
