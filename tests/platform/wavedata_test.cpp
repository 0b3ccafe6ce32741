// Wave files of every sample width the recording dialog and the page sounds
// meet: what WaveData writes reads back the same, and what it reads agrees
// with sox's conversion to 16 bits. Skips the sox checks without sox.
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>

#include "platform/wavedata.h"
#include "testsupport.h"

using namespace tamsel;

namespace {

struct Width {
    const char* name;
    int subtype;
    const char* soxArgs;  // how sox writes this width
    int exactStep;        // a 16-bit sample survives the format when a multiple of this
};

const Width kWidths[] = {
    {"8-bit", SF_FORMAT_PCM_U8, "-b 8 -e unsigned-integer", 256},
    {"16-bit", SF_FORMAT_PCM_16, "-b 16 -e signed-integer", 1},
    {"24-bit", SF_FORMAT_PCM_24, "-b 24 -e signed-integer", 1},
    {"32-bit", SF_FORMAT_PCM_32, "-b 32 -e signed-integer", 1},
    {"float", SF_FORMAT_FLOAT, "-b 32 -e floating-point", 1},
};

// Two channels of a 0.4-of-full-scale tone, with both extremes at the end.
QVector<int16_t> stereoTone(int frames, int step) {
    QVector<int16_t> s;
    for (int i = 0; i < frames; ++i) {
        const int v = int(std::lround(13107 * std::sin(i * 0.07)));
        s << int16_t(v / step * step) << int16_t(-v / step * step);
    }
    s << int16_t(-32768) << int16_t(32767 / step * step);
    return s;
}

int16_t peakOf(const QVector<int16_t>& s) {
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
    return int16_t(std::min(peak, 32767));
}

// sox's own reading of a file, as interleaved signed 16-bit samples.
QVector<int16_t> soxSamples(const QString& sox, const QString& path, QString* error) {
    QProcess p;
    p.start(sox, {"-D", path, "-t", "raw", "-e", "signed-integer", "-b", "16", "-L", "-"});
    p.waitForFinished(30000);
    const QByteArray raw = p.readAllStandardOutput();
    if (p.exitCode() != 0) *error = QString::fromLocal8Bit(p.readAllStandardError());
    QVector<int16_t> out(raw.size() / 2);
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i] = int16_t(uchar(raw[2 * i]) | (uchar(raw[2 * i + 1]) << 8));
    return out;
}

}  // namespace

// A recording saved into a template of each width reads back as recorded
// (8-bit keeps the top byte); a float template keeps full scale at 1.0.
TEST(WaveData, EveryWidthRoundTripsAndFloatsKeepTheirScale) {
    test::TempDir dir;
    for (const Width& w : kWidths) {
        SCOPED_TRACE(w.name);
        WaveData original;
        original.sampleRate = 8000;
        original.channels = 2;
        original.fileFormat = SF_FORMAT_WAV | w.subtype;
        original.samples = stereoTone(800, w.exactStep);
        const QString path = dir.file(QString("take-%1.wav").arg(w.name));
        ASSERT_TRUE(original.save(path));

        WaveData back;
        ASSERT_TRUE(back.load(path));
        EXPECT_EQ(back.fileFormat, SF_FORMAT_WAV | w.subtype);
        EXPECT_EQ(back.channels, 2);
        EXPECT_EQ(back.samples, original.samples);
    }

    // The float file's own values: full scale is 1.0, not 32768.0.
    SF_INFO info{};
    SNDFILE* f = sf_open(QFile::encodeName(dir.file("take-float.wav")).constData(), SFM_READ, &info);
    ASSERT_NE(f, nullptr);
    std::vector<float> values(size_t(info.frames * info.channels));
    sf_readf_float(f, values.data(), info.frames);
    sf_close(f);
    float peak = 0;
    for (float v : values) peak = std::max(peak, std::abs(v));
    EXPECT_FLOAT_EQ(peak, 1.0f);
    EXPECT_NEAR(std::abs(values[2 * 22]), 13107 / 32768.0 * std::abs(std::sin(22 * 0.07)), 1e-4);
}

// Files sox makes in every width read as sox itself reads them; what
// WaveData writes, sox reads as WaveData meant it.
TEST(WaveData, ReadsAndWritesAsSoxDoes) {
    const QString sox = QStandardPaths::findExecutable("sox");
    if (sox.isEmpty()) GTEST_SKIP() << "sox is not installed";
    test::TempDir dir;
    for (const Width& w : kWidths) {
        SCOPED_TRACE(w.name);
        const QString made = dir.file(QString("sox-%1.wav").arg(w.name));
        QStringList args = {"-D", "-n", "-r", "11025", "-c", "2"};
        args += QString(w.soxArgs).split(' ');
        args += {made, "synth", "0.2", "sine", "300", "sine", "710", "vol", "0.4"};
        ASSERT_EQ(QProcess::execute(sox, args), 0);

        WaveData read;
        ASSERT_TRUE(read.load(made));
        QString why;
        const QVector<int16_t> reference = soxSamples(sox, made, &why);
        ASSERT_TRUE(why.isEmpty()) << why.toStdString();
        EXPECT_EQ(read.samples, reference);
        EXPECT_GT(peakOf(read.samples), 12000);  // 0.4 of full scale, never silence

        const QString written = dir.file(QString("ours-%1.wav").arg(w.name));
        ASSERT_TRUE(read.save(written));
        EXPECT_EQ(soxSamples(sox, written, &why), read.samples);
    }
}
