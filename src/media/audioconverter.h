#pragma once
// AudioConverter's readers and writers (platform/audioconverter.h, which
// forwards to them through the media services): libsndfile reads the clip,
// libsamplerate changes its rate.
#include "platform/audioconverter.h"

namespace tamsel {

class MediaAudioConverter : public AudioConverter {
public:
    static int convertToWav(const QString& input, const QString& output, int targetRate = 0);
    static std::optional<MonoClip> readMono(const QString& path, QString* error = nullptr);
    static MonoClip resample(const MonoClip& clip, int targetRate);
    static QByteArray wavBytes(const MonoClip& clip);
};

}  // namespace tamsel
