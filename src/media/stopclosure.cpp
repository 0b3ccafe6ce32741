#include "media/stopclosure.h"

#include <algorithm>

#include "media/recognizerdecoders.h"
#include "media/syllablegaps.h"
#include "media/syllablenuclei.h"

namespace tamsel {

namespace {

// A voiced window, as the syllable gaps take it, and one with no voice at
// all: what the cleaned noise leaves of a closure stays well below it.
constexpr double kVoiced = 0.8;
constexpr double kUnvoiced = 0.5;
// A frame of the closure where the voice is not gone: the voiced band this
// far below the vowels on either side. In loud noise the suppressor takes the
// breath after a P's burst with the noise, and what is left lies as low.
constexpr double kClosedDipDb = 20.0;

// A P or a K right between two vowels.
bool hasFullStopBetweenVowels(const QList<QByteArray>& phones) {
    for (qsizetype i = 1; i + 1 < phones.size(); ++i)
        if ((phones[i] == "P" || phones[i] == "K") && isVowelPhone(phones[i - 1]) &&
            isVowelPhone(phones[i + 1]))
            return true;
    return false;
}

}  // namespace

void measureStopClosures(QList<WordSyllables>* words, const std::vector<DecodedSegment>& path,
                         const WordCheck& check, const std::vector<int16_t>& samples) {
    const std::vector<const DecodedSegment*> said = saidSegments(path);
    if (said.size() != size_t(words->size()) || said.size() != size_t(check.words.size())) return;
    std::vector<double> band;  // unsmoothed: a flap's dip lasts two frames
    for (qsizetype k = 0; k < qsizetype(said.size()); ++k) {
        const QList<QList<QByteArray>> spelled = checkWordPronunciations(check, k);
        if (spelled.isEmpty() || !std::all_of(spelled.begin(), spelled.end(), hasFullStopBetweenVowels))
            continue;
        if (band.empty()) band = voicedBandDb(samples.data(), samples.size(), 1);
        StopClosure c;
        c.closed = 0;
        const DecodedSegment& s = *said[size_t(k)];
        const int first = std::max(s.firstFrame, 0);
        const int last = std::min(s.lastFrame, int(band.size()) - 1);
        std::vector<double> voicing;
        for (int f = first; f <= last; ++f)
            voicing.push_back(frameVoicing(samples.data(), samples.size(), f));
        const auto bandAt = [&](int i) { return band[size_t(first + i)]; };
        // Each stretch short of voice between two voiced frames of the word.
        int lastVoiced = -1;
        for (int i = 0; i < int(voicing.size()); ++i) {
            if (voicing[size_t(i)] < kVoiced) continue;
            if (lastVoiced >= 0 && i - lastVoiced > 1) {
                double before = -1e9, after = -1e9, lowest = 1e9;
                for (int j = 0; j <= lastVoiced; ++j) before = std::max(before, bandAt(j));
                for (int j = i; j < int(voicing.size()); ++j) after = std::max(after, bandAt(j));
                const double vowels = std::min(before, after);
                StopClosure stretch = c;
                stretch.unvoiced = 0;
                stretch.closed = 0;
                for (int j = lastVoiced + 1; j < i; ++j) {
                    const bool unvoiced = voicing[size_t(j)] < kUnvoiced;
                    stretch.unvoiced += unvoiced;
                    stretch.closed += unvoiced || bandAt(j) <= vowels - kClosedDipDb;
                    lowest = std::min(lowest, bandAt(j));
                }
                stretch.frames = i - lastVoiced - 1;
                stretch.dip = vowels - lowest;
                if (stretch.closed > c.closed || (stretch.closed == c.closed && stretch.frames > c.frames))
                    c = stretch;
            }
            lastVoiced = i;
        }
        // A word with hardly a voiced frame in its place says nothing either way.
        if (std::count_if(voicing.begin(), voicing.end(), [](double v) { return v >= kVoiced; }) < 2)
            continue;
        (*words)[k].closure = c;
    }
}

QStringList wordsWithoutStopClosure(const QList<WordSyllables>& words, int minFrames, int minClosedFrames) {
    QStringList open;
    for (const WordSyllables& w : words)
        if (w.frames >= minFrames && w.closure.closed != StopClosure::kNotMeasured &&
            w.closure.closed < minClosedFrames)
            open << w.word;
    return open;
}

}  // namespace tamsel
