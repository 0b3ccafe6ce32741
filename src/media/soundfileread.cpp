/*
 * Judges from libsndfile's format word, and from a WAV file's own chunks, how samples are to be
 * read and how far a frame count holds. Two functions only classify the format. framesHeld starts
 * from libsndfile's count and, for compressed WAV alone, lets wavFactSamples lower it, which moves
 * the device's read position and does not put it back.
 */
#include "media/soundfileread.h"

#include <QtEndian>

namespace tamsel {

bool decodedAsFloat(int format) {
    switch (format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_FLOAT:
        case SF_FORMAT_DOUBLE:
        case SF_FORMAT_VORBIS:
        case SF_FORMAT_OPUS:
        case SF_FORMAT_MPEG_LAYER_I:
        case SF_FORMAT_MPEG_LAYER_II:
        case SF_FORMAT_MPEG_LAYER_III:
            return true;
        default:
            return false;
    }
}

bool framesMeasured(int format) {
    // FLAC keeps its samples' width as a subtype, but compressed.
    if ((format & SF_FORMAT_TYPEMASK) == SF_FORMAT_FLAC) return false;
    switch (format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_16:
        case SF_FORMAT_PCM_24:
        case SF_FORMAT_PCM_32:
        case SF_FORMAT_PCM_U8:
        case SF_FORMAT_FLOAT:
        case SF_FORMAT_DOUBLE:
        case SF_FORMAT_ULAW:
        case SF_FORMAT_ALAW:
            return true;
        // Block codecs such as ADPCM and GSM land here with the lossy formats.
        default:
            return false;
    }
}

std::optional<uint32_t> wavFactSamples(QIODevice& file) {
    if (!file.seek(0)) return std::nullopt;
    const QByteArray riff = file.read(12);
    if (riff.size() < 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE") return std::nullopt;
    qint64 at = 12;
    // The chunks before the samples; a file of more than this many is not
    // one any writer makes.
    for (int chunk = 0; chunk < 64; ++chunk) {
        if (!file.seek(at)) return std::nullopt;
        const QByteArray head = file.read(8);
        if (head.size() < 8) return std::nullopt;
        const quint32 size = qFromLittleEndian<quint32>(head.constData() + 4);
        if (head.startsWith("fact")) {
            const QByteArray count = file.read(4);
            if (size < 4 || count.size() < 4) return std::nullopt;
            return qFromLittleEndian<quint32>(count.constData());
        }
        // Chunks start on even offsets, so an odd size is followed by a pad byte: a chunk at 12
        // with size 17 puts the next at 12 + 8 + 17 + 1 = 38.
        at += 8 + qint64(size) + (size & 1);
    }
    return std::nullopt;
}

int64_t framesHeld(const SF_INFO& info, QIODevice& file) {
    const int type = info.format & SF_FORMAT_TYPEMASK;
    const int subtype = info.format & SF_FORMAT_SUBMASK;
    // A-law and mu-law count as compressed here, though framesMeasured counts them as measured.
    const bool compressedWave = (type == SF_FORMAT_WAV || type == SF_FORMAT_WAVEX) &&
                                subtype != SF_FORMAT_PCM_U8 && subtype != SF_FORMAT_PCM_16 &&
                                subtype != SF_FORMAT_PCM_24 && subtype != SF_FORMAT_PCM_32 &&
                                subtype != SF_FORMAT_FLOAT && subtype != SF_FORMAT_DOUBLE;
    if (!compressedWave) return info.frames;
    // A fact chunk of 0 is a writer's place holder, never filled in.
    const std::optional<uint32_t> fact = wavFactSamples(file);
    // The chunk can only shorten: against 16000 frames a fact of 15900 gives 15900, one of 16100
    // leaves 16000.
    return fact && *fact > 0 && int64_t(*fact) < info.frames ? int64_t(*fact) : info.frames;
}

}  // namespace tamsel
