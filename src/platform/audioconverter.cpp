#include "platform/audioconverter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QtEndian>

#include <samplerate.h>
#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/logger.h"
#include "platform/speechresampler.h"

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

// The rates a clip may have, read or written. Below a thousand samples a
// second nothing of speech is left, and a header that says so is broken or
// hostile: a few hertz resampled to the speech rate would ask for thousands
// of output samples per input one.
constexpr int kMinSampleRate = 1000;
constexpr int kMaxSampleRate = 384000;
// The converter library's own range of rate ratios (it refuses any other).
constexpr double kMaxRateRatio = 256;
// The most samples one clip may hold, read or made: 512 MB as floats (46
// minutes at 48 kHz, over two hours at the speech rate), far beyond any
// sentence or recording, and a 16-bit file of them well within a WAV
// file's 32-bit sizes. A longer clip is refused, never cut.
constexpr size_t kMaxClipSamples = size_t(1) << 27;

bool rateAccepted(int rate) {
    return rate >= kMinSampleRate && rate <= kMaxSampleRate;
}

// Whether count samples at inRate may become samples at outRate: both rates
// accepted, their ratio one the converter library takes, and the result no
// longer than a clip may be. Checked before anything is allocated.
bool rateChangeFits(size_t count, int inRate, int outRate) {
    if (!rateAccepted(inRate) || !rateAccepted(outRate)) return false;
    const double ratio = double(outRate) / inRate;
    if (ratio > kMaxRateRatio || ratio < 1 / kMaxRateRatio) return false;
    return std::ceil(double(count) * ratio) + 64 <= double(kMaxClipSamples);
}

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

// Samples in [-1, 1] to 16-bit ones, scaled, clipped and rounded to nearest
// exactly as the converter library does it, eight at a time where the
// processor allows: the library's own loop calls a rounding function per
// sample and took a quarter of a conversion to the speech rate.
void floatToShort(const float* in, int16_t* out, size_t count) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128 scale = _mm_set1_ps(32768.0f), low = _mm_set1_ps(-32768.0f), high = _mm_set1_ps(32767.0f);
    for (; i + 8 <= count; i += 8) {
        const __m128 a = _mm_min_ps(_mm_max_ps(_mm_mul_ps(_mm_loadu_ps(in + i), scale), low), high);
        const __m128 b = _mm_min_ps(_mm_max_ps(_mm_mul_ps(_mm_loadu_ps(in + i + 4), scale), low), high);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_packs_epi32(_mm_cvtps_epi32(a), _mm_cvtps_epi32(b)));
    }
#endif
    for (; i < count; ++i) out[i] = int16_t(std::lrintf(std::clamp(in[i] * 32768.0f, -32768.0f, 32767.0f)));
}

}  // namespace

QString AudioConverter::codeText(int code) {
    const CodeText* c = findCode(code);
    return c ? QString::fromLatin1(c->text) : QStringLiteral("Unexpected error");
}

int AudioConverter::reportedCode(int code) {
    return findCode(code) ? code : int(Unexpected);
}

namespace {

// Samples as floats, grown without the zeroing a vector does (every sample is
// written before it is read).
struct FloatSamples {
    std::unique_ptr<float[]> data;
    size_t size = 0;
    size_t capacity = 0;

