#include "platform/audioconverter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtEndian>

#include <samplerate.h>
#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/logger.h"

namespace tamsel {

namespace {

struct CodeText {
    int code;
    const char* text;
};

// Trailing and doubled blanks belong to the texts.
constexpr CodeText kCodeTexts[] = {
    {0, "No error"},
    {2, "The input file is the same as the output"},
    {3, "The input file is empty "},
    {4, "The outputfile file is empty "},
    {5, "The input file or path is invalid"},
    {6, "The output file or path is invalid"},
    {20, "Cannot open media file"},
    {22, "Error opening waveout"},
    {23, "Input does not appear to be a wav file"},
    {24, "Error reading first page of Ogg bitstream data"},
    {25, "Error reading initial header packet"},
    {26, "This Ogg bitstream does not contain Vorbis"},
    {27, "Corrupt secondary header"},
    {28, "End of file before finding all Vorbis headers!"},
    {29, "No valid devices in the system"},
    {30, "Only PCM wav files can play"},
    {41, "Failed to open input file"},
    {42, "Failed to open output file"},
    {43, "Failed to open input as vorbis"},
    {44, "Error writing wav header"},
    {45, "Error writing to file"},
    {46, "Invalid priority value"},
    {47, "Invalid number of bits per sample"},
    {49, "Invalid MPEG file"},
    {50, "Invalid number of channels"},
    {51, "Invalid sample rate"},
    {52, "Invalid speed value , it range from 0 to 100"},
    {53, "Invalid spectrum analyzer mode"},
    {98, "Already playing , cancel first"},
    {99, "Already open  , cancel first"},
    {101, "Decoder in use , try after the decoder is free"},
};

constexpr int kMaxSampleRate = 384000;

const CodeText* findCode(int code) {
    for (const CodeText& c : kCodeTexts)
        if (c.code == code) return &c;
    return nullptr;
}

struct SndFileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};

void putLe32(char* at, quint32 v) {
    qToLittleEndian(v, at);
}
void putLe16(char* at, quint16 v) {
    qToLittleEndian(v, at);
}

// The output appears complete or not at all: written beside its place under
// a name of its own, then renamed over it. Not flushed to the disc first: a
// conversion's output is a working file (the graph window's copy of a model
// clip, read back at once and removed with the window), and waiting for the
// disc took most of a conversion's time.
int writeWhole(const QString& output, const QByteArray& wav) {
    QFile part;
    for (int attempt = 0; attempt < 16 && !part.isOpen(); ++attempt) {
        part.setFileName(QStringLiteral("%1.%2.part")
                             .arg(output)
                             .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        if (part.open(QIODevice::WriteOnly | QIODevice::NewOnly)) break;
        if (part.error() != QFileDevice::OpenError || !QFileInfo(output).absoluteDir().exists()) break;
    }
    if (!part.isOpen()) {
        logWarning(QStringLiteral("Cannot write %1: %2").arg(output, part.errorString()));
        return AudioConverter::FailedOpenOutput;
    }
    const bool written = part.write(wav) == wav.size() && part.flush();
    part.close();
    if (!written || std::rename(QFile::encodeName(part.fileName()).constData(),
                                QFile::encodeName(output).constData()) != 0) {
        logWarning(
            QStringLiteral("Cannot write %1: %2")
                .arg(output, written ? QString::fromLocal8Bit(std::strerror(errno)) : part.errorString()));
        part.remove();
        return AudioConverter::ErrorWritingFile;
    }
    return AudioConverter::NoError;
}

}  // namespace

QString AudioConverter::codeText(int code) {
    const CodeText* c = findCode(code);
    return c ? QString::fromLatin1(c->text) : QStringLiteral("Unexpected error");
}

int AudioConverter::reportedCode(int code) {
    return findCode(code) ? code : int(Unexpected);
}

std::optional<MonoClip> AudioConverter::readMono(const QString& path, QString* error) {
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndFileCloser> file(
        sf_open(QFile::encodeName(path).constData(), SFM_READ, &info));
    if (!file) {
        if (error) *error = QString::fromLocal8Bit(sf_strerror(nullptr));
        return std::nullopt;
    }
    if (info.channels < 1 || info.samplerate < 1 || info.samplerate > kMaxSampleRate) {
        if (error) *error = QStringLiteral("unsupported channel count or rate");
        return std::nullopt;
    }
    MonoClip clip;
    clip.sampleRate = info.samplerate;
    // Read in blocks: the frame count of compressed formats is only an
    // estimate. A mono clip is read straight into place; wider ones are mixed
    // down block by block into the samples' own memory.
    const int channels = info.channels;
    constexpr sf_count_t kBlock = 4096;
    std::vector<float> block(channels > 1 ? size_t(kBlock) * channels : 0);
    std::vector<float> mono;
    size_t used = 0;
    // Room for the frames announced and the last, empty read.
    if (info.frames > 0 && info.frames < (sf_count_t(1) << 31)) mono.resize(size_t(info.frames + kBlock));
    for (;;) {
        if (mono.size() < used + size_t(kBlock))
            mono.resize(std::max(used + size_t(kBlock), mono.size() * 2));
        float* const into = mono.data() + used;
        const sf_count_t got = sf_readf_float(file.get(), channels > 1 ? block.data() : into, kBlock);
        if (got <= 0) break;
        if (channels > 1) {
            for (sf_count_t i = 0; i < got; ++i) {
                const float* frame = block.data() + size_t(i) * channels;
                float sum = 0;
                for (int c = 0; c < channels; ++c) sum += frame[c];
                into[i] = sum / float(channels);
            }
        }
        used += size_t(got);
    }
    if (sf_error(file.get()) != SF_ERR_NO_ERROR) {
        if (error) *error = QString::fromLocal8Bit(sf_strerror(file.get()));
        return std::nullopt;
    }
    clip.samples.resize(used);
    if (used > 0) src_float_to_short_array(mono.data(), clip.samples.data(), int(used));
    return clip;
}

MonoClip AudioConverter::resample(const MonoClip& clip, int targetRate) {
    if (targetRate <= 0 || clip.sampleRate <= 0 || targetRate == clip.sampleRate || clip.samples.empty()) {
        MonoClip same = clip;
        if (targetRate > 0 && clip.samples.empty()) same.sampleRate = targetRate;
        return same;
    }
    const double ratio = double(targetRate) / clip.sampleRate;
    std::vector<float> in(clip.samples.size());
    src_short_to_float_array(clip.samples.data(), in.data(), int(in.size()));
    std::vector<float> out(size_t(std::ceil(in.size() * ratio)) + 64);
    SRC_DATA data{};
    data.data_in = in.data();
    data.input_frames = long(in.size());
    data.data_out = out.data();
    data.output_frames = long(out.size());
    data.src_ratio = ratio;
    data.end_of_input = 1;
    MonoClip result;
    result.sampleRate = targetRate;
    if (const int rc = src_simple(&data, SRC_SINC_MEDIUM_QUALITY, 1); rc != 0) {
        logWarning(QStringLiteral("Resampling failed: %1").arg(QString::fromLatin1(src_strerror(rc))));
        return result;
    }
    result.samples.resize(size_t(data.output_frames_gen));
    src_float_to_short_array(out.data(), result.samples.data(), int(data.output_frames_gen));
    return result;
}

QByteArray AudioConverter::wavBytes(const MonoClip& clip) {
    const quint32 dataBytes = quint32(clip.samples.size() * 2);
    QByteArray wav(44, '\0');
    char* h = wav.data();
    memcpy(h, "RIFF", 4);
    putLe32(h + 4, 36 + dataBytes);
    memcpy(h + 8, "WAVEfmt ", 8);
    putLe32(h + 16, 16);
    putLe16(h + 20, 1);  // PCM
    putLe16(h + 22, 1);  // mono
    putLe32(h + 24, quint32(clip.sampleRate));
    putLe32(h + 28, quint32(clip.sampleRate) * 2);
    putLe16(h + 32, 2);
    putLe16(h + 34, 16);
    memcpy(h + 36, "data", 4);
    putLe32(h + 40, dataBytes);
    // A clip without samples is the header alone (an empty recording's copy).
    if (clip.samples.empty()) return wav;
    wav.resize(44 + qsizetype(dataBytes));
    qToLittleEndian<qint16>(clip.samples.data(), qsizetype(clip.samples.size()), wav.data() + 44);
    return wav;
}

int AudioConverter::convertToWav(const QString& input, const QString& output, int targetRate) {
    if (input.compare(output, Qt::CaseInsensitive) == 0) return SameFile;
    if (input.isEmpty()) return InputNameEmpty;
    if (output.isEmpty()) return OutputNameEmpty;
    {
        QFile probe(input);
        if (!probe.open(QIODevice::ReadOnly)) return InputInvalid;
        probe.read(255);
    }
    if (targetRate < 0 || targetRate > kMaxSampleRate) return InvalidSampleRate;
    QString why;
    const std::optional<MonoClip> clip = readMono(input, &why);
    if (!clip) {
        logWarning(QStringLiteral("Cannot decode %1: %2").arg(input, why));
        return FailedOpenInput;
    }
    const QByteArray wav = wavBytes(targetRate > 0 ? resample(*clip, targetRate) : *clip);
    return writeWhole(output, wav);
}

}  // namespace tamsel
