#include "platform/wavedata.h"

#include <QByteArray>
#include <QFile>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/atomicsave.h"
#include "platform/logger.h"

namespace tamsel {

namespace {

// libsndfile writes into memory through its virtual I/O, so the bytes can go
// through the atomic save.
struct MemoryFile {
    QByteArray bytes;
    sf_count_t pos = 0;
};

sf_count_t vioLength(void* user) {
    return static_cast<MemoryFile*>(user)->bytes.size();
}
sf_count_t vioSeek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->pos : f->bytes.size();
    f->pos = std::max<sf_count_t>(0, base + offset);
    return f->pos;
}
sf_count_t vioRead(void* ptr, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t n = std::clamp<sf_count_t>(f->bytes.size() - f->pos, 0, count);
    std::memcpy(ptr, f->bytes.constData() + f->pos, size_t(n));
    f->pos += n;
    return n;
}
sf_count_t vioWrite(const void* ptr, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    if (f->pos + count > f->bytes.size()) f->bytes.resize(f->pos + count);
    std::memcpy(f->bytes.data() + f->pos, ptr, size_t(count));
    f->pos += count;
    return count;
}
sf_count_t vioTell(void* user) {
    return static_cast<MemoryFile*>(user)->pos;
}

bool isFloatFormat(int format) {
    const int subtype = format & SF_FORMAT_SUBMASK;
    return subtype == SF_FORMAT_FLOAT || subtype == SF_FORMAT_DOUBLE;
}

// Full scale 1.0 is 32768; rounded half up and clipped, as sox converts.
int16_t sampleFromFloat(double value) {
    const double scaled = std::floor(value * 32768.0 + 0.5);
    return int16_t(std::clamp(scaled, -32768.0, 32767.0));
}

// libsndfile's int read puts every integer format's full scale at 2^31.
int16_t sampleFromInt32(int32_t value) {
    const int64_t rounded = (int64_t(value) + 0x8000) >> 16;
    return int16_t(std::min<int64_t>(rounded, 32767));
}

}  // namespace

int64_t WaveData::frameAt(int64_t ms) const {
    if (ms <= 0) return 0;
    return std::min<int64_t>(frames(), ms * sampleRate / 1000);
}

bool WaveData::load(const QString& nativePath, QString* error) {
    QFile file(nativePath);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    MemoryFile mem{file.readAll(), 0};
    SF_VIRTUAL_IO io{vioLength, vioSeek, vioRead, vioWrite, vioTell};
    SF_INFO info{};
    SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &mem);
    if (!sf) {
        if (error) *error = QString::fromLocal8Bit(sf_strerror(nullptr));
        return false;
    }
    const qsizetype count = qsizetype(info.frames * info.channels);
    QVector<int16_t> data(count);
    sf_count_t got = 0;
    if (isFloatFormat(info.format)) {
        // Floats are read as they stand (full scale is 1.0) and scaled here:
        // libsndfile's own float-to-short read either leaves them unscaled
        // (a file peaking at 0.4 reads as silence) or, when asked to scale,
        // stretches the file's peak to full scale, which changes its loudness.
        std::vector<double> values(static_cast<size_t>(count));
        got = sf_readf_double(sf, values.data(), info.frames);
        for (qsizetype i = 0; i < count; ++i) data[i] = sampleFromFloat(values[size_t(i)]);
    } else {
        // Wider integers are rounded to 16 bits (libsndfile's short read
        // drops the low bits instead).
        std::vector<int32_t> values(static_cast<size_t>(count));
        got = sf_readf_int(sf, values.data(), info.frames);
        for (qsizetype i = 0; i < count; ++i) data[i] = sampleFromInt32(values[size_t(i)]);
    }
    sf_close(sf);
    data.resize(qsizetype(std::clamp<sf_count_t>(got, 0, info.frames) * info.channels));
    sampleRate = info.samplerate;
    channels = std::max(1, info.channels);
    fileFormat = info.format;
    samples = std::move(data);
    return true;
}

QByteArray WaveData::encode(QString* error) const {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = fileFormat ? fileFormat : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    if (!sf_format_check(&info)) info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    MemoryFile mem;
    SF_VIRTUAL_IO io{vioLength, vioSeek, vioRead, vioWrite, vioTell};
    SNDFILE* sf = sf_open_virtual(&io, SFM_WRITE, &info, &mem);
    if (!sf) {
        if (error) *error = QString::fromLocal8Bit(sf_strerror(nullptr));
        return {};
    }
    // A float file keeps full scale at 1.0: its 16-bit samples are divided
    // by 32768 on the way out.
    if (isFloatFormat(info.format)) sf_command(sf, SFC_SET_SCALE_INT_FLOAT_WRITE, nullptr, SF_TRUE);
    const sf_count_t wrote = sf_writef_short(sf, samples.constData(), frames());
    sf_close(sf);
    if (wrote != frames()) {
        if (error) *error = QStringLiteral("short write");
        return {};
    }
    return mem.bytes;
}

bool WaveData::save(const QString& nativePath, QString* error) const {
    QString why;
    const QByteArray bytes = encode(&why);
    if (bytes.isEmpty()) {
        logError(QStringLiteral("could not encode the recording for %1: %2").arg(nativePath, why));
        if (error) *error = why;
        return false;
    }
    return saveFileAtomically(nativePath, bytes, error);
}

void WaveData::replaceFrom(int64_t atFrame, const QVector<int16_t>& recorded) {
    const qsizetype at = qsizetype(std::clamp<int64_t>(atFrame, 0, frames()) * channels);
    samples.resize(at + recorded.size());
    std::copy(recorded.begin(), recorded.end(), samples.begin() + at);
}

}  // namespace tamsel
