/*
 * Finds words spoken with more vowels than their pronunciations allow, from what the signal does
 * between neighbouring energy peaks. wordSyllables has to fill the list from the same path first,
 * because its most and frames fields are read here. measureSyllableGaps then pairs words with
 * segments by index and stores one set of measurements per adjacent pair of peaks in gaps.
 * wordsWithSyllablesTooMany later judges those gaps through partsTwoVowels, without going back to
 * the samples. frameVoicing keeps no state and also serves the stop closure measure.
 */
#include "media/syllablegaps.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "media/speechendpointer.h"
#include "media/syllablenuclei.h"

namespace tamsel {

namespace {

// The decoders' frames and their 25 ms windows.
constexpr int kSampleRate = SpeechEndpointer::kSampleRate;
constexpr int kFrameSamples = SpeechEndpointer::kFrameSamples;
constexpr int kWindowSamples = 400;
// The 400 windowed samples are padded with zeros to 512, which puts the bins 31.25 Hz apart at 16
// kHz.
constexpr int kDftSize = 512;
constexpr double kBinHz = double(kSampleRate) / kDftSize;
// Peaks as the syllable count finds them, and how far past a word's border one still counts.
constexpr double kNucleusDipDb = kSyllableNucleusDipDb;
// The same reach as kBorder in nucleiIn (5 / 2 = 2), though here a peak that another word's frames
// hold is left out.
constexpr int kBorderFrames = 2;
// A voiced window: its normalised autocorrelation at the pitch's lag (a
// person's "Side" and espeak's vowels 0.9 and above; frication and releases 0.15 to 0.45).
constexpr double kVoiced = 0.8;
// The most the low band may fall where the voice goes on through a consonant.
constexpr double kHeldLowBandDb = 6.0;

// The band shape two vowels differ by: their formants' bands.
constexpr std::array<double, 7> kShapeEdgesHz = {300, 500, 800, 1200, 1800, 2500, 3500};

// The power spectrum of frame f's Hann window, averaged with its two neighbours.
std::vector<double> framePower(const int16_t* samples, size_t count, int frame) {
    // The window and the transform's turns, worked out once.
    static const struct Tables {
        std::vector<double> hann, cosine, sine;
        Tables() : hann(kWindowSamples), cosine(kDftSize), sine(kDftSize) {
            for (int i = 0; i < kWindowSamples; ++i)
                hann[size_t(i)] = 0.5 - 0.5 * std::cos(2 * M_PI * i / (kWindowSamples - 1));
            for (int i = 0; i < kDftSize; ++i) {
                cosine[size_t(i)] = std::cos(2 * M_PI * i / kDftSize);
                sine[size_t(i)] = std::sin(2 * M_PI * i / kDftSize);
            }
        }
    } tables;
    std::vector<double> power(kDftSize / 2, 0.0);
    std::vector<double> x(kWindowSamples);
    for (int g = frame - 1; g <= frame + 1; ++g) {
        if (g < 0) continue;
        const size_t from = size_t(g) * kFrameSamples;
        // A window that would run past the samples is skipped, as is a frame before the first, so
        // a frame at either end gets its power from fewer windows.
        if (from + kWindowSamples > count) continue;
        for (int i = 0; i < kWindowSamples; ++i) x[size_t(i)] = samples[from + size_t(i)] * tables.hann[size_t(i)];
        for (int k = 1; k < kDftSize / 2; ++k) {
            double re = 0, im = 0;
            for (int i = 0; i < kWindowSamples; ++i) {
                // Cosine and sine repeat every kDftSize steps, so the index can wrap: bin 3 at
                // sample 200 gives 600, which is entry 88.
                const size_t turn = size_t(k * i) % kDftSize;
                re += x[size_t(i)] * tables.cosine[turn];
                im -= x[size_t(i)] * tables.sine[turn];
            }
            power[size_t(k)] += re * re + im * im;
        }
    }
    return power;
}

// The upper edge is left out, so bands that meet share no bin: 80 to 400 Hz takes bins 3 to 12.
// The added 1.0 keeps the logarithm finite and makes silence 0 dB.
double bandDb(const std::vector<double>& power, double fromHz, double toHz) {
    double sum = 0;
    for (size_t k = 1; k < power.size(); ++k) {
        const double hz = double(k) * kBinHz;
        if (hz >= fromHz && hz < toHz) sum += power[k];
    }
    return 10 * std::log10(sum + 1.0);
}

std::array<double, kShapeEdgesHz.size() - 1> bandShape(const std::vector<double>& power) {
    std::array<double, kShapeEdgesHz.size() - 1> shape{};
    double mean = 0;
    for (size_t b = 0; b < shape.size(); ++b) {
        shape[b] = bandDb(power, kShapeEdgesHz[b], kShapeEdgesHz[b + 1]);
        mean += shape[b];
    }
    mean /= double(shape.size());
    // Taking the mean off removes loudness: a vowel 6 dB louder in each band keeps the same shape.
    for (double& v : shape) v -= mean;
    return shape;
}

}  // namespace

// Tries each pitch lag and keeps the best match of the window with its shifted self. Dividing by
// both parts' energies makes the result independent of level, and starting from 0 turns negative
// correlations into "not periodic". A negative frame is read as frame 0, and a window that
// overruns the samples gives 0.
double frameVoicing(const int16_t* samples, size_t count, int frame) {
    const size_t from = size_t(std::max(0, frame)) * kFrameSamples;
    if (from + kWindowSamples > count) return 0;
    const int16_t* x = samples + from;
    double best = 0;
    // At 16 kHz the lags start at 40 samples (400 Hz). The half-window bound ends them at 199,
    // about 80 Hz, before the 65 Hz limit of 246 is reached, so at least 201 products go into each
    // correlation.
    for (int lag = kSampleRate / 400; lag <= kSampleRate / 65 && lag < kWindowSamples / 2; ++lag) {
        double xy = 0, xx = 0, yy = 0;
        for (int i = 0; i + lag < kWindowSamples; ++i) {
            xy += double(x[i]) * x[i + lag];
            xx += double(x[i]) * x[i];
            yy += double(x[i + lag]) * x[i + lag];
        }
        if (xx > 0 && yy > 0) best = std::max(best, xy / std::sqrt(xx * yy));
    }
    return best;
}

void measureSyllableGaps(QList<WordSyllables>* words, const std::vector<DecodedSegment>& path,
                         const std::vector<int16_t>& samples) {
    const std::vector<const DecodedSegment*> said = saidSegments(path);
    // Words and segments are matched by position alone; with unequal counts the measures would
    // land on the wrong words, so the list stays untouched.
    if (said.size() != size_t(words->size())) return;
    const std::vector<double> db = voicedBandDb(samples.data(), samples.size());
    const std::vector<int> peaks = syllableNuclei(db, kNucleusDipDb);
    const int16_t* x = samples.data();
    const size_t n = samples.size();
    for (size_t k = 0; k < said.size(); ++k) {
        const DecodedSegment& s = *said[k];
        // A peak past the word's border is its own only where no other word
        // holds it: a female voice's "morning" ended two frames before the
        // first vowel of "Anna" after it peaked.
        const auto ownedByAnother = [&](int p) {
            return std::any_of(said.begin(), said.end(), [&](const DecodedSegment* other) {
                return other != &s && p >= other->firstFrame && p <= other->lastFrame;
            });
        };
        std::vector<int> inside;
        for (int p : peaks)
            if (p >= s.firstFrame - kBorderFrames && p <= s.lastFrame + kBorderFrames && !ownedByAnother(p))
                inside.push_back(p);
        WordSyllables& w = (*words)[qsizetype(k)];
        w.gaps.clear();
        // Only a surplus of peaks is worth explaining. Leaving gaps empty makes the later count 1,
        // which cannot exceed a most of 1 or more.
        if (int(inside.size()) <= w.most) continue;
        for (size_t i = 0; i + 1 < inside.size(); ++i) {
            const int a = inside[i], b = inside[i + 1];
            // Peaks come in rising order, so a is before b; the + 1 takes frame b into the search,
            // and a tie goes to the earliest frame.
            const int low = int(std::min_element(db.begin() + a, db.begin() + b + 1) - db.begin());
            const std::vector<double> pa = framePower(x, n, a), pb = framePower(x, n, b), pl = framePower(x, n, low);
            NucleusGap gap;
            // Measured from the lower peak, so one loud vowel cannot make the dip look deep: peaks
            // of 62 and 60 dB around a low of 57 give 3 dB, not 5.
            gap.bandDip = std::min(db[size_t(a)], db[size_t(b)]) - db[size_t(low)];
            // Turns negative when the low point holds more low-band energy than the weaker peak,
            // as a strong murmur can.
            gap.lowDip = std::min(bandDb(pa, 80, 400), bandDb(pb, 80, 400)) - bandDb(pl, 80, 400);
            gap.voicing = frameVoicing(x, n, low);
            gap.peakVoicing = std::min(frameVoicing(x, n, a), frameVoicing(x, n, b));
            // The larger share of the two peaks is kept, so a single peak made of frication is
            // enough to raise it.
            gap.peakHighShare = std::max(bandDb(pa, 3000, 8000) - bandDb(pa, 300, 3000),
                                         bandDb(pb, 3000, 8000) - bandDb(pb, 300, 3000));
            const auto sa = bandShape(pa), sb = bandShape(pb);
            double sum = 0;
            for (size_t j = 0; j < sa.size(); ++j) sum += (sa[j] - sb[j]) * (sa[j] - sb[j]);
            // Root mean square over the six bands: shapes 4 dB apart in each band give 4.
            gap.spectralDistance = std::sqrt(sum / double(sa.size()));
            // Both distances can be as low as -2, since a peak may lie up to kBorderFrames outside
            // the word.
            gap.afterStart = a - s.firstFrame;
            gap.beforeEnd = s.lastFrame - b;
            w.gaps << gap;
        }
    }
}

// All four conditions must hold. With minDipDb at 3, a voiced gap with bandDip 3 and lowDip 2
// parts two vowels; with lowDip 7 it does not, because the low band fell too and the sound was
// closed off rather than held.
bool partsTwoVowels(const NucleusGap& gap, double minDipDb) {
    return gap.peakVoicing >= kVoiced && gap.voicing >= kVoiced && gap.bandDip >= minDipDb &&
           gap.lowDip <= kHeldLowBandDb;
}

QStringList wordsWithSyllablesTooMany(const QList<WordSyllables>& words, int minFrames, double minDipDb) {
    QStringList tooMany;
    for (const WordSyllables& w : words) {
        // A most of 0 means no vowel was found in the word's pronunciations, so there is nothing
        // to compare with.
        if (w.frames < minFrames || w.most == 0) continue;
        // Each parting gap adds a vowel to the first: one such gap makes 2, too many for a word
        // whose most is 1 but not for one whose most is 2.
        const int vowels =
            1 + int(std::count_if(w.gaps.begin(), w.gaps.end(), [&](const NucleusGap& g) { return partsTwoVowels(g, minDipDb); }));
        if (vowels > w.most) tooMany << w.word;
    }
    return tooMany;
}

}  // namespace tamsel
