#pragma once
// What the two sound readers (the page's wave data and the converter) agree
// on when they read a file through libsndfile: how many frames it really
// holds, which decoders give samples beyond full scale, and the longest
// clip either keeps in memory.
#include <sndfile.h>

#include <QIODevice>

#include <cstdint>
#include <optional>

namespace tamsel {

// The most samples one clip may hold, read or made: 512 MB as floats (46
// minutes at 48 kHz, over two hours at the speech rate), far beyond any
// sentence or recording, and a 16-bit file of them well within a WAV
// file's 32-bit sizes. A longer clip is refused, never cut.
constexpr int64_t kMaxClipSamples = int64_t(1) << 27;

// Formats whose decoder works in floating point (Vorbis, Opus, MPEG audio)
// or that store floats: their samples may lie beyond full scale (a loud
// lossy encoding overshoots), and are read as floats and clipped, never
// through libsndfile's integer read, which wraps them round to the other
// sign.
bool decodedAsFloat(int format);

// Whether libsndfile measures the frame count from the length of the
// samples in the file (samples of a fixed size: PCM, floats, A-law, mu-law)
// rather than taking a header's word (FLAC, Vorbis) or estimating it (MPEG
// audio without a frame index): a measured count is as many frames as the
// file holds, and one beyond the bound is refused before anything is read.
bool framesMeasured(int format);

// The frames a file holds: libsndfile's count, cut to the count of a
// compressed WAV file's fact chunk. libsndfile counts GSM blocks by the data
// chunk's size rounded up, so a chunk that counts its pad byte (as sox
// writes it) gains a block of 320 samples, and the last block's samples past
// the sound are read as well. The device is the file itself, read from its
// start.
int64_t framesHeld(const SF_INFO& info, QIODevice& file);

// The sample count a RIFF WAVE file's fact chunk gives, if it has one.
std::optional<uint32_t> wavFactSamples(QIODevice& file);

}  // namespace tamsel
