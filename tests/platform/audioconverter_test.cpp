// Clips of other formats, rates, widths and channel counts become 16-bit
// mono WAV files with the 44-byte header; bad names and unreadable input give
// the converter's result codes. Inputs are written with libsndfile here.
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>

#include "platform/audioconverter.h"
#include "media/speechresampler.h"
#include "addresslimit.h"
#include "testsupport.h"

using namespace tamsel;
using tamsel::test::TempDir;

namespace {

// A 440 Hz tone of the given length, in any format libsndfile writes.
bool writeTone(const QString& path, int format, int rate, int channels, double seconds) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!f) return false;
    const sf_count_t frames = sf_count_t(seconds * rate);
    std::vector<float> data(size_t(frames * channels));
    for (sf_count_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            data[size_t(i * channels + c)] = 0.5f * float(std::sin(2 * M_PI * 440 * double(i) / rate));
    sf_writef_float(f, data.data(), frames);
    sf_close(f);
    return true;
}

struct Header {
    quint32 riffSize, fmtSize, rate, byteRate, dataSize;
    quint16 formatTag, channels, blockAlign, bits;
    QByteArray riff, wave, fmt, data;
};

Header readHeader(const QByteArray& wav) {
    const char* h = wav.constData();
    return {qFromLittleEndian<quint32>(h + 4),
            qFromLittleEndian<quint32>(h + 16),
            qFromLittleEndian<quint32>(h + 24),
            qFromLittleEndian<quint32>(h + 28),
            qFromLittleEndian<quint32>(h + 40),
            qFromLittleEndian<quint16>(h + 20),
            qFromLittleEndian<quint16>(h + 22),
            qFromLittleEndian<quint16>(h + 32),
            qFromLittleEndian<quint16>(h + 34),
            wav.left(4),
            wav.mid(8, 4),
            wav.mid(12, 4),
            wav.mid(36, 4)};
}

