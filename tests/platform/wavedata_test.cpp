// Wave files of every sample width the recording dialog and the page sounds
// meet: what WaveData writes reads back the same, and what it reads agrees
// with sox's conversion to 16 bits; lossy sounds louder than full scale and
// GSM files made by sox and ffmpeg read as those tools read them; a clip
// beyond the bound is refused before its memory is taken. Skips the sox and
// ffmpeg checks without them.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/audioconverter.h"
#include "platform/wavedata.h"
#include "addresslimit.h"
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

// A tool's own reading of a file as 16-bit mono samples: sox's, or ffmpeg's
// (whose MP3 decoder, as libsndfile's, leaves out the encoder's delay).
QVector<int16_t> referenceSamples(const QString& tool, const QString& path, QString* error) {
    if (QFileInfo(tool).fileName() == "sox") return soxSamples(tool, path, error);
    QProcess p;
    p.start(tool, {"-loglevel", "error", "-i", path, "-f", "s16le", "-c:a", "pcm_s16le", "-"});
    p.waitForFinished(30000);
    const QByteArray raw = p.readAllStandardOutput();
    if (p.exitCode() != 0) *error = QString::fromLocal8Bit(p.readAllStandardError());
    QVector<int16_t> out(raw.size() / 2);
    qFromLittleEndian<qint16>(raw.constData(), out.size(), out.data());
    return out;
}

// Samples of ours more than one step from the reference's, and the samples
// where the two have full-scale values of opposite signs (a wrapped sample,
// which plays as a click).
struct Difference {
    int beyondOneStep = 0;
    int flipped = 0;
};

// The two readers of sounds: the page's and the recording's wave data, and
// the converter's mono clip.
struct Reader {
    const char* name;
    std::optional<QVector<int16_t>> (*read)(const QString& path, QString* why);
};

const Reader kReaders[] = {
    {"wave data",
     [](const QString& path, QString* why) -> std::optional<QVector<int16_t>> {
         WaveData w;
         if (!w.load(path, why)) return std::nullopt;
         return w.samples;
     }},
    {"converter",
     [](const QString& path, QString* why) -> std::optional<QVector<int16_t>> {
         const std::optional<MonoClip> clip = AudioConverter::readMono(path, why);
         if (!clip) return std::nullopt;
         return QVector<int16_t>(clip->samples.begin(), clip->samples.end());
     }},
};

Difference compare(const QVector<int16_t>& ours, const QVector<int16_t>& reference) {
    Difference d;
    for (qsizetype i = 0; i < std::min(ours.size(), reference.size()); ++i) {
        if (std::abs(int(ours[i]) - int(reference[i])) > 1) ++d.beyondOneStep;
        if (std::abs(int(ours[i])) > 16384 && std::abs(int(reference[i])) > 16384 &&
            (ours[i] < 0) != (reference[i] < 0))
            ++d.flipped;
    }
    return d;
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

// A full-scale square wave encoded lossily decodes to samples beyond full
// scale (its edges overshoot): they are clipped, as sox and ffmpeg clip
// them, never wrapped round to the other sign. The files are made by the
// outside tools themselves.
TEST(WaveData, LossySamplesBeyondFullScaleAreClippedAsTheOutsideToolsReadThem) {
    const QString sox = QStandardPaths::findExecutable("sox");
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    if (sox.isEmpty() || ffmpeg.isEmpty()) GTEST_SKIP() << "sox or ffmpeg is not installed";
    test::TempDir dir;
    struct Loud {
        const char* name;
        QString maker;
        QStringList args;
        QString file;
        QString reader;
    };
    const QString ogg = dir.file("loud.ogg"), mp3 = dir.file("loud.mp3");
    const Loud kLoud[] = {
        {"Vorbis by sox",
         sox,
         {"-V1", "-n", "-r", "22050", "-c", "1", ogg, "synth", "1", "square", "300", "vol", "0.98"},
         ogg,
         sox},
        {"MP3 by ffmpeg",
         ffmpeg,
         {"-loglevel", "error", "-y", "-f", "lavfi", "-i", "aevalsrc='0.98*sgn(sin(2*PI*300*t))':s=22050:d=1",
          "-c:a", "libmp3lame", "-b:a", "64k", mp3},
         mp3,
         ffmpeg},
    };
    for (const Loud& l : kLoud) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(QProcess::execute(l.maker, l.args), 0);
        const QString made = l.file;
        QString why;
        const QVector<int16_t> reference = referenceSamples(l.reader, made, &why);
        ASSERT_TRUE(why.isEmpty()) << why.toStdString();
        ASSERT_GT(std::count(reference.begin(), reference.end(), int16_t(32767)), 10)
            << "not loud enough to clip";
        for (const Reader& r : kReaders) {
            SCOPED_TRACE(r.name);
            const std::optional<QVector<int16_t>> read = r.read(made, &why);
            ASSERT_TRUE(read) << why.toStdString();
            ASSERT_EQ(read->size(), reference.size());
            const Difference d = compare(*read, reference);
            EXPECT_EQ(d.flipped, 0);
            EXPECT_LE(d.beyondOneStep, reference.size() / 1000);
        }
    }
}

