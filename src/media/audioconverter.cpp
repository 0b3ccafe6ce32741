#include "media/audioconverter.h"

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
#include "media/soundfileread.h"
#include "media/speechresampler.h"

namespace tamsel {

namespace {

// The rates a clip may have, read or written. Below a thousand samples a
// second nothing of speech is left, and a header that says so is broken or
// hostile: a few hertz resampled to the speech rate would ask for thousands
// of output samples per input one.
constexpr int kMinSampleRate = 1000;
constexpr int kMaxSampleRate = 384000;
// The converter library's own range of rate ratios (it refuses any other).
constexpr double kMaxRateRatio = 256;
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

// Grows the room to hold n more samples: doubled, never beyond the longest
// clip and the blocks in flight.
void makeRoom(FloatSamples& samples, size_t n) {
    if (samples.capacity >= samples.size + n) return;
    samples.reserve(
        std::min(std::max(samples.size + n, samples.capacity * 2), size_t(kMaxClipSamples) + 2 * n));
}

// A clip read through libsndfile a block at a time and mixed down to mono,
// each block handed to the caller: a clip is held once, in the form its
// reader keeps (floats to be resampled, 16-bit samples otherwise).
class MonoReader {
public:
    static constexpr sf_count_t kBlock = 4096;

    // Refusals say why in *error and, in *code, which result code a
    // conversion reports: an invalid sample rate, or an input that cannot be
    // read (a length beyond the bound among them, when the header gives it).
    bool open(const QString& path, QString* error, int* code) {
        *code = AudioConverter::FailedOpenInput;
        m_file.reset(sf_open(QFile::encodeName(path).constData(), SFM_READ, &m_info));
        if (!m_file) {
            if (error) *error = QString::fromLocal8Bit(sf_strerror(nullptr));
            return false;
        }
        if (m_info.channels < 1) {
            if (error) *error = QStringLiteral("no channels");
            return false;
        }
        if (!rateAccepted(m_info.samplerate)) {
            if (error)
                *error = QStringLiteral("a sample rate of %1 Hz, outside %2 to %3 Hz")
                             .arg(m_info.samplerate)
                             .arg(kMinSampleRate)
                             .arg(kMaxSampleRate);
            *code = AudioConverter::InvalidSampleRate;
            return false;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            if (error) *error = file.errorString();
            return false;
        }
        m_held = framesHeld(m_info, file);
        if (framesMeasured(m_info.format) && m_held > kMaxClipSamples) {
            if (error) *error = tooLong();
            return false;
        }
        // The count is the header's word (a compressed format's may say
        // anything): no more is taken at first than a frame a byte of the
        // file, the rest as it comes.
        m_announced = size_t(std::max<int64_t>(0, std::min({m_held, int64_t(file.size()), kMaxClipSamples})));
        return true;
    }

    int sampleRate() const { return m_info.samplerate; }
    size_t announced() const { return m_announced; }

    // Calls take(const float* block, size_t count) for each block of mono
    // samples; false (and why) on a read error or past the longest clip.
    template <class Take>
    bool read(Take&& take, QString* error) {
        const int channels = m_info.channels;
        std::vector<float> block(size_t(kBlock) * channels);
        std::vector<float> mono(channels > 1 ? size_t(kBlock) : 0);
        for (int64_t done = 0; done < m_held;) {
            const sf_count_t got =
                sf_readf_float(m_file.get(), block.data(), std::min(kBlock, m_held - done));
            if (got <= 0) break;
            if (done + got > kMaxClipSamples) {
                if (error) *error = tooLong();
                return false;
            }
            if (channels > 1) {
                for (sf_count_t i = 0; i < got; ++i) {
                    const float* frame = block.data() + size_t(i) * channels;
                    float sum = 0;
                    for (int c = 0; c < channels; ++c) sum += frame[c];
                    mono[size_t(i)] = sum / float(channels);
                }
            }
            take(channels > 1 ? mono.data() : block.data(), size_t(got));
            done += got;
        }
        if (sf_error(m_file.get()) != SF_ERR_NO_ERROR) {
            if (error) *error = QString::fromLocal8Bit(sf_strerror(m_file.get()));
            return false;
        }
        return true;
    }

    bool readFloats(FloatSamples& into, QString* error) {
        into.reserve(m_announced + size_t(kBlock));
        return read(
            [&into](const float* block, size_t n) {
                makeRoom(into, n);
                std::memcpy(into.data.get() + into.size, block, n * sizeof(float));
                into.size += n;
            },
            error);
    }

private:
    static QString tooLong() { return QStringLiteral("longer than %1 samples").arg(kMaxClipSamples); }

