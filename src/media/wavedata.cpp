#include "media/wavedata.h"

#include <QByteArray>
#include <QFile>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/logger.h"
#include "media/soundfileread.h"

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

bool WaveFile::load(const QString& nativePath, QString* error) {
    QFile file(nativePath);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    // Read from the file as it goes (the file stays ours to close): the
    // samples are the only copy of the clip held.
    SF_INFO info{};
    SNDFILE* sf = sf_open_fd(file.handle(), SFM_READ, &info, SF_FALSE);
    if (!sf) {
        if (error) *error = QString::fromLocal8Bit(sf_strerror(nullptr));
        return false;
    }
    std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> closer(sf, sf_close);
    if (info.channels < 1) {
        if (error) *error = QStringLiteral("no channels");
        return false;
    }
    const int64_t channels = info.channels;
    QFile header(nativePath);
    const int64_t held = header.open(QIODevice::ReadOnly) ? framesHeld(info, header) : info.frames;
    const QString tooLong = QStringLiteral("longer than %1 samples").arg(kMaxClipSamples);
    // A count measured from the file is refused before any memory is taken
    // for it; a header's word only once the samples read pass the bound, and
    // no more is taken at first for it than a sample a byte of the file.
    if (framesMeasured(info.format) && held > kMaxClipSamples / channels) {
        if (error) *error = tooLong;
        return false;
    }
    QVector<int16_t> data;
    data.reserve(qsizetype(std::min(std::min(held, int64_t(file.size())) * channels, kMaxClipSamples)));
    // Read a block at a time, so that the only copy of the whole clip is its
    // 16-bit samples. Floats are read as they stand (full scale is 1.0),
    // scaled and clipped here: libsndfile's own float-to-short read either
    // leaves them unscaled (a file peaking at 0.4 reads as silence) or, when
    // asked to scale, stretches the file's peak to full scale, which changes
    // its loudness. Wider integers are rounded to 16 bits (libsndfile's short
    // read drops the low bits instead).
    constexpr sf_count_t kBlock = 4096;
    const bool floats = decodedAsFloat(info.format);
    std::vector<double> realBlock(floats ? size_t(kBlock * channels) : 0);
    std::vector<int32_t> intBlock(floats ? 0 : size_t(kBlock * channels));
    for (int64_t done = 0; done < held;) {
        const sf_count_t want = std::min<sf_count_t>(kBlock, held - done);
        const sf_count_t got =
            floats ? sf_readf_double(sf, realBlock.data(), want) : sf_readf_int(sf, intBlock.data(), want);
        if (got <= 0) break;
        if (done + got > kMaxClipSamples / channels) {
            if (error) *error = tooLong;
            return false;
        }
        const qsizetype at = data.size(), count = qsizetype(got * channels);
        data.resize(at + count);
        int16_t* const into = data.data() + at;
        for (qsizetype i = 0; i < count; ++i)
            into[i] = floats ? sampleFromFloat(realBlock[size_t(i)]) : sampleFromInt32(intBlock[size_t(i)]);
        done += got;
    }
    sampleRate = info.samplerate;
    this->channels = info.channels;
    fileFormat = info.format;
    samples = std::move(data);
    return true;
}

QByteArray WaveFile::encode(QString* error) const {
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
    const int subtype = info.format & SF_FORMAT_SUBMASK;
    if (subtype == SF_FORMAT_FLOAT || subtype == SF_FORMAT_DOUBLE)
        sf_command(sf, SFC_SET_SCALE_INT_FLOAT_WRITE, nullptr, SF_TRUE);
    const sf_count_t wrote = sf_writef_short(sf, samples.constData(), frames());
    sf_close(sf);
    if (wrote != frames()) {
        if (error) *error = QStringLiteral("short write");
        return {};
    }
    return mem.bytes;
}

}  // namespace tamsel
