#pragma once
// Steady background noise (a fan, a street, the hiss of a cheap microphone)
// taken out of the recognizer's 16 kHz stream before its decoders hear it:
// speexdsp's preprocessor, one 10 ms frame at a time, learning the room's
// noise as the stream goes (it needs no quiet of its own before each line).
// The endpointer still cuts utterances from the raw stream; the cleaned
// stream's last minute is kept so that an utterance can be taken from it by
// its frames. The library is a layer of its own: nothing else includes it.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace tamsel {

// What the recognizer does with it. Measured on the sentence benchmark with
// white noise 10 dB below the speech: every decoder hearing the cleaned
// utterance, noise pushed down by 25 dB, gave back right sentences the word
// check had refused and refused more one-word changes; only the word check
// hearing it, fewer of both; on clean speech it cost espeak a right line, so
// only an utterance in loud noise is cleaned.
struct NoiseSuppression {
    enum class Scope {
        Off,          // the decoders hear the raw stream
        WordCheck,    // only the word check's decoder hears the cleaned one
        AllDecoders,  // the grammar's, the phone loop's and the word check's
    };
    Scope scope = Scope::AllDecoders;
    // Only an utterance in loud noise is decoded from the cleaned stream.
    bool onlyInLoudNoise = true;
    // How far the noise is pushed down (dB, negative; the library's default is -15).
    int suppressDb = -25;
    bool operator==(const NoiseSuppression&) const = default;
};

class NoiseSuppressor {
public:
    static constexpr int kFrameSamples = 160;  // 10 ms at 16 kHz, the endpointer's frame
    static constexpr int64_t kKeptFrames = 6000;

    explicit NoiseSuppressor(int suppressDb);
    ~NoiseSuppressor();
    NoiseSuppressor(const NoiseSuppressor&) = delete;
    NoiseSuppressor& operator=(const NoiseSuppressor&) = delete;

    // Takes effect from the next frame.
    void setSuppressDb(int suppressDb);
    // Cleans the same stream at these strengths too, each on a suppressor of
    // its own that learns the noise as this one does (none: only this
    // strength). A strength begun now has cleaned nothing before.
    void setOtherStrengths(const std::vector<int>& suppressDbs);
    const std::vector<int>& otherStrengths() const { return m_otherDbs; }
    // Cleans the stream's next samples (whole frames as they complete).
    // Without clean, the frames are only counted (the suppressor is off), so
    // that the frames stay numbered as the endpointer numbers them.
    void feed(const int16_t* samples, size_t count, bool clean = true);
    // Drops a partial frame, as the endpointer does when it is reset.
    void dropPartialFrame() {
        m_pending.clear();
        for (const std::unique_ptr<NoiseSuppressor>& other : m_others) other->dropPartialFrame();
    }
    // Whole frames fed so far.
    int64_t frames() const { return m_frames; }
    // The cleaned version of `raw` (count samples of the stream from frame
    // firstFrame on); where the kept stream does not reach (a partial last
    // frame, frames long gone), the raw samples.
    std::vector<int16_t> cleaned(int64_t firstFrame, const int16_t* raw, size_t count) const;
    // The same at otherStrengths()[strength].
    std::vector<int16_t> cleanedAt(size_t strength, int64_t firstFrame, const int16_t* raw, size_t count) const;

private:
    struct State;
    std::unique_ptr<State> m_state;
    int m_suppressDb;
    std::vector<int16_t> m_pending;  // fewer than one frame
    std::deque<int16_t> m_kept;      // the last kKeptFrames cleaned frames
    int64_t m_frames = 0;
    std::vector<int> m_otherDbs;
    std::vector<std::unique_ptr<NoiseSuppressor>> m_others;
};

}  // namespace tamsel
