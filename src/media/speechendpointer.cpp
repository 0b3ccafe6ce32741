#include "media/speechendpointer.h"

#include <algorithm>
#include <cmath>

namespace tamsel {

namespace {

// How far above the floor a frame must be to start speech, and to keep it
// going. In a quiet room speech stands far above the floor; in a noisy one
// it stands only a few dB above it, while steady noise keeps within a dB or
// two of its floor: the margins narrow as the floor rises, from the quiet
// room's at kQuietFloorDb to the noisy room's at kNoisyFloorDb.
constexpr double kQuietFloorDb = -55.0;
constexpr double kNoisyFloorDb = -35.0;
constexpr double kStartAboveQuietFloorDb = 12.0;
constexpr double kStartAboveNoisyFloorDb = 6.0;
constexpr double kStayAboveQuietFloorDb = 8.0;
constexpr double kStayAboveNoisyFloorDb = 3.0;
constexpr int kStartFrames = 3;       // loud frames in a row that start speech
constexpr int kLeadInFrames = 25;     // kept before the first loud frame
constexpr int kMinLoudFrames = 10;    // shorter bursts are clicks
constexpr int kMaxFrames = 20 * 100;  // a 20 s utterance is cut there
// The floor falls at once to a quieter frame and rises slowly with steady noise.
constexpr double kFloorRise = 0.02;
constexpr int kFloorWindowFrames = 150;  // 1.5 s
// The floor follows the noise's quietest frames, and a room's noise swells
// and fades from one frame to the next (a fan, a street): in speech, a frame
// stays loud only above the floor by this many of the noise's spreads, when
// that is more than the margin. White noise spreads about half a decibel, so
// there the margin holds; a noise that spreads more would otherwise keep its
// louder frames over the margin and the utterance going long after the line.
// It never widens past a quiet room's margin: a quiet room's own small
// noise spreads widely in decibels, and there the margin was always wide.
constexpr double kStaySpreads = 5.5;
// The spread is read from the quieter part of a stretch of noise (its
// quietest frame up to the one 30 % of the way up), which speech in the
// stretch leaves alone; with fewer frames it is not read.
constexpr double kSpreadQuantile = 0.3;
constexpr double kSpreadsBelowQuantile = 2.0;  // a normal spread's, from its 30 % point to the quietest of 150
constexpr int kMinSpreadFrames = 50;

// A run of exact zeros this long (2 ms) is digital silence, which no
// microphone in a room gives.
constexpr int kDigitalSilenceSamples = 32;

bool partlyDigitalSilence(const int16_t* frame, int count) {
    int run = 0;
    for (int i = 0; i < count; ++i) {
        run = frame[i] == 0 ? run + 1 : 0;
        if (run >= kDigitalSilenceSamples) return true;
    }
    return false;
}

// The noise's spread in dB from a stretch of frame levels: how far its 30 %
// point stands over its quietest frame, in the spreads a normal one's does.
double noiseSpreadDb(std::vector<double> levels) {
    if (levels.size() < size_t(kMinSpreadFrames)) return 0;
    const auto at = levels.begin() + std::ptrdiff_t(double(levels.size() - 1) * kSpreadQuantile);
    std::nth_element(levels.begin(), at, levels.end());
    const double quietest = *std::min_element(levels.begin(), at + 1);
    return (*at - quietest) / kSpreadsBelowQuantile;
}

double marginAbove(double floorDb, double quietRoom, double noisyRoom) {
    const double noisy = std::clamp((floorDb - kQuietFloorDb) / (kNoisyFloorDb - kQuietFloorDb), 0.0, 1.0);
    return quietRoom + noisy * (noisyRoom - quietRoom);
}

}  // namespace

double SpeechEndpointer::startMarginDb(double floorDb) {
    return marginAbove(floorDb, kStartAboveQuietFloorDb, kStartAboveNoisyFloorDb);
}

double SpeechEndpointer::stayMarginDb(double floorDb) {
    return marginAbove(floorDb, kStayAboveQuietFloorDb, kStayAboveNoisyFloorDb);
}

double SpeechEndpointer::frameDb(const int16_t* frame, int count) {
    if (count <= 0) return kMinFloorDb;
    double sum = 0;
    for (int i = 0; i < count; ++i) sum += double(frame[i]) * frame[i];
    const double meanSquare = sum / count / (32768.0 * 32768.0);
    return meanSquare > 0 ? std::max(10.0 * std::log10(meanSquare), kMinFloorDb - 30) : kMinFloorDb - 30;
}

std::vector<SpeechEndpointer::Utterance> SpeechEndpointer::feed(const int16_t* samples, size_t count) {
    std::vector<Utterance> done;
    size_t at = 0;
    if (!m_pending.empty()) {
        const size_t take = std::min(count, size_t(kFrameSamples) - m_pending.size());
        m_pending.insert(m_pending.end(), samples, samples + take);
        at = take;
        if (m_pending.size() < size_t(kFrameSamples)) return done;
        processFrame(m_pending.data(), done);
        m_pending.clear();
    }
    for (; at + kFrameSamples <= count; at += kFrameSamples) processFrame(samples + at, done);
    m_pending.assign(samples + at, samples + count);
    return done;
}

std::vector<SpeechEndpointer::Utterance> SpeechEndpointer::finish() {
    std::vector<Utterance> done;
    // The last partial frame belongs to the utterance, if any, and is never
    // measured: padded with digital silence it would pass for a quiet room.
    if (m_inSpeech) m_current.insert(m_current.end(), m_pending.begin(), m_pending.end());
    m_pending.clear();
    if (m_inSpeech) endUtterance(done);
    return done;
}

void SpeechEndpointer::reset() {
    m_pending.clear();
    m_lookback.clear();
    m_current.clear();
    m_inSpeech = false;
    m_loudRun = m_quietRun = m_loudFrames = 0;
}

void SpeechEndpointer::processFrame(const int16_t* frame, std::vector<Utterance>& done) {
    const double db = frameDb(frame, kFrameSamples);
    const int64_t index = m_frameIndex++;
    // What the frame says of the room's floor: a frame that is partly
    // digital silence (the device's first samples, a stream just begun) is
    // silence, not a quieter room: its level, a few dB under the noise it
    // also holds, set the floor there, and much of a steady noise then
    // counted as speech until the stream stopped.
    const bool silent = partlyDigitalSilence(frame, kFrameSamples);
    const double roomDb = silent ? kMinFloorDb - 30 : db;
    if (!m_floorKnown) {
        m_floorDb = std::max(roomDb, kMinFloorDb);
        m_floorKnown = true;
    }
    // A room that got louder (a fan turned on) is never quieter than its new
    // floor: when even the quietest frame of the last stretch stands clear
    // above the floor, that frame is the floor, in speech or not.
    m_recentDb.push_back(roomDb);
    if (m_recentDb.size() > size_t(kFloorWindowFrames)) m_recentDb.pop_front();
    if (m_recentDb.size() == size_t(kFloorWindowFrames)) {
        const double quietest = *std::min_element(m_recentDb.begin(), m_recentDb.end());
        if (quietest > m_floorDb + startMarginDb(m_floorDb)) {
            m_floorDb = quietest;
            m_noiseSpreadDb = noiseSpreadDb({m_recentDb.begin(), m_recentDb.end()});
        }
    }
    if (!m_inSpeech) {
        // The room's own frames (not digital silence) before speech set the
        // floor and give its noise's spread. Digital silence lowers neither:
        // the idle device's zeros that begin each hearing (and a busy
        // machine's gaps) dropped the floor to the quietest, so the noise
        // before the line started the utterance, and the floor, set again in
        // speech from the noise's quietest frames only once the zeros were
        // 1.5 s behind, left the quiet after the line unheard for seconds. A
        // stream that begins in digital silence still starts from the
        // quietest floor.
        if (!silent) {
            m_roomDb.push_back(roomDb);
            if (m_roomDb.size() > size_t(kFloorWindowFrames)) m_roomDb.pop_front();
            const double start = startMarginDb(m_floorDb);
            if (roomDb < m_floorDb)
                m_floorDb = std::max(roomDb, kMinFloorDb);
            else if (roomDb < m_floorDb + start)
                m_floorDb += kFloorRise * (roomDb - m_floorDb);
        }
        m_lookback.insert(m_lookback.end(), frame, frame + kFrameSamples);
        const size_t keep = size_t(kLeadInFrames + kStartFrames) * kFrameSamples;
        if (m_lookback.size() > keep) m_lookback.erase(m_lookback.begin(), m_lookback.end() - keep);
        m_loudRun = db > m_floorDb + startMarginDb(m_floorDb) ? m_loudRun + 1 : 0;
        if (m_loudRun >= kStartFrames) {
            m_inSpeech = true;
            m_current.swap(m_lookback);
            m_lookback.clear();
            m_startFrame = index + 1 - int64_t(m_current.size() / kFrameSamples);
            m_loudFrames = m_loudRun;
            m_quietRun = 0;
            // The frames that started speech are not the room's.
            std::vector<double> room(m_roomDb.begin(), m_roomDb.end() - std::min<std::ptrdiff_t>(kStartFrames, std::ptrdiff_t(m_roomDb.size())));
            m_noiseSpreadDb = noiseSpreadDb(std::move(room));
        }
        return;
    }
    m_current.insert(m_current.end(), frame, frame + kFrameSamples);
    const double spreadMargin = std::min(kStaySpreads * m_noiseSpreadDb, kStayAboveQuietFloorDb);
    if (db > m_floorDb + std::max(stayMarginDb(m_floorDb), spreadMargin)) {
        m_quietRun = 0;
        ++m_loudFrames;
    } else if (++m_quietRun == kPauseFrames) {
        m_pauseAt = m_current.size();
    } else if (m_quietRun == kShortPauseFrames) {
        m_shortPauseAt = m_current.size();
    }
    if (m_quietRun >= kEndFrames || int64_t(m_current.size() / kFrameSamples) >= kMaxFrames)
        endUtterance(done);
}

std::vector<SpeechEndpointer::Utterance> SpeechEndpointer::endAtPause() {
    std::vector<Utterance> done;
    if (pauseAt() > 0) endUtterance(done);
    return done;
}

std::vector<SpeechEndpointer::Utterance> SpeechEndpointer::endAtShortPause() {
    std::vector<Utterance> done;
    if (shortPauseAt() > 0) endUtterance(done, m_shortPauseAt);
    return done;
}

void SpeechEndpointer::endUtterance(std::vector<Utterance>& done, size_t cutAt) {
    // The utterance keeps its quiet up to the pause.
    if (cutAt == 0 && m_quietRun >= kPauseFrames) cutAt = m_pauseAt;
    std::vector<int16_t> after;
    if (cutAt > 0 && cutAt <= m_current.size()) {
        after.assign(m_current.begin() + std::ptrdiff_t(cutAt), m_current.end());
        m_current.resize(cutAt);
    }
    const size_t keep = size_t(kLeadInFrames + kStartFrames) * kFrameSamples;
    if (m_loudFrames >= kMinLoudFrames) {
        Utterance u;
        u.samples.swap(m_current);
        u.startSeconds = double(m_startFrame) * kFrameSamples / kSampleRate;
        u.noiseFloorDb = m_floorDb;
        done.push_back(std::move(u));
        m_current.clear();
    }
    // The quiet past the pause, or a click and the quiet after it, is the
    // lead-in of what follows.
    m_current.insert(m_current.end(), after.begin(), after.end());
    m_lookback.assign(m_current.end() - std::ptrdiff_t(std::min(keep, m_current.size())), m_current.end());
    m_current.clear();
    m_inSpeech = false;
    m_loudRun = m_quietRun = m_loudFrames = 0;
}

}  // namespace tamsel
