/*
 * Turns conversion codes into English texts and hands audio reading, resampling and WAV writing to
 * the media module. The four audio calls each ask mediaServices for the module first and pass
 * their arguments on unchanged. When it returns null, they give back a failure or empty result, so
 * callers must check what they get. The code lookups use just the table here and work without the
 * module.
 */
#include "platform/audioconverter.h"

#include "platform/logger.h"
#include "platform/mediaservices.h"

namespace tamsel {

namespace {

// The text must stay within Latin-1, because codeText decodes it that way; UTF-8 accents would
// come out garbled.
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

// Searches by value, since the codes have gaps: 20 is found, 21 gives null. The result points into
// the constant table, so it stays valid.
const CodeText* findCode(int code) {
    for (const CodeText& c : kCodeTexts)
        if (c.code == code) return &c;
    return nullptr;
}

}  // namespace

QString AudioConverter::codeText(int code) {
    const CodeText* c = findCode(code);
    return c ? QString::fromLatin1(c->text) : QStringLiteral("Unexpected error");
}

// Keeps a code that has a text, 0 included, and folds the others into Unexpected: 45 stays 45, 48
// does not.
int AudioConverter::reportedCode(int code) {
    return findCode(code) ? code : int(Unexpected);
}

// The readers and writers are the media module's (libsndfile, libsamplerate).

std::optional<MonoClip> AudioConverter::readMono(const QString& path, QString* error) {
    QString reason;
    MediaServices* media = mediaServices(&reason);
    if (!media) {
        // The reason goes only to the caller here, without a log entry.
        if (error) *error = reason;
        return std::nullopt;
    }
    return media->readMono(path, error);
}

MonoClip AudioConverter::resample(const MonoClip& clip, int targetRate) {
    QString reason;
    MediaServices* media = mediaServices(&reason);
    if (!media) {
        logWarning(reason);
        // The clip has no samples but carries the requested rate; only the log tells why.
        return {{}, targetRate};
    }
    return media->resample(clip, targetRate);
}

QByteArray AudioConverter::wavBytes(const MonoClip& clip) {
    QString reason;
    MediaServices* media = mediaServices(&reason);
    if (!media) {
        logWarning(reason);
        return {};
    }
    return media->wavBytes(clip);
}

int AudioConverter::convertToWav(const QString& input, const QString& output, int targetRate) {
    QString reason;
    MediaServices* media = mediaServices(&reason);
    if (!media) {
        logWarning(reason);
        // Callers get a code, while the actual reason is only logged.
        return CannotOpenMedia;
    }
    return media->convertToWav(input, output, targetRate);
}

}  // namespace tamsel
