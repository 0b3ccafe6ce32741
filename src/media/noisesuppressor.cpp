/*
 * Denoises a 16 kHz stream in frames of 160 samples and keeps the output so that a stretch can be
 * fetched later by frame number. feed() completes frames, counts them in m_frames and appends the
 * cleaned ones to m_kept; cleaned() works back from both to find a requested frame. Other
 * strengths are nested suppressors fed the same samples, so a frame number means the same audio in
 * all.
 */
#include "media/noisesuppressor.h"

#include <speex/speex_preprocess.h>

#include <algorithm>

namespace tamsel {

struct NoiseSuppressor::State {
    SpeexPreprocessState* speex = nullptr;
    ~State() {
        if (speex) speex_preprocess_state_destroy(speex);
    }
};

NoiseSuppressor::NoiseSuppressor(int suppressDb)
    : m_state(std::make_unique<State>()), m_suppressDb(suppressDb) {
    m_state->speex = speex_preprocess_state_init(kFrameSamples, 16000);
    int on = 1;
    int off = 0;
    speex_preprocess_ctl(m_state->speex, SPEEX_PREPROCESS_SET_DENOISE, &on);
    speex_preprocess_ctl(m_state->speex, SPEEX_PREPROCESS_SET_NOISE_SUPPRESS, &suppressDb);
    // Loudness stays as spoken: the recognizer measures it.
    speex_preprocess_ctl(m_state->speex, SPEEX_PREPROCESS_SET_AGC, &off);
    speex_preprocess_ctl(m_state->speex, SPEEX_PREPROCESS_SET_DEREVERB, &off);
}

// Defined here because State is complete only in this file, and unique_ptr needs the whole type to
// delete it.
NoiseSuppressor::~NoiseSuppressor() = default;

void NoiseSuppressor::setSuppressDb(int suppressDb) {
    if (suppressDb == m_suppressDb) return;
    m_suppressDb = suppressDb;
    speex_preprocess_ctl(m_state->speex, SPEEX_PREPROCESS_SET_NOISE_SUPPRESS, &suppressDb);
}

void NoiseSuppressor::setOtherStrengths(const std::vector<int>& suppressDbs) {
    // An unchanged list keeps the nested suppressors with the noise they have learnt; any change
    // rebuilds all of them.
    if (suppressDbs == m_otherDbs) return;
    m_otherDbs = suppressDbs;
    m_others.clear();
    for (int db : suppressDbs) {
        m_others.push_back(std::make_unique<NoiseSuppressor>(db));
        // Numbered from here as this one's frames are.
        m_others.back()->m_frames = m_frames;
        m_others.back()->m_pending = m_pending;
    }
}

std::vector<int16_t> NoiseSuppressor::cleanedAt(size_t strength, int64_t firstFrame, const int16_t* raw,
                                                size_t count) const {
    if (strength >= m_others.size()) return cleaned(firstFrame, raw, count);
    return m_others[strength]->cleaned(firstFrame, raw, count);
}

void NoiseSuppressor::feed(const int16_t* samples, size_t count, bool clean) {
    for (const std::unique_ptr<NoiseSuppressor>& other : m_others) other->feed(samples, count, clean);
    // Uncleaned frames would leave a gap, and cleaned() relies on m_kept being one unbroken run
    // that ends at m_frames.
    if (!clean) m_kept.clear();
    const auto cleanFrame = [this, clean](const int16_t* in) {
        ++m_frames;
        if (!clean) return;
        int16_t frame[kFrameSamples];
        std::copy(in, in + kFrameSamples, frame);
        speex_preprocess_run(m_state->speex, frame);
        m_kept.insert(m_kept.end(), frame, frame + kFrameSamples);
    };
    size_t at = 0;
    if (!m_pending.empty()) {
        // With 100 samples pending and 200 arriving, 60 complete the frame and the last 140 become
        // the new pending ones.
        const size_t take = std::min(count, size_t(kFrameSamples) - m_pending.size());
        m_pending.insert(m_pending.end(), samples, samples + take);
        at = take;
        if (m_pending.size() < size_t(kFrameSamples)) return;
        cleanFrame(m_pending.data());
        m_pending.clear();
    }
    for (; at + kFrameSamples <= count; at += kFrameSamples) cleanFrame(samples + at);
    m_pending.assign(samples + at, samples + count);
    const size_t keep = size_t(kKeptFrames) * kFrameSamples;
    if (m_kept.size() > keep) m_kept.erase(m_kept.begin(), m_kept.end() - std::ptrdiff_t(keep));
}

std::vector<int16_t> NoiseSuppressor::cleaned(int64_t firstFrame, const int16_t* raw, size_t count) const {
    std::vector<int16_t> out(raw, raw + count);
    // With 7000 frames fed and 6000 kept, the first kept is frame 1000, so frame 1002 starts at
    // sample 320 of m_kept.
    const int64_t keptFrom = m_frames - int64_t(m_kept.size() / kFrameSamples);
    for (size_t i = 0; i < count; ++i) {
        const int64_t at = (firstFrame - keptFrom) * kFrameSamples + int64_t(i);
        // Too old to be kept: the raw sample stays, but later ones may still be reached.
        if (at < 0) continue;
        if (size_t(at) >= m_kept.size()) break;
        out[i] = m_kept[size_t(at)];
    }
    return out;
}

}  // namespace tamsel
