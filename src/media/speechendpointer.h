#pragma once
// Finds utterances in a stream of 16 kHz mono samples by their loudness
// against the background: 10 ms frames, a noise floor that follows the quiet
// parts (and a room that gets louder), speech starting after a few loud
// frames and ending after 0.8 s of quiet (longer than a slow speaker's pause
// between two sentences of one line, which is over half a second). "Loud" and "quiet" are
// measured from the floor, with narrower margins over a noisy room's floor
// than over a quiet one's. An utterance keeps a quarter second of lead-in
// before its first loud frame and a fifth of a second of the quiet after its
// last (the pause), so the recognizer sees silence at both ends; the rest of
// the quiet that ended it is the lead-in of what follows. Once a pause is
// reached, the owner may end the utterance there without waiting for the
// whole quiet (endAtPause: what was said is already complete); a shorter
// pause (0.12 s) comes first, where an owner that finds what
// was said complete may end it sooner, keeping only that much of the quiet
// (endAtShortPause). Clicks shorter than a tenth of a second are not
// utterances.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace tamsel {

class SpeechEndpointer {
public:
    static constexpr int kSampleRate = 16000;
    static constexpr int kFrameSamples = 160;
    // Quietest floor assumed: digital silence reads as this, so a clean
    // recording still has a defined start threshold.
    static constexpr double kMinFloorDb = -70.0;
    static constexpr int kEndFrames = 80;  // quiet frames in a row that end an utterance
    // Quiet frames in a row that make a pause: all of an utterance's trailing quiet that it keeps.
    static constexpr int kPauseFrames = 20;
    // Quiet frames in a row that make a short pause.
    static constexpr int kShortPauseFrames = 12;

    struct Utterance {
        std::vector<int16_t> samples;
        double startSeconds = 0;  // in the whole stream
        double noiseFloorDb = kMinFloorDb;
    };

    // Adds samples; returns the utterances that ended within them.
    std::vector<Utterance> feed(const int16_t* samples, size_t count);
    // Ends the stream: an utterance in progress is ended too.
    std::vector<Utterance> finish();
    // Forgets any utterance in progress and the partial frame (the floor stays).
    void reset();
    // Ends the utterance in progress at its pause (pauseAt() must not be 0):
    // the utterance the quiet would end later, with the same samples.
    std::vector<Utterance> endAtPause();
    // Ends the utterance in progress at its short pause (shortPauseAt() must
    // not be 0): it keeps the quiet up to there, the rest leads into what follows.
    std::vector<Utterance> endAtShortPause();

    bool inSpeech() const { return m_inSpeech; }
    // The samples of the utterance in progress, lead-in included (empty when quiet).
    const std::vector<int16_t>& current() const { return m_current; }
    // Quiet frames in a row at the end of the utterance in progress.
    int quietFrames() const { return m_quietRun; }
    // The length of the utterance in progress up to its pause (its samples
    // when it ends without another loud frame), 0 while the speaker has not paused.
    size_t pauseAt() const { return m_inSpeech && m_quietRun >= kPauseFrames ? m_pauseAt : 0; }
    // The same up to the short pause.
    size_t shortPauseAt() const { return m_inSpeech && m_quietRun >= kShortPauseFrames ? m_shortPauseAt : 0; }
    double noiseFloorDb() const { return m_floorDb; }

    // Loudness of one frame in dB below full scale.
    static double frameDb(const int16_t* frame, int count);
    // How far above a floor speech must rise to start, and stay above to go
    // on: less the louder the floor (a noisy room).
    static double startMarginDb(double floorDb);
    static double stayMarginDb(double floorDb);

private:
    void processFrame(const int16_t* frame, std::vector<Utterance>& done);
    // cutAt: where the utterance ends (0: at its pause, if it has one).
    void endUtterance(std::vector<Utterance>& done, size_t cutAt = 0);

    std::vector<int16_t> m_pending;   // fewer than one frame
    std::deque<double> m_recentDb;    // the loudness of the last frames
    std::deque<double> m_roomDb;      // the loudness of the last frames before speech, digital silence left out
    double m_noiseSpreadDb = 0;       // how the room's noise spreads from frame to frame, in speech
    std::vector<int16_t> m_lookback;  // the last frames before speech, for the lead-in
    std::vector<int16_t> m_current;
    bool m_inSpeech = false;
    bool m_floorKnown = false;
    double m_floorDb = kMinFloorDb;
    int m_loudRun = 0;
    int m_quietRun = 0;
    int m_loudFrames = 0;
    int64_t m_frameIndex = 0;
    int64_t m_startFrame = 0;
    size_t m_pauseAt = 0;
    size_t m_shortPauseAt = 0;
};

}  // namespace tamsel