    void reserve(size_t n) {
        if (n <= capacity) return;
        auto grown = std::make_unique_for_overwrite<float[]>(n);
        if (size > 0) std::memcpy(grown.get(), data.get(), size * sizeof(float));
        data = std::move(grown);
        capacity = n;
    }
};

struct MonoFloats {
    FloatSamples samples;
    int sampleRate = 0;
};

// Refusals say why in *error and, in *code, which result code a conversion
// reports: an invalid sample rate, or an input that cannot be read.
std::optional<MonoFloats> readMonoFloats(const QString& path, QString* error, int* code = nullptr) {
    if (code) *code = AudioConverter::FailedOpenInput;
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndFileCloser> file(
        sf_open(QFile::encodeName(path).constData(), SFM_READ, &info));
    if (!file) {
        if (error) *error = QString::fromLocal8Bit(sf_strerror(nullptr));
        return std::nullopt;
    }
    if (info.channels < 1) {
        if (error) *error = QStringLiteral("no channels");
        return std::nullopt;
    }
    if (!rateAccepted(info.samplerate)) {
        if (error)
            *error = QStringLiteral("a sample rate of %1 Hz, outside %2 to %3 Hz")
                         .arg(info.samplerate)
                         .arg(kMinSampleRate)
                         .arg(kMaxSampleRate);
        if (code) *code = AudioConverter::InvalidSampleRate;
        return std::nullopt;
    }
    MonoFloats clip;
    clip.sampleRate = info.samplerate;
    // Read in blocks: the frame count of compressed formats is only an
    // estimate. A mono clip is read straight into place; wider ones are mixed
    // down block by block into the samples' own memory.
    const int channels = info.channels;
    constexpr sf_count_t kBlock = 4096;
    std::vector<float> block(channels > 1 ? size_t(kBlock) * channels : 0);
    FloatSamples& mono = clip.samples;
    // Room for the frames announced and the last, empty read. The count is
    // the header's word (a compressed format's may say anything): no more is
    // taken at first than a frame a byte of the file, the rest as it comes.
    const sf_count_t announced =
        std::min({info.frames, sf_count_t(QFileInfo(path).size()), sf_count_t(kMaxClipSamples)});
    if (announced > 0) mono.reserve(size_t(announced + kBlock));
    for (;;) {
        if (mono.capacity < mono.size + size_t(kBlock))
            mono.reserve(std::min(std::max(mono.size + size_t(kBlock), mono.capacity * 2),
                                  kMaxClipSamples + 2 * size_t(kBlock)));
        float* const into = mono.data.get() + mono.size;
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
        mono.size += size_t(got);
        if (mono.size > kMaxClipSamples) {
            if (error) *error = QStringLiteral("longer than %1 samples").arg(kMaxClipSamples);
            return std::nullopt;
        }
    }
    if (sf_error(file.get()) != SF_ERR_NO_ERROR) {
        if (error) *error = QString::fromLocal8Bit(sf_strerror(file.get()));
        return std::nullopt;
    }
    return clip;
}

// Samples at one rate to another (never the same one); nullopt when the
// change does not fit (rateChangeFits) or the converter library fails.
// Speech for the recognizer (16 kHz and below) goes through a short filter
// of our own, what the learner hears at higher rates through the converter
// library's longer one.
std::optional<FloatSamples> resampleFloats(const float* in, size_t count, int inRate, int outRate) {
    if (!rateChangeFits(count, inRate, outRate)) {
        logWarning(QStringLiteral("Cannot resample %1 samples from %2 Hz to %3 Hz")
                       .arg(count)
                       .arg(inRate)
                       .arg(outRate));
        return std::nullopt;
    }
    FloatSamples out;
    if (SpeechResampler::handles(inRate, outRate)) {
        out.reserve(SpeechResampler::outputCount(count, inRate, outRate));
        out.size = out.capacity;
        SpeechResampler::resample(in, count, inRate, outRate, 0, out.size, out.data.get());
        return out;
    }
    const double ratio = double(outRate) / inRate;
    out.reserve(size_t(std::ceil(double(count) * ratio)) + 64);
    SRC_DATA data{};
    data.data_in = in;
    data.input_frames = long(count);
    data.data_out = out.data.get();
    data.output_frames = long(out.capacity);
    data.src_ratio = ratio;
    data.end_of_input = 1;
    if (const int rc = src_simple(&data, SRC_SINC_MEDIUM_QUALITY, 1); rc != 0) {
        logWarning(QStringLiteral("Resampling failed: %1").arg(QString::fromLatin1(src_strerror(rc))));
        return std::nullopt;
    }
    out.size = size_t(data.output_frames_gen);
    return out;
}

// The 44-byte header of a 16-bit mono PCM WAV file, followed by room for the
// samples.
QByteArray wavImage(int sampleRate, size_t samples) {
    const quint32 dataBytes = quint32(samples * 2);
    QByteArray wav(44 + qsizetype(dataBytes), Qt::Uninitialized);
    char* h = wav.data();
    memcpy(h, "RIFF", 4);
    putLe32(h + 4, 36 + dataBytes);
    memcpy(h + 8, "WAVEfmt ", 8);
    putLe32(h + 16, 16);
    putLe16(h + 20, 1);  // PCM
    putLe16(h + 22, 1);  // mono
    putLe32(h + 24, quint32(sampleRate));
    putLe32(h + 28, quint32(sampleRate) * 2);
    putLe16(h + 32, 2);
    putLe16(h + 34, 16);
    memcpy(h + 36, "data", 4);
    putLe32(h + 40, dataBytes);
    return wav;
}

}  // namespace

