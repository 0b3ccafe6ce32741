/*
 * Turns windows of 16-bit samples into band powers, and from them finds how far each word of a
 * decoded path hisses above its own voiced band. frameBandsDb() runs a windowed FFT over one
 * frame, frameHiss() subtracts the voiced band from the high one, and measureWordHiss() keeps the
 * largest such difference for a word with no hissing sound of its own.
 * wordsHissingUnlikeThemselves() reads those stored figures, so it has to run after
 * measureWordHiss().
 */
#include "media/wordhiss.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <optional>

#include "media/recognizerdecoders.h"
#include "media/speechendpointer.h"

namespace tamsel {

namespace {

constexpr int kFrameSamples = SpeechEndpointer::kFrameSamples;
constexpr int kWindowSamples = 400;
// The 400 windowed samples are padded with zeros to 512, as the radix-2 passes need a power of
// two. kFftBits has to stay its base-2 logarithm (2^9 = 512), or the reversed indices come out
// wrong.
constexpr int kFftSize = 512;
constexpr int kFftBits = 9;
constexpr double kBinHz = double(SpeechEndpointer::kSampleRate) / kFftSize;

bool hisses(const QByteArray& phone) {
    static const char* const kHissing[] = {"S", "Z", "SH", "ZH", "CH", "JH", "T", "D"};
    return std::any_of(std::begin(kHissing), std::end(kHissing), [&](const char* p) { return phone == p; });
}


}  // namespace

std::optional<FrameBands> frameBandsDb(const int16_t* samples, size_t count, int frame) {
    // Built once, on the first call, and only read afterwards.
    static const struct Tables {
        std::array<double, kWindowSamples> hann{};
        std::array<std::complex<double>, kFftSize / 2> turns;
        std::array<int, kFftSize> reversed{};
        Tables() {
            for (int i = 0; i < kWindowSamples; ++i)
                hann[size_t(i)] = 0.5 - 0.5 * std::cos(2 * M_PI * i / (kWindowSamples - 1));
            for (int i = 0; i < kFftSize / 2; ++i)
                turns[size_t(i)] = std::polar(1.0, -2 * M_PI * i / kFftSize);
            for (int i = 0; i < kFftSize; ++i) {
                int r = 0;
                // Mirrors the 9 bits of i: 1 goes to 256, and 3 to 256 + 128 = 384.
                for (int b = 0; b < kFftBits; ++b) r |= ((i >> b) & 1) << (kFftBits - 1 - b);
                reversed[size_t(i)] = r;
            }
        }
    } tables;
    const size_t from = size_t(std::max(frame, 0)) * kFrameSamples;
    if (from + kWindowSamples > count) return std::nullopt;
    std::array<std::complex<double>, kFftSize> x{};
    for (int i = 0; i < kWindowSamples; ++i)
        x[size_t(tables.reversed[size_t(i)])] = samples[from + size_t(i)] * tables.hann[size_t(i)];
    for (int half = 1; half < kFftSize; half *= 2) {
        // The stride through the turns halves as the joined transforms double: 256 at half = 1,
        // down to 1 at half = 256. So j * step stays below 256, the table's size.
        const int step = kFftSize / (2 * half);
        for (int start = 0; start < kFftSize; start += 2 * half)
            for (int j = 0; j < half; ++j) {
                const std::complex<double> t = tables.turns[size_t(j * step)] * x[size_t(start + j + half)];
                // Has to come before the sum below, which overwrites the x[start + j] that both
                // need.
                x[size_t(start + j + half)] = x[size_t(start + j)] - t;
                x[size_t(start + j)] += t;
            }
    }
    // The bands overlap: 350 Hz counts as low and voiced, 2000 Hz as voiced and formants, and 3500
    // Hz as none of them. Bin 0, the constant offset, is left out.
    double low = 0, voiced = 0, formants = 0, high = 0;
    for (int k = 1; k < kFftSize / 2; ++k) {
        const double hz = k * kBinHz;
        const double power = std::norm(x[size_t(k)]);
        if (hz >= 80 && hz < 400) low += power;
        if (hz >= 1000 && hz < 3000) formants += power;
        if (hz >= 300 && hz < 3000)
            voiced += power;
        else if (hz >= 4000)
            high += power;
    }
    // Adding 1.0 keeps the logarithm finite: an all-zero window gives 0 dB in each band, and so a
    // hiss of 0.
    const auto db = [](double power) { return 10 * std::log10(power + 1.0); };
    return FrameBands{db(low), db(voiced), db(formants), db(high)};
}

namespace {

// The hiss of frame f's Hann window: its 4 to 8 kHz band over its 300 to
// 3000 Hz band (dB); nothing for a window past the samples.
std::optional<double> frameHiss(const int16_t* samples, size_t count, int frame) {
    const std::optional<FrameBands> bands = frameBandsDb(samples, count, frame);
    if (!bands) return std::nullopt;
    return bands->high - bands->voiced;
}

}  // namespace

void measureWordHiss(QList<WordSyllables>* words, const std::vector<DecodedSegment>& path,
                     const WordCheck& check, const std::vector<int16_t>& samples) {
    const std::vector<const DecodedSegment*> said = saidSegments(path);
    // Words, segments and check are matched by index, so nothing is written when their counts
    // differ.
    if (said.size() != size_t(words->size()) || said.size() != size_t(check.words.size())) return;
    const auto endsHissing = [&](qsizetype k, bool last) {
        const QList<QList<QByteArray>> spelled = checkWordPronunciations(check, k);
        return std::any_of(spelled.begin(), spelled.end(), [&](const QList<QByteArray>& phones) {
            return hisses(last ? phones.back() : phones.front());
        });
    };
    for (qsizetype k = 0; k < qsizetype(said.size()); ++k) {
        WordSyllables& w = (*words)[k];
        w.hiss = WordSyllables::kNotMeasured;
        const QList<QList<QByteArray>> spelled = checkWordPronunciations(check, k);
        // any_of() is false for an empty list, so a word without pronunciations needs its own
        // test. One hissing phone in any pronunciation leaves the word unmeasured.
        if (spelled.isEmpty() ||
            std::any_of(spelled.begin(), spelled.end(), [](const QList<QByteArray>& phones) {
                return std::any_of(phones.begin(), phones.end(), hisses);
            }))
            continue;
        const DecodedSegment& s = *said[size_t(k)];
        std::vector<double> hiss;
        for (int f = std::max(s.firstFrame, 0); f <= s.lastFrame; ++f) {
            const std::optional<double> h = frameHiss(samples.data(), samples.size(), f);
            if (!h) break;
            hiss.push_back(*h);
        }
        // A neighbour's hiss over the border is the neighbour's.
        size_t first = 0, end = hiss.size();
        // Trimming stops at the first frame not above 0 dB, so a hiss further inside still counts:
        // after "let's", frames of 12, 5, -3 and 14 dB lose the first two and the word gets 14.
        if (k > 0 && endsHissing(k - 1, true))
            while (first < end && hiss[first] > 0) ++first;
        if (k + 1 < qsizetype(said.size()) && endsHissing(k + 1, false))
            while (end > first && hiss[end - 1] > 0) --end;
        // With no frames left after trimming, the word stays kNotMeasured.
        for (size_t f = first; f < end; ++f) w.hiss = std::max(w.hiss, hiss[f]);
    }
}

QStringList wordsHissingUnlikeThemselves(const QList<WordSyllables>& words, double minHissDb) {
    QStringList hissing;
    for (const WordSyllables& w : words)
        if (w.hiss != WordSyllables::kNotMeasured && w.hiss >= minHissDb) hissing << w.word;
    return hissing;
}

}  // namespace tamsel
