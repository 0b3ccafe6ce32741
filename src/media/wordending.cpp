#include "media/wordending.h"

#include <algorithm>
#include <optional>

#include "media/recognizerdecoders.h"
#include "media/wordhiss.h"

namespace tamsel {

namespace {

// The frames judged at a word's end.
constexpr int kEndFrames = 8;
// A murmur frame: the voiced band this far below the word's loudest frame
// (the closed mouth), but not as far down as a pause, with the low band this
// far above the upper formants. espeak's nasals at a word's end lie 12 to 20
// dB down with the low band 17 to 28 dB up (en-029's "ten" over all 8
// frames); a vowel holds its formants, or its loudness (en-029's "you": the
// low band 24 dB up, within 5 dB of the loudest), to its last frame or two.
// The grammar's borders fall a few frames off, so a person's clean words
// ending in a vowel, a fricative or a voiceless stop showed up to 6.
constexpr double kMurmurBelowDb = 8.0;
constexpr double kPauseBelowDb = 30.0;
constexpr double kMurmurLowAboveFormantsDb = 15.0;

bool isNasalPhone(const QByteArray& phone) {
    return phone == "M" || phone == "N" || phone == "NG";
}

}  // namespace

int murmurFramesAtEnd(const DecodedSegment& word, const std::vector<int16_t>& samples) {
    std::vector<FrameBands> bands;
    for (int f = std::max(word.firstFrame, 0); f <= word.lastFrame; ++f) {
        const std::optional<FrameBands> b = frameBandsDb(samples.data(), samples.size(), f);
        if (!b) break;
        bands.push_back(*b);
    }
    if (bands.empty()) return 0;
    double loudest = bands.front().voiced;
    for (const FrameBands& b : bands) loudest = std::max(loudest, b.voiced);
    int murmur = 0;
    for (size_t i = bands.size() - std::min(bands.size(), size_t(kEndFrames)); i < bands.size(); ++i) {
        const FrameBands& b = bands[i];
        murmur += b.voiced <= loudest - kMurmurBelowDb && b.voiced >= loudest - kPauseBelowDb &&
                  b.low - b.formants >= kMurmurLowAboveFormantsDb;
    }
    return murmur;
}

QStringList wordsEndingInTheirNasal(const QStringList& heard, const WordCheck& check,
                                    const QStringList& spelling, const std::vector<DecodedSegment>& path,
                                    const std::vector<int16_t>& samples, int minFrames) {
    QStringList given;
    const std::vector<const DecodedSegment*> said = saidSegments(path);
    if (minFrames <= 0 || said.size() != size_t(check.words.size()) || heard.size() != check.words.size())
        return given;
    for (qsizetype k = 0; k < heard.size(); ++k) {
        if (!isRivalWord(heard[k])) continue;
        const QList<QByteArray> rival = checkPronunciation(check, heard[k].toLatin1());
        if (rival.isEmpty() || !isVowelPhone(rival.back())) continue;
        const QList<QList<QByteArray>> spelled = checkWordPronunciations(check, k);
        if (spelled.isEmpty() ||
            !std::all_of(spelled.begin(), spelled.end(),
                         [](const QList<QByteArray>& phones) { return isNasalPhone(phones.back()); }))
            continue;
        if (murmurFramesAtEnd(*said[size_t(k)], samples) >= minFrames) given << spelling.value(k);
    }
    return given;
}

QStringList wordsFewDecodesHeardEndingInAVowel(const std::vector<CheckVote>& votes, const WordCheck& check,
                                               const QStringList& words, const QStringList& spelling,
                                               const std::vector<DecodedSegment>& path,
                                               const std::vector<int16_t>& samples, int minFrames,
                                               int maxDecodes) {
    QStringList given;
    if (minFrames <= 0 || maxDecodes <= 0) return given;
    QStringList refused;
    for (const CheckVote& vote : votes)
        for (const QString& word : vote.unheard)
            if (!refused.contains(word)) refused << word;
    for (const QString& word : std::as_const(refused)) {
        // The phrase's refusals name a word by its spelling: one said twice is left as it is.
        if (spelling.count(word) > 1) continue;
        int refusing = 0;
        bool ends = true;
        for (const CheckVote& vote : votes) {
            if (!vote.unheard.contains(word)) continue;
            ends = ++refusing <= maxDecodes && wordsEndingInTheirNasal(heardInPlace(vote.path, words), check,
                                                                       spelling, path, samples, minFrames)
                                                   .contains(word);
            if (!ends) break;
        }
        if (ends && refusing > 0) given << word;
    }
    return given;
}

}  // namespace tamsel