std::optional<MonoClip> AudioConverter::readMono(const QString& path, QString* error) {
    std::optional<MonoFloats> read = readMonoFloats(path, error);
    if (!read) return std::nullopt;
    MonoClip clip;
    clip.sampleRate = read->sampleRate;
    clip.samples.resize(read->samples.size);
    floatToShort(read->samples.data.get(), clip.samples.data(), clip.samples.size());
    return clip;
}

MonoClip AudioConverter::resample(const MonoClip& clip, int targetRate) {
    if (targetRate <= 0 || clip.sampleRate <= 0 || targetRate == clip.sampleRate || clip.samples.empty()) {
        MonoClip same = clip;
        if (targetRate > 0 && clip.samples.empty()) same.sampleRate = targetRate;
        return same;
    }
    FloatSamples in;
    in.reserve(clip.samples.size());
    in.size = clip.samples.size();
    src_short_to_float_array(clip.samples.data(), in.data.get(), int(in.size));
    // A change that does not fit gives no samples, as a failed one does.
    const std::optional<FloatSamples> out =
        resampleFloats(in.data.get(), in.size, clip.sampleRate, targetRate);
    MonoClip result;
    result.sampleRate = targetRate;
    if (!out) return result;
    result.samples.resize(out->size);
    floatToShort(out->data.get(), result.samples.data(), out->size);
    return result;
}

QByteArray AudioConverter::wavBytes(const MonoClip& clip) {
    QByteArray wav = wavImage(clip.sampleRate, clip.samples.size());
    // A clip without samples is the header alone (an empty recording's copy).
    if (clip.samples.empty()) return wav;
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
    if (targetRate != 0 && !rateAccepted(targetRate)) return InvalidSampleRate;
    QString why;
    int refusal = FailedOpenInput;
    const std::optional<MonoFloats> clip = readMonoFloats(input, &why, &refusal);
    if (!clip) {
        logWarning(QStringLiteral("Cannot decode %1: %2").arg(input, why));
        return refusal;
    }
    // Samples go from the reader (through the resampler when the rate
    // changes) straight into the file's image, rounded to 16 bits once; the
    // speech filter's output passes through a small block on its way.
    const int rate = targetRate > 0 ? targetRate : clip->sampleRate;
    const float* const in = clip->samples.data.get();
    const size_t count = clip->samples.size;
    if (rate != clip->sampleRate && count > 0 && !rateChangeFits(count, clip->sampleRate, rate)) {
        logWarning(QStringLiteral("Cannot convert %1 from %2 Hz to %3 Hz: the ratio or the length is beyond "
                                  "what a clip may have")
                       .arg(input)
                       .arg(clip->sampleRate)
                       .arg(rate));
        return InvalidSampleRate;
    }
    QByteArray wav;
    if (rate == clip->sampleRate || count == 0) {
        wav = wavImage(rate, count);
        floatToShort(in, reinterpret_cast<int16_t*>(wav.data() + 44), count);
    } else if (SpeechResampler::handles(clip->sampleRate, rate)) {
        const size_t outCount = SpeechResampler::outputCount(count, clip->sampleRate, rate);
        wav = wavImage(rate, outCount);
        int16_t* const into = reinterpret_cast<int16_t*>(wav.data() + 44);
        constexpr size_t kBlock = 2048;
        float block[kBlock];
        for (size_t from = 0; from < outCount; from += kBlock) {
            const size_t n = std::min(kBlock, outCount - from);
            SpeechResampler::resample(in, count, clip->sampleRate, rate, from, n, block);
            floatToShort(block, into + from, n);
        }
    } else {
        const std::optional<FloatSamples> resampled = resampleFloats(in, count, clip->sampleRate, rate);
        if (!resampled) return Unexpected;
        wav = wavImage(rate, resampled->size);
        floatToShort(resampled->data.get(), reinterpret_cast<int16_t*>(wav.data() + 44), resampled->size);
    }
    if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian) {
        char* const into = wav.data() + 44;
        qToLittleEndian<qint16>(into, (wav.size() - 44) / 2, into);
    }
    return writeWhole(output, wav);
}

}  // namespace tamsel
