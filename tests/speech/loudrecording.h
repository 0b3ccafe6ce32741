#pragma once
// A testdata recording as the tests of the loud-noise decoders hear it: 0.6 s
// of quiet either side, white noise 10 dB under it mixed in by sox (as the
// sentence benchmark mixes it), brought to 16 kHz and cleaned by the
// recognizer's noise suppressor.
#include <QStandardPaths>
#include <QString>

#include <string>
#include <vector>

#include "../../benchmarks/speechclips.h"
#include "media/noisesuppressor.h"
#include "platform/audioconverter.h"
#include "platform/recognizer.h"
#include "testdatarecordings.h"

namespace tamsel::testdata {

// What the loud recordings cannot be made or heard without, when it is missing.
inline QString loudRecordingsLack() {
    if (Recognizer::installedModels().isEmpty()) return QStringLiteral("no acoustic model installed");
    if (folder().isEmpty()) return QStringLiteral("pocketsphinx-testdata is not installed");
    if (QStandardPaths::findExecutable(QStringLiteral("sox")).isEmpty())
        return QStringLiteral("sox is not installed");
    return {};
}

inline MonoClip withQuietAround(MonoClip clip) {
    const size_t quiet = size_t(0.6 * clip.sampleRate);
    clip.samples.insert(clip.samples.begin(), quiet, 0);
    clip.samples.insert(clip.samples.end(), quiet, 0);
    return clip;
}

// The recording `index` of kRecordings, loud and cleaned; empty, with the
// step that failed in *failure, when it cannot be made. Its files go into scratch.
inline std::vector<int16_t> loudAndCleaned(int index, const QString& scratch, double suppressDb,
                                           std::string* failure) {
    const Recording& r = kRecordings[index];
    const MonoClip clip = withQuietAround(read(r));
    if (clip.samples.empty()) return *failure = std::string(r.file) + ": not read", std::vector<int16_t>{};
    const QString clean = scratch + QStringLiteral("/clean_%1.wav").arg(index);
    const QString mixed = scratch + QStringLiteral("/noisy_%1.wav").arg(index);
    if (!bench::writeWav(clip, clean) || !bench::addNoise(clean, 10, mixed, scratch))
        return *failure = std::string(r.file) + ": noise not mixed", std::vector<int16_t>{};
    const MonoClip loud =
        AudioConverter::resample(AudioConverter::readMono(mixed).value_or(MonoClip{}), 16000);
    if (loud.samples.empty())
        return *failure = std::string(r.file) + ": mixed not read", std::vector<int16_t>{};
    NoiseSuppressor suppressor(suppressDb);
    suppressor.feed(loud.samples.data(), loud.samples.size());
    return suppressor.cleaned(0, loud.samples.data(), loud.samples.size());
}

}  // namespace tamsel::testdata
