/*
 * Counts the syllable peaks the signal shows in each decoded word and sets them against the vowels
 * of its pronunciations. voicedBandDb turns samples into a smoothed energy contour, syllableNuclei
 * picks its peaks, and nucleiIn assigns them to a word's frames. wordSyllables runs that chain
 * once for the whole utterance, adds the vowel counts from the check's pronunciations, and returns
 * records that wordsShortOfSyllables and the syllable gap measure work from.
 */
#include "media/syllablenuclei.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "media/recognizerdecoders.h"

namespace tamsel {

namespace {

constexpr int kSampleRate = 16000;
constexpr int kFrameSamples = 160;   // the decoders' 10 ms frames
constexpr int kWindowSamples = 400;  // and their 25 ms windows
// Has to agree with the default smoothFrames of voicedBandDb, because nucleiIn derives its border
// from it.
constexpr int kSmoothFrames = 5;
// The least dip between two nuclei that a word is judged by: a person's "somewhere"
// (S AH M W EH R) dips 1.5 to 2 dB between its vowels.
constexpr double kNucleusDipDb = kSyllableNucleusDipDb;

// A second-order Butterworth section (the audio cookbook's).
struct Biquad {
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    // The last two inputs and outputs. They carry over from call to call, so a filter serves one
    // signal, fed in sample order.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    static Biquad make(double cutoffHz, bool highPass) {
        const double w = 2 * M_PI * cutoffHz / kSampleRate;
        // The divisor is 2Q with Q at 1/√2, the Butterworth value: no peak in the passband and 3
        // dB down at the cutoff.
        const double alpha = std::sin(w) / (2 * M_SQRT1_2);
        const double c = std::cos(w);
        const double a0 = 1 + alpha;
        Biquad q;
        if (highPass) {
            q.b0 = (1 + c) / 2 / a0;
            q.b1 = -(1 + c) / a0;
        } else {
            q.b0 = (1 - c) / 2 / a0;
            q.b1 = (1 - c) / a0;
        }
        q.b2 = q.b0;
        q.a1 = -2 * c / a0;
        q.a2 = (1 - alpha) / a0;
        return q;
    }
    double operator()(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value moves first; the other way round, x2 would receive the new sample.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

bool isGlide(const QByteArray& phone) {
    return phone == "R" || phone == "L" || phone == "W" || phone == "Y" || phone == "HH";
}

}  // namespace

// Filters the signal to 300 to 3000 Hz, takes the mean energy of each window, then averages
// neighbouring frames before going to dB. Fewer than 160 samples give an empty contour.
std::vector<double> voicedBandDb(const int16_t* samples, size_t count, int smoothFrames) {
    std::vector<double> band(count);
    Biquad low = Biquad::make(3000, false), high = Biquad::make(300, true);
    for (size_t i = 0; i < count; ++i) band[i] = low(high(samples[i]));
    const size_t frames = count / kFrameSamples;
    std::vector<double> energy(frames);
    for (size_t f = 0; f < frames; ++f) {
        const size_t from = f * kFrameSamples;
        // The last windows are cut at the end of the signal and divided by their real length: of
        // 1,000 samples, frame 5 covers 800 to 999 and averages 200.
        const size_t to = std::min(count, from + kWindowSamples);
        double sum = 0;
        for (size_t i = from; i < to; ++i) sum += band[i] * band[i];
        energy[f] = sum / double(std::max<size_t>(1, to - from));
    }
    std::vector<double> db(frames);
    for (size_t f = 0; f < frames; ++f) {
        double sum = 0;
        int n = 0;
        // Integer division rounds toward zero, so 5 gives -2 to 2, and 1 gives only the frame
        // itself, which is the unsmoothed contour.
        for (int d = -smoothFrames / 2; d <= smoothFrames / 2; ++d) {
            const std::ptrdiff_t g = std::ptrdiff_t(f) + d;
            if (g < 0 || g >= std::ptrdiff_t(frames)) continue;
            sum += energy[size_t(g)];
            ++n;
        }
        db[f] = 10 * std::log10(sum / std::max(1, n) + 1.0);
    }
    return db;
}

// Follows the contour with a hysteresis of minDipDb, so ripples smaller than that never split a
// peak. For 50, 60, 58, 61, 55 dB, a dip of 1.5 yields frames 1 and 3; a dip of 3 ignores the fall
// to 58 and yields frame 3 alone. Frames come out in rising order.
std::vector<int> syllableNuclei(const std::vector<double>& db, double minDipDb, double reachDb) {
    std::vector<int> peaks;
    if (db.empty()) return peaks;
    const double floor = *std::max_element(db.begin(), db.end()) - reachDb;
    // Rising: the highest point since the last dip; falling: the lowest since the last peak.
    bool rising = true;
    double high = db[0], low = db[0], base = db[0];
    int highAt = 0;
    for (int f = 0; f < int(db.size()); ++f) {
        const double v = db[size_t(f)];
        if (rising) {
            if (v > high) {
                high = v;
                highAt = f;
            }
            base = std::min(base, v);
            if (v <= high - minDipDb) {
                // A peak below the floor is dropped, but the state still turns to falling, so the
                // next rise is measured from its own dip.
                if (high - base >= minDipDb && high >= floor) peaks.push_back(highAt);
                rising = false;
                low = v;
            }
        } else {
            low = std::min(low, v);
            if (v >= low + minDipDb) {
                rising = true;
                base = low;
                high = v;
                highAt = f;
            }
        }
    }
    // A contour that ends before falling far enough still has its last peak counted if it rose by
    // minDipDb. A flat contour gives none.
    if (rising && high - base >= minDipDb && high >= floor &&
        (peaks.empty() || peaks.back() != highAt))
        peaks.push_back(highAt);
    return peaks;
}

int vowelCount(const QByteArray& phones) {
    int vowels = 0;
    for (const QByteArray& phone : phones.simplified().split(' ')) vowels += isVowelPhone(phone);
    return vowels;
}

// A vowel counts only if a parting consonant came since the previous one; the flag starts true so
// that the first vowel counts. In "S AH M W EH R" the M sets it and the W leaves it set, giving 2.
// The result never exceeds vowelCount.
int separateVowels(const QByteArray& phones) {
    int separate = 0;
    bool apart = true;  // a consonant that parts two vowels since the last vowel
    for (const QByteArray& phone : phones.simplified().split(' ')) {
        if (isVowelPhone(phone)) {
            separate += apart;
            apart = false;
        } else if (!isGlide(phone)) {
            apart = true;
        }
    }
    return separate;
}

// Two neighbours can both claim a peak near their border: with words ending at frame 40 and
// starting at 41, a peak at 42 counts for each. That errs towards too many nuclei, which keeps a
// word from being judged short.
int nucleiIn(const std::vector<int>& nuclei, const DecodedSegment& s) {
    constexpr int kBorder = kSmoothFrames / 2;
    return int(std::count_if(nuclei.begin(), nuclei.end(), [&](int f) {
        return f >= s.firstFrame - kBorder && f <= s.lastFrame + kBorder;
    }));
}

QList<WordSyllables> wordSyllables(const std::vector<DecodedSegment>& path, const WordCheck& words,
                                   const QStringList& spelling, const std::vector<int16_t>& samples) {
    const std::vector<const DecodedSegment*> said = saidSegments(path);
    // The k-th segment is read as the k-th word of the check, so unequal counts yield no result at
    // all.
    if (said.size() != size_t(words.words.size())) return {};
    const std::vector<double> db = voicedBandDb(samples.data(), samples.size());
    const std::vector<int> peaks = syllableNuclei(db, kNucleusDipDb), peaks3 = syllableNuclei(db, 3.0);
    // A peak just past the alignment's border still belongs to the word: a
    // female voice's "pepper" ended two frames before its "er" peaked.
    QList<WordSyllables> result;
    for (size_t k = 0; k < said.size(); ++k) {
        const DecodedSegment& s = *said[k];
        WordSyllables w;
        w.word = spelling.value(qsizetype(k), s.word);
        // Starts at the largest int so that the first pronunciation found sets the minimum.
        w.fewest = std::numeric_limits<int>::max();
        for (const QByteArray& name : words.words[qsizetype(k)])
            for (const auto& [known, phones] : words.pronunciations)
                if (known == name) {
                    w.fewest = std::min(w.fewest, separateVowels(phones));
                    w.most = std::max(w.most, vowelCount(phones));
                    break;
                }
        // With no vowel found, fewest goes to 0, and wordsShortOfSyllables passes the word over.
        if (w.most == 0) w.fewest = 0;
        w.nuclei = nucleiIn(peaks, s);
        w.nuclei3 = nucleiIn(peaks3, s);
        w.frames = s.lastFrame - s.firstFrame + 1;
        result << w;
    }
    return result;
}

// Uses fewest, so one pronunciation that may sound as a single syllable clears the word: "zero" as
// Z IH R OW has fewest 1 and is not listed, while a word with fewest 2 and one nucleus is.
QStringList wordsShortOfSyllables(const QList<WordSyllables>& words, int minFrames) {
    QStringList shortOf;
    for (const WordSyllables& w : words)
        if (w.frames >= minFrames && w.fewest >= 2 && w.nuclei < 2) shortOf << w.word;
    return shortOf;
}

}  // namespace tamsel