// A GSM 6.10 WAV file holds whole blocks of 320 samples (65 bytes each)
// and its fact chunk says how many samples are the sound. sox rounds the
// data chunk of 25 blocks up to an even size, and libsndfile took the pad
// byte for the start of a 26th block: 320 samples of it past the end. Both
// readers read as many samples as the fact chunk says, sample for sample as
// sox decodes them: the same length as sox and ffmpeg for whole blocks; for
// a sound that ends inside its last block, not the rest of that block, which
// the two tools read as well.
TEST(WaveData, AGsmWaveIsAsLongAsItsFactChunkSays) {
    const QString sox = QStandardPaths::findExecutable("sox");
    if (sox.isEmpty()) GTEST_SKIP() << "sox is not installed";
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    test::TempDir dir;
    struct Case {
        const char* seconds;
        qsizetype samples;       // the sound sox was asked for, in the fact chunk
        qsizetype toolsSamples;  // what sox and ffmpeg read: whole blocks
    };
    for (const Case& c : {Case{"1.0", 8000, 8000}, Case{"1.01", 8080, 8320}}) {
        SCOPED_TRACE(c.seconds);
        const QString gsm = dir.file(QString("gsm-%1.wav").arg(c.seconds));
        ASSERT_EQ(QProcess::execute(sox, {"-V1", "-n", "-r", "8000", "-c", "1", "-e", "gsm-full-rate", gsm,
                                          "synth", c.seconds, "sine", "440", "vol", "0.5"}),
                  0);
        QString why;
        const QVector<int16_t> reference = soxSamples(sox, gsm, &why);
        ASSERT_TRUE(why.isEmpty()) << why.toStdString();
        EXPECT_EQ(reference.size(), c.toolsSamples);
        if (!ffmpeg.isEmpty()) {
            EXPECT_EQ(referenceSamples(ffmpeg, gsm, &why).size(), c.toolsSamples);
        }
        WaveData wave;
        ASSERT_TRUE(wave.load(gsm));
        EXPECT_EQ(wave.fileFormat & SF_FORMAT_SUBMASK, SF_FORMAT_GSM610);
        for (const Reader& r : kReaders) {
            SCOPED_TRACE(r.name);
            const std::optional<QVector<int16_t>> read = r.read(gsm, &why);
            ASSERT_TRUE(read) << why.toStdString();
            EXPECT_EQ(read->size(), c.samples);
            EXPECT_EQ(compare(*read, reference).beyondOneStep, 0);
        }
    }
}

namespace {

// An 8-bit WAV file whose samples are a hole of zeros (no disc is taken).
QString sparseWave(const test::TempDir& dir, quint32 samples) {
    QByteArray h(44, '\0');
    memcpy(h.data(), "RIFF", 4);
    qToLittleEndian<quint32>(36 + samples, h.data() + 4);
    memcpy(h.data() + 8, "WAVEfmt ", 8);
    qToLittleEndian<quint32>(16, h.data() + 16);
    qToLittleEndian<quint16>(1, h.data() + 20);
    qToLittleEndian<quint16>(1, h.data() + 22);
    qToLittleEndian<quint32>(8000, h.data() + 24);
    qToLittleEndian<quint32>(8000, h.data() + 28);
    qToLittleEndian<quint16>(1, h.data() + 32);
    qToLittleEndian<quint16>(8, h.data() + 34);
    memcpy(h.data() + 36, "data", 4);
    qToLittleEndian<quint32>(samples, h.data() + 40);
    const QString path = dir.write("long.wav", h);
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite) || !f.resize(44 + qint64(samples))) return {};
    return path;
}

// Reads the file with no more than 64 MB of address space beyond what the
// process has; exits 1 when it is refused for its length, 0 otherwise.
[[noreturn]] void readWithinLittleMore(const Reader& reader, const QString& path) {
    test::limitAddressSpace(int64_t(64) << 20);
    QString why;
    const bool read = reader.read(path, &why).has_value();
    _exit(!read && why == "longer than 134217728 samples" ? 1 : 0);
}

}  // namespace

// A file of one sample more than a clip may hold is refused from its header,
// before the memory for it is asked for.
TEST(WaveData, AClipBeyondTheBoundIsRefusedBeforeItsMemoryIsTaken) {
    test::TempDir dir;
    const QString path = sparseWave(dir, (quint32(1) << 27) + 1);
    ASSERT_FALSE(path.isEmpty());
    for (const Reader& r : kReaders) {
        SCOPED_TRACE(r.name);
        EXPECT_EXIT(readWithinLittleMore(r, path), testing::ExitedWithCode(1), "");
    }
}