TEST(AudioConverter, ClipsBecomeSixteenBitMonoWavesWithThePlainHeader) {
    const struct {
        const char* name;
        int format;
        int rate;
        int channels;
        int targetRate;    // 0 keeps the clip's rate
        double tolerance;  // seconds; compressed formats pad their frames
    } cases[] = {
        {"u8_11025.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 11025, 1, 0, 0.0},
        {"s24_48000_stereo.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 48000, 2, 0, 0.0},
        {"float_8000.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 8000, 1, 0, 0.0},
        {"vorbis.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 1, 0, 0.01},
        {"layer3.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 22050, 1, 0, 0.1},
        {"stereo.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 2, 0, 0.0},
        {"u8_to_22050.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 11025, 1, 22050, 0.01},
        {"low_rate_to_16000.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2000, 1, 16000, 0.01},
        {"mp3_to_16000.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2, 16000, 0.1},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const QString input = dir.file(c.name);
        ASSERT_TRUE(writeTone(input, c.format, c.rate, c.channels, 1.5)) << c.name;
        const QString output = dir.file(QStringLiteral("%1.out.wav").arg(c.name));
        ASSERT_EQ(AudioConverter::convertToWav(input, output, c.targetRate), AudioConverter::NoError)
            << c.name;

        const QByteArray wav = test::readAll(output);
        ASSERT_GE(wav.size(), 44) << c.name;
        const Header h = readHeader(wav);
        const quint32 rate = quint32(c.targetRate ? c.targetRate : c.rate);
        EXPECT_EQ(h.riff, "RIFF");
        EXPECT_EQ(h.wave, "WAVE");
        EXPECT_EQ(h.fmt, "fmt ");
        EXPECT_EQ(h.data, "data");
        EXPECT_EQ(h.fmtSize, 16u);
        EXPECT_EQ(h.formatTag, 1u);
        EXPECT_EQ(h.channels, 1u) << c.name;
        EXPECT_EQ(h.rate, rate) << c.name;
        EXPECT_EQ(h.byteRate, rate * 2);
        EXPECT_EQ(h.blockAlign, 2u);
        EXPECT_EQ(h.bits, 16u) << c.name;
        EXPECT_EQ(h.dataSize, quint32(wav.size() - 44));
        EXPECT_EQ(h.riffSize, quint32(wav.size() - 8));
        const double seconds = double(h.dataSize) / h.byteRate;
        EXPECT_GE(seconds, 1.5 - 0.005) << c.name;
        EXPECT_LE(seconds, 1.5 + c.tolerance + 0.005) << c.name;

        // The tone survives: its loudness is the input's (0.5 of full scale, RMS about 0.35).
        const std::optional<MonoClip> back = AudioConverter::readMono(output);
        ASSERT_TRUE(back.has_value());
        double sum = 0;
        for (int16_t s : back->samples) sum += double(s) * s;
        EXPECT_NEAR(std::sqrt(sum / double(back->samples.size())) / 32768.0, 0.354, 0.03) << c.name;
    }
}

// The amplitude of one frequency in the middle half of a clip.
double amplitudeAt(const std::vector<int16_t>& samples, int rate, double frequency) {
    const size_t from = samples.size() / 4, to = 3 * samples.size() / 4;
    double re = 0, im = 0;
    for (size_t i = from; i < to; ++i) {
        const double w = 2 * M_PI * frequency * double(i) / rate;
        re += samples[i] / 32768.0 * std::cos(w);
        im += samples[i] / 32768.0 * std::sin(w);
    }
    return 2 * std::hypot(re, im) / double(to - from);
}

// Clips converted to the recognizer's 16 kHz keep the speech band at its
// level and let nothing fold into it: a 1 kHz tone passes, and neither a
// 10 kHz tone beside it (above the new rate's half) nor the 1 kHz tone's
// mirror images come back as a tone of their own.
TEST(AudioConverter, TheSpeechRateKeepsTheBandAndLetsNothingFoldIntoIt) {
    TempDir dir;
    for (const int rate : {8000, 11025, 22050, 44100, 48000}) {
        const QString input = dir.file(QStringLiteral("two_tones_%1.wav").arg(rate));
        SF_INFO info{};
        info.samplerate = rate;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* f = sf_open(QFile::encodeName(input).constData(), SFM_WRITE, &info);
        ASSERT_NE(f, nullptr);
        std::vector<float> tones(static_cast<size_t>(rate));  // one second
        for (size_t i = 0; i < tones.size(); ++i) {
            tones[i] = 0.3f * float(std::sin(2 * M_PI * 1000 * double(i) / rate));
            if (rate > 20000) tones[i] += 0.3f * float(std::sin(2 * M_PI * 10000 * double(i) / rate));
        }
        sf_writef_float(f, tones.data(), sf_count_t(tones.size()));
        sf_close(f);

        const QString output = dir.file(QStringLiteral("two_tones_%1.out.wav").arg(rate));
        ASSERT_EQ(AudioConverter::convertToWav(input, output, 16000), AudioConverter::NoError) << rate;
        const std::optional<MonoClip> back = AudioConverter::readMono(output);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->sampleRate, 16000);
        EXPECT_EQ(back->samples.size(), 16000u) << rate;
        EXPECT_NEAR(amplitudeAt(back->samples, 16000, 1000), 0.3, 0.3 * 0.06) << rate;  // within 0.5 dB
        // 10 kHz folds to 6 kHz; the 1 kHz tone's first image, at rate - 1 kHz,
        // folds to where it would be heard (onto the tone itself from 48 kHz).
        const int wrapped = (rate - 1000) % 16000;
        const double image = wrapped <= 8000 ? wrapped : 16000 - wrapped;
        for (const double folded : {6000.0, image})
            if (folded != 1000) {
                EXPECT_LT(amplitudeAt(back->samples, 16000, folded), 0.3 * 0.01) << rate << " at " << folded;
            }
        // The clip resampled in memory is the same clip.
        const MonoClip inMemory = AudioConverter::resample(*AudioConverter::readMono(input), 16000);
        ASSERT_EQ(inMemory.samples.size(), back->samples.size()) << rate;
        EXPECT_NEAR(amplitudeAt(inMemory.samples, 16000, 1000), 0.3, 0.3 * 0.06) << rate;
    }
}

// A long clip is resampled piece by piece (the converter writes its file
// that way); the pieces are exactly the whole.
TEST(AudioConverter, TheSpeechFilterGivesTheSameSamplesPieceByPiece) {
    for (const int rate : {11025, 44100}) {
        std::vector<float> in(size_t(rate) / 2);
        for (size_t i = 0; i < in.size(); ++i)
            in[i] = 0.4f * float(std::sin(0.37 * double(i))) + 0.2f * float(std::sin(0.011 * double(i)));
        const size_t n = SpeechResampler::outputCount(in.size(), rate, 16000);
        std::vector<float> whole(n), pieces(n);
        SpeechResampler::resample(in.data(), in.size(), rate, 16000, 0, n, whole.data());
        for (size_t from = 0, piece = 1; from < n; from += piece, piece = piece * 3 + 1)
            SpeechResampler::resample(in.data(), in.size(), rate, 16000, from, std::min(piece, n - from),
                                      pieces.data() + from);
        EXPECT_EQ(pieces, whole) << rate;
    }
}

// A recording without samples (the empty template a new recording starts
// from) converts to a clip without samples: the header alone, at the asked rate.
TEST(AudioConverter, AnEmptyRecordingConvertsToAnEmptyClip) {
    TempDir dir;
    const QString input = dir.file("empty.wav");
    ASSERT_TRUE(writeTone(input, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 11025, 1, 0.0));
    ASSERT_EQ(test::readAll(input).size(), 44);
    for (const int targetRate : {0, 16000}) {
        const QString output = dir.file(QStringLiteral("empty_%1.out.wav").arg(targetRate));
        ASSERT_EQ(AudioConverter::convertToWav(input, output, targetRate), AudioConverter::NoError)
            << targetRate;
        const QByteArray wav = test::readAll(output);
        ASSERT_EQ(wav.size(), 44) << targetRate;
        const Header h = readHeader(wav);
        EXPECT_EQ(h.riff, "RIFF");
        EXPECT_EQ(h.data, "data");
        EXPECT_EQ(h.dataSize, 0u);
        EXPECT_EQ(h.riffSize, 36u);
        EXPECT_EQ(h.rate, quint32(targetRate ? targetRate : 11025)) << targetRate;
    }
    EXPECT_EQ(AudioConverter::wavBytes(MonoClip{{}, 8000}).size(), 44);
}

// A WAV file whose header says another rate than its samples were made at.
QString writeWaveSaying(TempDir& dir, const QString& name, quint32 rate) {
    const QString path = dir.file(name);
    if (!writeTone(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 2.0)) return {};
    QByteArray wav = test::readAll(path);
    qToLittleEndian<quint32>(rate, wav.data() + 24);
    qToLittleEndian<quint32>(rate * 2, wav.data() + 28);
    return dir.write(name, wav);
}

TEST(AudioConverter, BadNamesUnreadableInputAndRatesOutOfBoundsGiveTheirCodes) {
    TempDir dir;
    const QString good = dir.file("good.wav");
    ASSERT_TRUE(writeTone(good, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 0.2));
    const QString text = dir.write("notes.wav", "these are not samples");
    const QString lowest = dir.file("lowest.wav");
    ASSERT_TRUE(writeTone(lowest, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1000, 1, 0.5));
    // 16,000 samples that a header of 1 Hz makes four and a half hours: made
    // 16 kHz, they once asked for a gigabyte before the first sample.
    const QString oneHertz = writeWaveSaying(dir, "one_hertz.wav", 1);
    const QString justBelow = writeWaveSaying(dir, "999_hertz.wav", 999);
    const QString tooHigh = writeWaveSaying(dir, "400000_hertz.wav", 400000);
    const QString out = dir.file("out.wav");
    const struct {
        QString input, output;
        int targetRate;
        int code;
    } cases[] = {
        {good, good.toUpper(), 0, AudioConverter::SameFile},
        {"", out, 0, AudioConverter::InputNameEmpty},
        {good, "", 0, AudioConverter::OutputNameEmpty},
        {dir.file("missing.ogg"), out, 0, AudioConverter::InputInvalid},
        {text, out, 0, AudioConverter::FailedOpenInput},
        {good, dir.file("no/such/folder/out.wav"), 0, AudioConverter::FailedOpenOutput},
        {good, out, -5, AudioConverter::InvalidSampleRate},
        {good, out, 999, AudioConverter::InvalidSampleRate},
        {good, out, 384001, AudioConverter::InvalidSampleRate},
        {oneHertz, out, 16000, AudioConverter::InvalidSampleRate},
        {oneHertz, out, 0, AudioConverter::InvalidSampleRate},
        {justBelow, out, 16000, AudioConverter::InvalidSampleRate},
        {tooHigh, out, 0, AudioConverter::InvalidSampleRate},
        // Rates both accepted, but 384 output samples for each input one:
        // beyond what the converter library takes (it once made an empty
        // file of it and answered "No error").
        {lowest, out, 384000, AudioConverter::InvalidSampleRate},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AudioConverter::convertToWav(c.input, c.output, c.targetRate), c.code)
            << c.input.toStdString();
        EXPECT_FALSE(QFile::exists(out)) << c.input.toStdString();
    }
    // The lowest rate is taken.
    EXPECT_EQ(AudioConverter::convertToWav(lowest, dir.file("lowest.out.wav"), 16000),
              AudioConverter::NoError);
    // The recognizer reads its clips the same way, and refuses the same rates.
    for (const QString& input : {oneHertz, justBelow, tooHigh}) {
        QString why;
        EXPECT_FALSE(AudioConverter::readMono(input, &why).has_value()) << input.toStdString();
        EXPECT_TRUE(why.contains("sample rate")) << why.toStdString();
    }
    // The same clip in memory, at a rate beyond the ratio, resamples to nothing.
    const MonoClip atLowest = *AudioConverter::readMono(lowest);
    EXPECT_TRUE(AudioConverter::resample(atLowest, 384000).samples.empty());
    EXPECT_NEAR(double(AudioConverter::resample(atLowest, 256000).samples.size()), 128000, 64);
}

// Converts in a process limited to its address space now and one more
// gigabyte, and ends it with the conversion's code.
[[noreturn]] void convertWithinAGigabyteMore(const QString& input, const QString& output) {
    test::limitAddressSpace(int64_t(1) << 30);
    _exit(AudioConverter::convertToWav(input, output, 0));
}

// A header's frame count is only its word: a FLAC file of two kilobytes
// whose stream information announces two billion frames converts to the
// 4,000 samples it holds, within one more gigabyte of address space (the
// count was once taken as room to reserve: 8 GB before the first frame).
TEST(AudioConverter, AFrameCountInTheHeaderReservesNoMoreThanTheFileHolds) {
    TempDir dir;
    const QString input = dir.file("announced.flac");
    ASSERT_TRUE(writeTone(input, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 8000, 1, 0.5));
    QByteArray flac = test::readAll(input);
    ASSERT_EQ(flac.left(4), "fLaC");
    // The stream information block follows "fLaC" and its 4-byte block
    // header; the total sample count is the low 4 bits of its byte 13 and
    // bytes 14 to 17.
    char* info = flac.data() + 8;
    const quint64 announced = 0x7FFFFFF0;
    info[13] = char((info[13] & 0xF0) | int(announced >> 32));
    qToBigEndian<quint32>(quint32(announced), info + 14);
    dir.write("announced.flac", flac);
    const QString output = dir.file("announced.out.wav");
    EXPECT_EXIT(convertWithinAGigabyteMore(input, output), testing::ExitedWithCode(AudioConverter::NoError),
                "");
    const std::optional<MonoClip> back = AudioConverter::readMono(output);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->samples.size(), 4000u);
}

TEST(AudioConverter, CodeTextsAreReportedAsTheyStand) {
    EXPECT_EQ(AudioConverter::codeText(0), "No error");
    EXPECT_EQ(AudioConverter::codeText(3), "The input file is empty ");
    EXPECT_EQ(AudioConverter::codeText(99), "Already open  , cancel first");
    EXPECT_EQ(AudioConverter::codeText(101), "Decoder in use , try after the decoder is free");
    EXPECT_EQ(AudioConverter::codeText(77), "Unexpected error");
    EXPECT_EQ(AudioConverter::reportedCode(77), 255);
    EXPECT_EQ(AudioConverter::reportedCode(45), 45);
}

}  // namespace
