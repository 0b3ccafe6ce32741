/*
 * Cuts a sentence out of a WAV held in memory, draws a waveform into an image and reduces a sound
 * to loudness rows for a chart. All of it relies on a plain 44-byte header with the sound right
 * behind it, and positions count from 1, so sound starts at position 45. Samples are read through
 * byteAt, which gives zero outside the data, so loops may run past the end. Sounds that are too
 * short give an empty result or no drawing instead of an error.
 */
#include "voice/wavegraph.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "controls/regions.h"
#include "platform/atomicsave.h"
#include "platform/logger.h"
#include "progress/chart.h"

namespace tamsel::wavegraph {

namespace {

constexpr int kHeaderBytes = 44;
// Counts the zero rows at both ends, so at most 38 measured windows remain, about 1.9 seconds.
constexpr int kMaxRows = 40;
constexpr int kReadStride = 64;  // bytes between the samples a loudness window averages

// 1-based byte position p of the file (zero past its end).
uint8_t byteAt(const QByteArray& data, int64_t position) {
    const int64_t offset = position - 1;
    return offset >= 0 && offset < data.size() ? uint8_t(data[qsizetype(offset)]) : 0;
}

// Puts the low byte first, as WAV stores it: bytes 0x00 0x80 give -32768.
int16_t sampleAt(const QByteArray& data, int64_t position) {
    return int16_t(uint16_t(byteAt(data, position)) | uint16_t(byteAt(data, position + 1)) << 8);
}

// Keeps the result within 0 to 32767, so an inverted mean, 32767 - mean, cannot go below zero.
int magnitude(int16_t s) {
    return s == -32768 ? 32767 : std::abs(int(s));
}

// Halves go to the even neighbour, as the stored charts were computed.
int64_t roundHalfEven(double v) {
    return int64_t(std::nearbyint(v));
}

// The last 1-based data position the windows read: the length down to a
// multiple of 4, plus 1.
int64_t dataEnd(const QByteArray& wav) {
    const int64_t length = wav.size();
    // A length of 1003 gives 1001.
    return length - length % 4 + 1;
}

// One loudness column from the 1-based position `start` on.
LoudnessColumn loudness(const QByteArray& wav, int64_t start, bool invert) {
    LoudnessColumn column;
    const WaveHeader h = readHeader(wav);
    const int64_t end = dataEnd(wav);
    if (end - start < kMinimumDataBytes || h.byteRate <= 0) return column;
    // The bytes in 50 ms. For 16-bit mono at 22050 Hz that is 44100 / 20 = 2205, which the frame
    // of 2 brings down to 2204.
    const double windowExact = h.byteRate / 20.0;
    // The window holds whole frames, so every window starts on a sample.
    const int frame = h.blockAlign > 0 ? h.blockAlign : std::max(1, h.bitsPerSample / 8);
    int64_t window = roundHalfEven(windowExact);
    window = std::max<int64_t>(frame, window - window % frame);
    column.tooShort = false;
    // One row for the leading zero and one for the window at the start itself, hence the 2. This
    // equals the number of rows the loop leaves, under the same limit.
    const int64_t counted = (end - start) / window + 2;
    column.rowCount = int(std::min<int64_t>(counted, kMaxRows));
    column.rows.append(0);
    for (int64_t position = start; position <= end && column.rows.size() < kMaxRows; position += window) {
        int64_t sum = 0;
        int count = 0;
        // The end is included, so count is at least 1; a window of 2204 bytes averages 35 samples.
        for (int64_t at = 0; at <= window; at += kReadStride) {
            sum += magnitude(sampleAt(wav, position + at));
            ++count;
        }
        const int mean = int(roundHalfEven(double(sum) / count));
        column.rows.append(invert ? 32767 - mean : mean);
    }
    // Overwrites the last window, which may reach past the end of the sound, so the column closes
    // on zero as it began.
    column.rows.last() = 0;
    return column;
}

}  // namespace

// Reads fixed offsets and does not look for chunks. Under 44 bytes the header comes back as
// constructed; a rate too large for int turns negative, which loudness() rejects.
WaveHeader readHeader(const QByteArray& wav) {
    WaveHeader h;
    if (wav.size() < kHeaderBytes) return h;
    const char* d = wav.constData();
    h.sampleRate = int(qFromLittleEndian<quint32>(d + 24));
    h.byteRate = int(qFromLittleEndian<quint32>(d + 28));
    h.blockAlign = qFromLittleEndian<quint16>(d + 32);
    h.bitsPerSample = qFromLittleEndian<quint16>(d + 34);
    return h;
}

// Cuts the span between two times, or takes the whole sound unless both are at least 1, then trims
// quiet ends if asked. Sources of 499 bytes or less give an empty result.
QByteArray cutWave(const QByteArray& source, int32_t startMs, int32_t endMs, bool trim) {
    if (source.size() <= 499) return {};
    const WaveHeader h = readHeader(source);
    int64_t first = kHeaderBytes + 1;
    int64_t last = source.size();
    if (startMs >= 1 && endMs >= 1) {
        // Kept within the file before rounding: a hostile header's rate and
        // width can put a time far past what a 64-bit offset holds.
        const auto position = [&](int32_t ms) {
            // 500 ms at 22050 Hz and 16 bits is 22050 bytes, plus 44 gives 22094. The start is
            // then lowered to a multiple of 4 plus 1, 22093. Channels do not enter, so the times
            // hold for mono sound.
            const double at = double(ms) * h.sampleRate / 1000.0 * h.bitsPerSample / 8.0 + 44;
            return int64_t(std::llround(std::clamp(at, -1.0, double(source.size()) + 1)));
        };
        const int64_t p = position(startMs);
        first = p - p % 4 + 1;
        last = position(endMs);
    }
    // The span never reaches past the sound itself, whatever the line's times
    // (or a hostile header's rate) say.
    first = std::clamp<int64_t>(first, kHeaderBytes + 1, source.size() + 1);
    last = std::min<int64_t>(last, source.size());
    // An end before the start gives an empty span, not a negative size.
    const int64_t spanBytes = std::max<int64_t>(0, last - first + 1);
    auto readSpan = [&](int64_t from, int64_t count) {
        QByteArray bytes(qsizetype(count), '\0');
        for (int64_t i = 0; i < count; ++i) bytes[qsizetype(i)] = char(byteAt(source, from + i));
        return bytes;
    };
    QByteArray kept = readSpan(first, spanBytes);
    if (trim) {
        const int64_t samples = spanBytes / 2;
        auto loud = [&](int64_t i) { return magnitude(sampleAt(kept, 2 * i + 1)) > kTrimLevel; };
        // Starting values that no sample can give; lastLoud still at -1 means nothing exceeded the
        // trim level.
        int64_t firstLoud = samples, lastLoud = -1;
        for (int64_t i = 0; i < samples; ++i)
            if (loud(i)) {
                firstLoud = i;
                break;
            }
        for (int64_t i = samples - 1; i >= 0; --i)
            if (loud(i)) {
                lastLoud = i;
                break;
            }
        if (lastLoud < 0) {
            // Nothing loud: the two bytes after the span stand for the sentence.
            kept = readSpan(first + 2 * samples, 2);
        } else {
            // Both ends go down to an even sample: 7 and 12 become 6 and 12, which keeps 7
            // samples, 14 bytes from offset 12.
            firstLoud -= firstLoud % 2;
            lastLoud -= lastLoud % 2;
            kept = kept.mid(qsizetype(2 * firstLoud), qsizetype(2 * (lastLoud - firstLoud + 1)));
        }
    }
    QByteArray out = source.left(kHeaderBytes) + kept;
    // The copied header still has the source's sizes. The RIFF size counts the 36 header bytes
    // after its own field; the data size is the sound alone. 14 kept bytes give 50 and 14.
    qToLittleEndian<quint32>(quint32(kept.size() + 36), out.data() + 4);
    qToLittleEndian<quint32>(quint32(kept.size()), out.data() + 40);
    return out;
}

bool cutSoundFile(const QString& sourcePath, const QString& destinationPath, int32_t startMs,
                  int32_t endMs, bool trim) {
    QFile source(sourcePath);
    if (!source.exists() || source.size() <= 499 || !source.open(QIODevice::ReadOnly)) return false;
    const QByteArray cut = cutWave(source.readAll(), startMs, endMs, trim);
    if (cut.isEmpty()) return false;
    // Reached only with a finished cut, so a source that is missing or too short leaves an
    // existing destination untouched.
    QFile::remove(destinationPath);
    QString error;
    if (!saveFileAtomically(destinationPath, cut, &error)) {
        logWarning(QStringLiteral("cannot write the cut sentence %1: %2").arg(destinationPath, error));
        return false;
    }
    return true;
}

// Joins every tenth sample with short lines and returns how many lines were drawn, 0 when the
// image or sound is too small.
int drawWaveform(QImage& graph, const QByteArray& wav, QColor color) {
    const int height = graph.height();
    const int width = graph.width();
    if (height / 2 == 0 || width <= 0) return 0;
    const int mid = int(std::lround(height / 2.0));
    // For a height of 121 the middle is 61 and the scale 32767 / 60 = 546, so the loudest sample
    // lands on row 1, inside the picture.
    const int scale = 32767 / (height / 2);
    const int64_t end = dataEnd(wav);
    if (end - 45 < kMinimumDataBytes) return 0;
    const int64_t bytesPerColumn = end / width;
    const int64_t samplesPerColumn = bytesPerColumn / 2;
    // Under two bytes per column this would be zero, and the division for x below would fail.
    if (samplesPerColumn == 0) return 0;
    const int64_t count = (end - 45) / 2 + 1;
    // Red goes in the lowest byte, the Windows order: pure blue becomes 0xFF0000.
    const int32_t windowsColour = color.red() | color.green() << 8 | color.blue() << 16;
    int previousY = mid;
    int64_t first = 0;
    bool started = false;
    int drawn = 0;
    for (int64_t i = 0; i <= count - 2; i += 10) {
        const int16_t s = sampleAt(wav, kHeaderBytes + 1 + 2 * i);
        const int y = int(std::lround(mid - double(s) / scale));
        // Leading zero samples are passed over; once drawing has begun, zeros are drawn too, so
        // pauses appear as a flat line.
        if (s != 0 || started) {
            // The first drawn sample is the left edge.
            if (!started) {
                first = i;
                started = true;
            }
            const int x = int((i - first) / samplesPerColumn);
            DrawAntiAliasedLine(graph, x + 1, previousY, x + 2, y, windowsColour);
            ++drawn;
        }
        previousY = y;
    }
    return drawn;
}

LoudnessColumn graphLoudness(const QByteArray& wav) {
    return loudness(wav, kHeaderBytes + 1, false);
}

LoudnessColumn compareLoudness(const QByteArray& wav) {
    const WaveHeader h = readHeader(wav);
    // Starts 45 ms into the file, counted from its first byte: a byte rate of 44100 gives 1984, so
    // position 1985. Low rates are held at the first sound byte.
    int64_t start = int64_t(0.045 * h.byteRate);
    start = start - start % 4 + 1;
    if (start < kHeaderBytes + 1) start = kHeaderBytes + 1;
    return loudness(wav, start, h.bitsPerSample == 8);
}

// Puts each file in its own column, with columns and rows counted from 1. An empty list still
// leaves one cleared column.
void fillLoudnessChart(Chart& chart, const QVector<QByteArray>& files, bool compareReading) {
    chart.setColumnCount(std::max<int>(1, int(files.size())));
    chart.clearData();
    for (int c = 0; c < files.size(); ++c) {
        chart.setColumn(c + 1);
        chart.setRow(1);
        chart.setData(QStringLiteral("0"));
        chart.setRowLabel(QString());
        const LoudnessColumn column =
            compareReading ? compareLoudness(files[c]) : graphLoudness(files[c]);
        // A sound that is too short keeps the single zero set above and ends the filling, so files
        // after it are not read.
        if (column.tooShort) return;
        chart.setRowCount(column.rowCount);
        for (int r = 0; r < column.rows.size() && r < chart.rowCount(); ++r) {
            chart.setRow(r + 1);
            chart.setData(QString::number(column.rows[r]));
            chart.setRowLabel(QString());
        }
    }
}

}  // namespace tamsel::wavegraph
