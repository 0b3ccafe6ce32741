// The cut and trim of a model sentence, the waveform's pixels and the
// loudness rows, against fixtures computed by hand.
#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>

#include "progress/chart.h"
#include "testsupport.h"
#include "voice/wavegraph.h"
#include "voicefixture.h"

using namespace tamsel;
using namespace tamsel::test;

namespace {

quint32 le32(const QByteArray& b, int at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}

TEST(WaveGraph, CutTakesTheSpanAtExactByteOffsets) {
    // 3 s at 44,100 Hz, 16-bit: every sample its own index, so offsets show.
    QVector<int16_t> s(3 * 44100);
    for (int i = 0; i < s.size(); ++i) s[i] = int16_t(i % 30000);
    const QByteArray wav = waveImage(samples16(s), 44100, 16);

    // 1000 ms starts at byte offset 88,244 (position 88,245); 1500 ms ends at position 132,344.
    const QByteArray span = wavegraph::cutWave(wav, 1000, 1500, false);
    ASSERT_EQ(span.size(), 44 + (132344 - 88245 + 1));
    EXPECT_EQ(span.mid(44), wav.mid(88244, 132344 - 88245 + 1));
    EXPECT_EQ(le32(span, 40), quint32(span.size() - 44));
    EXPECT_EQ(le32(span, 4), quint32(span.size() - 44 + 36));
    EXPECT_EQ(span.left(4), "RIFF");

    // A start of 0 takes the whole file whatever the end says.
    EXPECT_EQ(wavegraph::cutWave(wav, 0, 1500, false).mid(44), wav.mid(44));
    // 499 bytes or fewer are not cut at all.
    EXPECT_TRUE(wavegraph::cutWave(wav.left(499), 0, 0, true).isEmpty());
}

TEST(WaveGraph, ASpanPastTheSoundEndsWithIt) {
    // 1 s at 8,000 Hz, 16-bit; a script line's times can say anything.
    QVector<int16_t> s(8000);
    for (int i = 0; i < s.size(); ++i) s[i] = int16_t(1000 + i % 3000);
    const QByteArray wav = waveImage(samples16(s), 8000, 16);
    // 500 ms starts at byte offset 8,044; the end is the file's.
    const QByteArray tail = wavegraph::cutWave(wav, 500, INT32_MAX, false);
    EXPECT_EQ(tail.mid(44), wav.mid(8044));
    EXPECT_EQ(le32(tail, 40), quint32(wav.size() - 8044));
    // Trimmed, it still ends with the file (on an even sample: 4,000 samples, the last dropped).
    EXPECT_EQ(wavegraph::cutWave(wav, 500, INT32_MAX, true).mid(44), wav.mid(8044, 2 * 3999));
    // A span wholly after the sound holds nothing, or the two bytes standing for silence.
    EXPECT_EQ(wavegraph::cutWave(wav, INT32_MAX - 1, INT32_MAX, false).size(), 44);
    EXPECT_EQ(wavegraph::cutWave(wav, INT32_MAX - 1, INT32_MAX, true).size(), 46);
    // A header whose rate and sample width put the line's end past any
    // offset, or whose rate reads as negative: nothing of the sound is cut.
    for (const quint32 rate : {0x7FFFFFFFu, 0xFFFFFFFFu}) {
        QByteArray hostile = wav;
        qToLittleEndian<quint32>(rate, hostile.data() + 24);
        qToLittleEndian<quint16>(0xFFFF, hostile.data() + 34);
        EXPECT_EQ(wavegraph::cutWave(hostile, 1, INT32_MAX, false).size(), 44) << rate;
    }
}

TEST(WaveGraph, TrimKeepsTheLoudPartFromAnEvenSample) {
    // 101 quiet samples, 200 loud ones (indexes 101..300), then quiet again.
    QVector<int16_t> s = run(101, 20);
    s += tone(200, 8000, 20000, 1000);
    for (int i = 101; i < 301; ++i)
        if (std::abs(s[i]) <= 500) s[i] = 900;  // every loud sample really loud
    s += run(400, -300);
    const QByteArray wav = waveImage(samples16(s), 8000, 16);
    const QByteArray cut = wavegraph::cutWave(wav, 0, 0, true);
    // First loud 101 -> 100, last loud 300 -> 300: samples 100..300.
    EXPECT_EQ(cut.mid(44), wav.mid(44 + 200, 2 * 201));
    EXPECT_EQ(le32(cut, 40), quint32(2 * 201));

    // Nothing above 500: two bytes stay, and they draw as nothing.
    const QByteArray quiet = waveImage(samples16(run(2000, -500)), 8000, 16);
    const QByteArray quietCut = wavegraph::cutWave(quiet, 0, 0, true);
    EXPECT_EQ(quietCut.size(), 46);
    QImage graph(521, 121, QImage::Format_RGB32);
    EXPECT_EQ(wavegraph::drawWaveform(graph, quietCut, Qt::green), 0);
}

TEST(WaveGraph, CutFileLeavesTheDestinationAloneForAShortSource) {
    TempDir dir;
    const QString shortSource = dir.write("short.wav", QByteArray(499, 'x'));
    const QString dest = dir.write("dest.wav", "old");
    EXPECT_FALSE(wavegraph::cutSoundFile(shortSource, dest, 0, 0, true));
    EXPECT_EQ(readAll(dest), "old");
    EXPECT_FALSE(wavegraph::cutSoundFile(dir.file("missing.wav"), dest, 0, 0, true));

    const QString source = dir.write("model.wav", waveImage(samples16(tone(4000, 8000)), 8000, 16));
    EXPECT_TRUE(wavegraph::cutSoundFile(source, dest, 0, 0, true));
    EXPECT_EQ(readAll(dest).left(4), "RIFF");
}

TEST(WaveGraph, WaveformStartsAtTheLeftEdgeInTheWaveColour) {
    // 3,000 silent samples, then 0.5 s of a loud tone.
    QVector<int16_t> s = run(3000, 0);
    s += tone(4000, 8000, 30000, 200);
    const QByteArray wav = waveImage(samples16(s), 8000, 16);
    QImage graph(521, 121, QImage::Format_RGB32);
    graph.fill(QColor(0xE1, 0xE1, 0xE1));
    const int drawn = wavegraph::drawWaveform(graph, wav, QColor(0, 255, 0));
    EXPECT_GT(drawn, 300);

    // 14,045 bytes over 521 columns: 13 samples a column. The first drawn
    // sample (3,010; the tone starts at 0) is the left edge; the last (6,990)
    // is column (6,990 - 3,010) / 13 + 2, and nothing lies beyond.
    const QRgb green = qRgb(0, 255, 0);
    int lastGreenColumn = -1, firstGreenColumn = -1, topmost = 121, bottommost = -1;
    for (int x = 0; x < graph.width(); ++x)
        for (int y = 0; y < graph.height(); ++y)
            if (graph.pixel(x, y) == green) {
                if (firstGreenColumn < 0) firstGreenColumn = x;
                lastGreenColumn = x;
                topmost = std::min(topmost, y);
                bottommost = std::max(bottommost, y);
            }
    EXPECT_LE(firstGreenColumn, 2);
    EXPECT_EQ(lastGreenColumn, (6990 - 3010) / 13 + 2);
    // Scaled to the full height: a 30,000 peak reaches near the top and the bottom.
    EXPECT_LT(topmost, 12);
    EXPECT_GT(bottommost, 108);

    QImage tiny(521, 121, QImage::Format_RGB32);
    EXPECT_EQ(wavegraph::drawWaveform(tiny, waveImage(samples16(run(200, 9000)), 8000, 16), Qt::green), 0);
}

TEST(WaveGraph, LoudnessRowsMatchAHandComputedTable) {
    // 8,000 Hz 16-bit: 16,000 bytes a second, windows of 800 bytes; 2,400 data bytes.
    QVector<int16_t> s = run(400, 1000);
    s += run(400, -2000);
    s += run(400, 300);
    const QByteArray wav = waveImage(samples16(s), 8000, 16);
    const wavegraph::LoudnessColumn graph = wavegraph::graphLoudness(wav);
    EXPECT_FALSE(graph.tooShort);
    EXPECT_EQ(graph.rowCount, 5);
    EXPECT_EQ(graph.rows, (QVector<int>{0, 1000, 2000, 300, 0}));

    // The comparison starts 45 ms in: position 721 (data byte 676, sample
    // 338). Its windows read every 32nd sample: samples 338..722 (1000 twice,
    // -2000 eleven times), 738..1122 (-2000 twice, 300 eleven times), then 2321.
    const wavegraph::LoudnessColumn compare = wavegraph::compareLoudness(wav);
    EXPECT_EQ(compare.rowCount, 4);
    const int first = 1846;   // 24,000 / 13 = 1,846.15
    const int second = 562;   // 7,300 / 13 = 561.5, the half to the even neighbour
    EXPECT_EQ(compare.rows, (QVector<int>{0, first, second, 0}));

    // Fewer than 500 data bytes: no column.
    EXPECT_TRUE(wavegraph::graphLoudness(waveImage(samples16(run(200, 5)), 8000, 16)).tooShort);
    // A zero byte rate is not divided by.
    QByteArray broken = wav;
    qToLittleEndian<quint32>(0, broken.data() + 28);
    EXPECT_TRUE(wavegraph::graphLoudness(broken).tooShort);
}

TEST(WaveGraph, WindowsStayOnSampleBoundariesAndOnlyEightBitDataIsInverted) {
    // 22,050 Hz 16-bit: 50 ms is 2,205 bytes, an odd count; every window must
    // still read whole samples, so a constant 0x0102 reads 258 in every row.
    const QByteArray wav16 = waveImage(samples16(run(22050, 0x0102)), 22050, 16);
    for (const auto& column : {wavegraph::graphLoudness(wav16), wavegraph::compareLoudness(wav16)}) {
        ASSERT_GE(column.rows.size(), 10);
        for (int r = 1; r + 1 < column.rows.size(); ++r) EXPECT_EQ(column.rows[r], 258) << r;
    }
    // 8-bit silence (0x80 bytes) reads as -32640 per pair and charts as quiet.
    const QByteArray wav8 = waveImage(QByteArray(11025, char(0x80)), 11025, 8);
    const wavegraph::LoudnessColumn column8 = wavegraph::compareLoudness(wav8);
    ASSERT_GE(column8.rows.size(), 10);
    for (int r = 1; r + 1 < column8.rows.size(); ++r) EXPECT_EQ(column8.rows[r], 32767 - 32640) << r;
}

TEST(WaveGraph, ChartStopsAtTheFirstShortFile) {
    const QByteArray model = waveImage(samples16(run(1200, 1000)), 8000, 16);
    Chart chart;
    wavegraph::fillLoudnessChart(chart, {model, QByteArray()}, false);
    EXPECT_EQ(chart.columnCount(), 2);
    EXPECT_EQ(chart.rowCount(), 5);
    EXPECT_EQ(chart.cell(2, 1), 1000);
    EXPECT_EQ(chart.cell(2, 2), 0);
    // A long model is charted for its first 38 windows only.
    wavegraph::fillLoudnessChart(chart, {waveImage(samples16(run(8000 * 3, 700)), 8000, 16)}, false);
    EXPECT_EQ(chart.rowCount(), 40);
    EXPECT_EQ(chart.cell(39, 1), 700);
    EXPECT_EQ(chart.cell(40, 1), 0);
}

}  // namespace
