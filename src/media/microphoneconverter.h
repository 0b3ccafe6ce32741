#pragma once
// The microphone's own format turned into the recognizer's 16 kHz mono
// samples, chunk by chunk as the input hands them on: the channels mixed down,
// the rate changed by a converter whose state runs on across chunks.
#include <QAudioFormat>
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct SRC_STATE_tag;

namespace tamsel {

class MicrophoneConverter {
public:
    // format: what the input gives. Null, with *error set, when a converter
    // it needs cannot be made.
    static std::unique_ptr<MicrophoneConverter> create(const QAudioFormat& format, QString* error);
    ~MicrophoneConverter();
    MicrophoneConverter(const MicrophoneConverter&) = delete;
    MicrophoneConverter& operator=(const MicrophoneConverter&) = delete;

    // A chunk's samples (its bytes as they are where the input already gives
    // 16 kHz mono 16-bit samples).
    std::vector<int16_t> convert(const QByteArray& bytes);

private:
    MicrophoneConverter() = default;
    QAudioFormat m_format;
    SRC_STATE_tag* m_state = nullptr;
};

}  // namespace tamsel
