#pragma once
// What the voice windows compute from wave files, without widgets: the cut
// and trim of a model sentence, the waveform drawn into a graph picture, and
// the loudness rows (mean magnitude per 50 ms) the charts show.
//
// Files are canonical WAVs: a 44-byte header (rate at offset 24, byte rate
// at 28, block size at 32, bits per sample at 34) and samples from byte 44,
// read as 16-bit little-endian values. Positions written "1-based" count the
// file's first byte as 1, as the stored files' arithmetic does.
//
// Invariants: bytes past the end of a file read as zero; no step divides by
// a rate, a length or a size that can be zero (such a file is simply not cut,
// drawn or charted); a loudness window always spans whole sample frames.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QVector>

#include <cstdint>

namespace tamsel {

class Chart;

namespace wavegraph {

// Header fields; 0 for a file too short to hold them.
struct WaveHeader {
    int sampleRate = 0;
    int byteRate = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
};
WaveHeader readHeader(const QByteArray& wav);

// The smallest file the windows cut, draw or chart (data bytes).
inline constexpr int kMinimumDataBytes = 500;
// A trimmed sentence starts and ends at the first and last sample louder than this.
inline constexpr int kTrimLevel = 500;

// The model sentence: the span startMs..endMs of the file (the whole file
// when either is below 1; a span ending past the file ends with it), trimmed
// of quiet ends when `trim` is set, as a complete file image with the
// source's header and corrected sizes. Empty when the source holds 499 bytes
// or fewer.
QByteArray cutWave(const QByteArray& source, int32_t startMs, int32_t endMs, bool trim);
// The same between files: nothing happens (false) when the source is
// missing or too short; otherwise the destination is replaced.
bool cutSoundFile(const QString& sourcePath, const QString& destinationPath, int32_t startMs,
                  int32_t endMs, bool trim);

// Draws every tenth sample as a one-pixel step of an anti-aliased line across
// the picture, scaled to its full height; leading silence takes no room, so
// the wave starts at the left edge. Returns the number of segments drawn (0
// for a file with fewer than 500 data bytes or a picture too small).
int drawWaveform(QImage& graph, const QByteArray& wav, QColor color);

// One column of a loudness chart: row 1 is 0, then one row per 50 ms window
// (at most 38), the last row written back to 0. `rowCount` is the count the
// chart takes for it (the windows plus two, at most 40); `tooShort` when the
// file had fewer than 500 data bytes (nothing else is set: charting stops).
struct LoudnessColumn {
    QVector<int> rows;
    int rowCount = 0;
    bool tooShort = true;
};

// The graph window's reading: from the first data byte, means as they are.
LoudnessColumn graphLoudness(const QByteArray& wav);
// The comparison window's reading: from 45 ms in; 8-bit data (read as 16-bit
// pairs, so its silence is loud) is stored as 32767 minus the mean.
LoudnessColumn compareLoudness(const QByteArray& wav);

// Fills a chart with one column per file, as the windows do: charting stops
// at the first file that is too short (its column keeps only row 1); the row
// count of the last column filled applies to the whole chart.
void fillLoudnessChart(Chart& chart, const QVector<QByteArray>& files, bool compareReading);

}  // namespace wavegraph
}  // namespace tamsel
