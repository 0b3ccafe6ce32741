/*
 * Brings microphone chunks to the one format the recognizer takes. The choice is made once, in
 * create(): a null m_state afterwards means that the bytes already fit, and convert() just copies
 * them. Otherwise convert() averages the channels, resamples and returns to 16 bits. The resampler
 * remembers the end of the previous chunk, so one converter must get the chunks of one stream, in
 * order.
 */
#include "media/microphoneconverter.h"

#include <samplerate.h>

#include <algorithm>
#include <cmath>

#include "media/speechendpointer.h"

namespace tamsel {

std::unique_ptr<MicrophoneConverter> MicrophoneConverter::create(const QAudioFormat& format, QString* error) {
    std::unique_ptr<MicrophoneConverter> converter(new MicrophoneConverter);
    converter->m_format = format;
    if (format.sampleRate() != SpeechEndpointer::kSampleRate || format.channelCount() != 1 ||
        format.sampleFormat() != QAudioFormat::Int16) {
        int rc = 0;
        // One channel is enough, since convert() mixes down before resampling. The state is also
        // made when just the channels or the sample format differ; the ratio is then 1.
        converter->m_state = src_new(SRC_SINC_FASTEST, 1, &rc);
        if (!converter->m_state) {
            if (error) *error = QStringLiteral("The microphone's format cannot be converted.");
            return nullptr;
        }
    }
    return converter;
}

MicrophoneConverter::~MicrophoneConverter() {
    if (m_state) src_delete(m_state);
}

std::vector<int16_t> MicrophoneConverter::convert(const QByteArray& bytes) {
    if (!m_state) {
        const auto* samples = reinterpret_cast<const int16_t*>(bytes.constData());
        // An odd last byte is dropped: 5 bytes give 2 samples.
        return std::vector<int16_t>(samples, samples + bytes.size() / 2);
    }
    const int channels = std::max(1, m_format.channelCount());
    const int frameBytes = m_format.bytesPerFrame();
    const int frames = frameBytes > 0 ? int(bytes.size() / frameBytes) : 0;
    std::vector<float> mono(size_t(frames), 0.0f);
    for (int f = 0; f < frames; ++f) {
        const char* frame = bytes.constData() + qsizetype(f) * frameBytes;
        float sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += m_format.normalizedSampleValue(frame + qsizetype(c) * m_format.bytesPerSample());
        mono[size_t(f)] = sum / float(channels);
    }
    const double ratio = double(SpeechEndpointer::kSampleRate) / m_format.sampleRate();
    // For 480 frames at 48000 Hz the ratio is 1/3, giving 160 + 32 = 192 places. The spare 32
    // leave room for output held back from earlier chunks.
    std::vector<float> out(size_t(std::ceil(frames * ratio)) + 32);
    // Zeroed, so end_of_input stays 0 and the resampler expects more chunks to follow.
    SRC_DATA data{};
    data.data_in = mono.data();
    data.input_frames = frames;
    data.data_out = out.data();
    data.output_frames = long(out.size());
    data.src_ratio = ratio;
    // A chunk can yield fewer samples than the ratio suggests, so the count reported by the
    // resampler decides. An empty chunk or an error gives no samples.
    if (frames > 0 && src_process(m_state, &data) == 0)
        out.resize(size_t(data.output_frames_gen));
    else
        out.clear();
    std::vector<int16_t> samples(out.size());
    if (!out.empty()) src_float_to_short_array(out.data(), samples.data(), int(out.size()));
    return samples;
}

}  // namespace tamsel
