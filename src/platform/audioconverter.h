#pragma once
// Our audio conversion layer, in place of the outside converter library the
// course format assumed: reads any clip libsndfile decodes (WAV of any rate,
// width and channel count, OGG Vorbis, MP3, FLAC, ...), mixes it down to
// mono, resamples it with libsamplerate when asked, and writes 16-bit mono
// PCM WAV files with the plain 44-byte header (rate at offset 24, byte rate at
// 28, bits per sample at 34, samples from 44) that the graph window cuts.
// No outside program runs. A conversion answers with one of the result codes
// below and its text, exactly as callers report them.
// Bounds, whatever a header says: rates from 1,000 to 384,000 Hz, read or
// asked; a rate change within the converter library's ratios (1/256 to
// 256); at most 2^27 samples in a clip read or made. Anything beyond is
// refused before its memory is asked for.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace tamsel {

// Mono 16-bit samples at one rate.
struct MonoClip {
    std::vector<int16_t> samples;
    int sampleRate = 0;
    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

class AudioConverter {
public:
    // Result codes of a conversion (the codes the course program knows).
    enum Code : int {
        NoError = 0,
        SameFile = 2,
        InputNameEmpty = 3,
        OutputNameEmpty = 4,
        InputInvalid = 5,
        OutputInvalid = 6,
        CannotOpenMedia = 20,
        FailedOpenInput = 41,
        FailedOpenOutput = 42,
        ErrorWritingFile = 45,
        InvalidSampleRate = 51,
        Unexpected = 255,
    };

    // Converts any readable clip to a 16-bit mono PCM WAV file. targetRate 0
    // keeps the clip's own rate. The output appears complete or not at all.
    // Same input and output (ignoring case) is refused before anything is read;
    // a rate out of bounds, read or asked, gives InvalidSampleRate.
    static int convertToWav(const QString& input, const QString& output, int targetRate = 0);

    // The text reported with a code; codes the table does not hold read as
    // "Unexpected error" (and are reported as 255 by reportedCode).
    static QString codeText(int code);
    static int reportedCode(int code);

    // Reads and mixes a clip down to mono; nullopt (and a reason) when it
    // cannot be decoded or is out of bounds.
    static std::optional<MonoClip> readMono(const QString& path, QString* error = nullptr);
    // Resamples to the given rate (same clip when the rate already matches;
    // no samples when the change is out of bounds or fails).
    static MonoClip resample(const MonoClip& clip, int targetRate);
    // A complete 16-bit mono PCM WAV file image with the 44-byte header.
    static QByteArray wavBytes(const MonoClip& clip);
};

}  // namespace tamsel
