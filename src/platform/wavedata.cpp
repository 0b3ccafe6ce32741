/*
 * Converts between times and sample positions and splices new takes into the samples, while
 * decoding and encoding are passed to the media services. If those cannot be had, loading and
 * saving fail with the reason given for it.
 */
#include "platform/wavedata.h"

#include <algorithm>

#include "platform/atomicsave.h"
#include "platform/logger.h"
#include "platform/mediaservices.h"

namespace tamsel {

int64_t WaveData::frameAt(int64_t ms) const {
    if (ms <= 0) return 0;
    // At 22050 Hz, 1500 ms is frame 33075 and 1 ms is frame 22; times past the end give frames().
    return std::min<int64_t>(frames(), ms * sampleRate / 1000);
}

// The file's reading and writing are the media module's (libsndfile).

bool WaveData::load(const QString& nativePath, QString* error) {
    QString reason;
    MediaServices* media = mediaServices(&reason);
    if (!media) {
        if (error) *error = reason;
        return false;
    }
    return media->loadWave(*this, nativePath, error);
}

QByteArray WaveData::encode(QString* error) const {
    QString reason;
    MediaServices* media = mediaServices(&reason);
    if (!media) {
        if (error) *error = reason;
        return {};
    }
    return media->encodeWave(*this, error);
}

bool WaveData::save(const QString& nativePath, QString* error) const {
    QString why;
    const QByteArray bytes = encode(&why);
    // Empty bytes are encode()'s sign of failure, so the target file is not touched.
    if (bytes.isEmpty()) {
        logError(QStringLiteral("could not encode the recording for %1: %2").arg(nativePath, why));
        if (error) *error = why;
        return false;
    }
    return saveFileAtomically(nativePath, bytes, error);
}

void WaveData::replaceFrom(int64_t atFrame, const QVector<int16_t>& recorded) {
    // With 100 stereo frames, a take of 60 samples at frame 40 starts at sample 80 and leaves 140
    // samples, or 70 frames. The take must have the same channel count.
    const qsizetype at = qsizetype(std::clamp<int64_t>(atFrame, 0, frames()) * channels);
    samples.resize(at + recorded.size());
    std::copy(recorded.begin(), recorded.end(), samples.begin() + at);
}

}  // namespace tamsel