    std::unique_ptr<SNDFILE, SndFileCloser> m_file;
    SF_INFO m_info{};
    int64_t m_held = 0;
    size_t m_announced = 0;
};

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

// The 44-byte header of a 16-bit mono PCM WAV file of so many samples.
void writeWavHeader(char* h, int sampleRate, size_t samples) {
    const quint32 dataBytes = quint32(samples * 2);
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
}

// The header followed by room for the samples.
QByteArray wavImage(int sampleRate, size_t samples) {
    QByteArray wav(44 + qsizetype(samples * 2), Qt::Uninitialized);
    writeWavHeader(wav.data(), sampleRate, samples);
    return wav;
}

}  // namespace

std::optional<MonoClip> MediaAudioConverter::readMono(const QString& path, QString* error) {
    MonoReader reader;
    int code = 0;
    if (!reader.open(path, error, &code)) return std::nullopt;
    MonoClip clip;
    clip.sampleRate = reader.sampleRate();
    clip.samples.reserve(reader.announced());
    const bool read = reader.read(
        [&clip](const float* block, size_t n) {
            const size_t at = clip.samples.size();
            clip.samples.resize(at + n);
            floatToShort(block, clip.samples.data() + at, n);
        },
        error);
    if (!read) return std::nullopt;
    return clip;
}

MonoClip MediaAudioConverter::resample(const MonoClip& clip, int targetRate) {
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

QByteArray MediaAudioConverter::wavBytes(const MonoClip& clip) {
    QByteArray wav = wavImage(clip.sampleRate, clip.samples.size());
    // A clip without samples is the header alone (an empty recording's copy).
    if (clip.samples.empty()) return wav;
    qToLittleEndian<qint16>(clip.samples.data(), qsizetype(clip.samples.size()), wav.data() + 44);
    return wav;
}

int MediaAudioConverter::convertToWav(const QString& input, const QString& output, int targetRate) {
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
    MonoReader reader;
    if (!reader.open(input, &why, &refusal)) {
        logWarning(QStringLiteral("Cannot decode %1: %2").arg(input, why));
        return refusal;
    }
    const int inRate = reader.sampleRate();
    const int rate = targetRate > 0 ? targetRate : inRate;
    QByteArray wav;
    if (rate == inRate) {
        // At its own rate a clip goes straight into the file's image, rounded
        // to 16 bits block by block: it is held once, at two bytes a sample.
        wav.reserve(44 + qsizetype(reader.announced()) * 2);
        wav.resize(44);
        const bool read = reader.read(
            [&wav](const float* block, size_t n) {
                const qsizetype at = wav.size();
                wav.resize(at + qsizetype(n) * 2);
                floatToShort(block, reinterpret_cast<int16_t*>(wav.data() + at), n);
            },
            &why);
        if (!read) {
            logWarning(QStringLiteral("Cannot decode %1: %2").arg(input, why));
            return FailedOpenInput;
        }
        writeWavHeader(wav.data(), rate, size_t(wav.size() - 44) / 2);
    } else {
        FloatSamples clip;
        if (!reader.readFloats(clip, &why)) {
            logWarning(QStringLiteral("Cannot decode %1: %2").arg(input, why));
            return FailedOpenInput;
        }
        // Samples go from the resampler straight into the file's image,
        // rounded to 16 bits once; the speech filter's output passes through
        // a small block on its way.
        const float* const in = clip.data.get();
        const size_t count = clip.size;
        if (count > 0 && !rateChangeFits(count, inRate, rate)) {
            logWarning(
                QStringLiteral("Cannot convert %1 from %2 Hz to %3 Hz: the ratio or the length is beyond "
                               "what a clip may have")
                    .arg(input)
                    .arg(inRate)
                    .arg(rate));
            return InvalidSampleRate;
        }
        if (count == 0) {
            wav = wavImage(rate, 0);
        } else if (SpeechResampler::handles(inRate, rate)) {
            const size_t outCount = SpeechResampler::outputCount(count, inRate, rate);
            wav = wavImage(rate, outCount);
            int16_t* const into = reinterpret_cast<int16_t*>(wav.data() + 44);
            constexpr size_t kBlock = 2048;
            float block[kBlock];
            for (size_t from = 0; from < outCount; from += kBlock) {
                const size_t n = std::min(kBlock, outCount - from);
                SpeechResampler::resample(in, count, inRate, rate, from, n, block);
                floatToShort(block, into + from, n);
            }
        } else {
            const std::optional<FloatSamples> resampled = resampleFloats(in, count, inRate, rate);
            if (!resampled) return Unexpected;
            wav = wavImage(rate, resampled->size);
            floatToShort(resampled->data.get(), reinterpret_cast<int16_t*>(wav.data() + 44), resampled->size);
        }
    }
    if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian) {
        char* const into = wav.data() + 44;
        qToLittleEndian<qint16>(into, (wav.size() - 44) / 2, into);
    }
    return writeWhole(output, wav);
}

}  // namespace tamsel
