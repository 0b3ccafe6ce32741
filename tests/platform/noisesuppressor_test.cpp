// The noise suppressor on a stream: steady noise pushed down while a tone
// over it stays, fed in chunks that cut frames anywhere; and frames fed
// while it was off keep their place in the stream, heard as they came.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "media/noisesuppressor.h"

using namespace tamsel;

namespace {

constexpr int kRate = 16000;

// 3 s of white noise with a 440 Hz tone from 2.0 to 2.5 s, 20 dB above it.
std::vector<int16_t> noiseWithTone() {
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 300.0);
    std::vector<int16_t> samples(size_t(3 * kRate));
    for (size_t i = 0; i < samples.size(); ++i) {
        double v = noise(random);
        if (i >= size_t(2 * kRate) && i < size_t(2.5 * kRate))
            v += 4243.0 * std::sin(2 * M_PI * 440.0 * double(i) / kRate);
        samples[i] = int16_t(std::lround(v));
    }
    return samples;
}

double db(const std::vector<int16_t>& s, double from, double to) {
    double sum = 0;
    const size_t a = size_t(from * kRate), b = size_t(to * kRate);
    for (size_t i = a; i < b; ++i) sum += double(s[i]) * s[i];
    return 10 * std::log10(sum / double(b - a) + 1e-9);
}

void feedInChunks(NoiseSuppressor& suppressor, const std::vector<int16_t>& samples, size_t from, size_t to,
                  bool clean) {
    static const size_t kChunks[] = {37, 500, 1234, 160, 999};
    for (size_t at = from, i = 0; at < to; ++i) {
        const size_t n = std::min(kChunks[i % std::size(kChunks)], to - at);
        suppressor.feed(samples.data() + at, n, clean);
        at += n;
    }
}

}  // namespace

TEST(NoiseSuppressorTest, SteadyNoiseIsPushedDownAndAToneOverItStays) {
    const std::vector<int16_t> raw = noiseWithTone();
    NoiseSuppressor suppressor(-25);
    feedInChunks(suppressor, raw, 0, raw.size(), true);
    ASSERT_EQ(suppressor.frames(), int64_t(raw.size() / NoiseSuppressor::kFrameSamples));
    const std::vector<int16_t> cleaned = suppressor.cleaned(0, raw.data(), raw.size());
    // The noise alone, once learnt (before and after the tone).
    EXPECT_LT(db(cleaned, 1.0, 2.0), db(raw, 1.0, 2.0) - 15);
    EXPECT_LT(db(cleaned, 2.6, 3.0), db(raw, 2.6, 3.0) - 15);
    EXPECT_GT(db(cleaned, 2.05, 2.45), db(raw, 2.05, 2.45) - 3);
}

TEST(NoiseSuppressorTest, FramesFedWhileOffKeepTheirPlaceAndAreHeardAsTheyCame) {
    const std::vector<int16_t> raw = noiseWithTone();
    NoiseSuppressor suppressor(-25);
    feedInChunks(suppressor, raw, 0, size_t(kRate), false);  // off for the first second
    feedInChunks(suppressor, raw, size_t(kRate), raw.size(), true);
    ASSERT_EQ(suppressor.frames(), int64_t(raw.size() / NoiseSuppressor::kFrameSamples));
    const std::vector<int16_t> cleaned = suppressor.cleaned(0, raw.data(), raw.size());
    EXPECT_TRUE(std::equal(raw.begin(), raw.begin() + kRate, cleaned.begin()));
    EXPECT_LT(db(cleaned, 2.6, 3.0), db(raw, 2.6, 3.0) - 15);
    // An utterance taken by its frames: the tone's frames as in the whole stream.
    const int64_t first = 2 * kRate / NoiseSuppressor::kFrameSamples;
    const std::vector<int16_t> tone = suppressor.cleaned(first, raw.data() + 2 * kRate, size_t(kRate / 2));
    EXPECT_TRUE(std::equal(tone.begin(), tone.end(), cleaned.begin() + 2 * kRate));
}
