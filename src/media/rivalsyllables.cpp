#include "media/rivalsyllables.h"

#include <algorithm>

#include "media/recognizerdecoders.h"
#include "media/syllablenuclei.h"

namespace tamsel {

namespace {

// The segment of the rival `name` in a decode's path reaching furthest into the word's frames.
const DecodedSegment* rivalSegment(const std::vector<DecodedSegment>& segments, const QString& name,
                                   const DecodedSegment& word) {
    const DecodedSegment* best = nullptr;
    int most = 0;
    for (const DecodedSegment& s : segments) {
        if (s.word.section(QLatin1String("__"), 0, 0) != name) continue;
        const int overlap = std::min(word.lastFrame, s.lastFrame) - std::max(word.firstFrame, s.firstFrame) + 1;
        if (overlap <= most) continue;
        most = overlap;
        best = &s;
    }
    return best;
}

}  // namespace

QStringList wordsWhoseRivalsTheSignalDoesNotHold(const std::vector<CheckVote>& votes,
                                                 const std::vector<DecodedSegment>& path, const WordCheck& check,
                                                 const QStringList& words, const QStringList& spelling,
                                                 const std::vector<int16_t>& samples, int maxDecodes) {
    QStringList given;
    const std::vector<const DecodedSegment*> said = saidSegments(path);
    if (maxDecodes <= 0 || said.size() != size_t(words.size())) return given;
    std::vector<int> nuclei;
    bool measured = false;
    std::vector<QStringList> heard;
    for (const CheckVote& vote : votes) heard.push_back(heardInPlace(vote.path, words));
    for (qsizetype k = 0; k < words.size(); ++k) {
        const QString& word = spelling.value(k, words[k]);
        // The phrase's refusals name a word by its spelling: one said twice is left as it is.
        if (spelling.count(word) > 1) continue;
        int refusing = 0;
        bool held = false;  // a refusing decode heard free phones, or a rival the signal holds
        for (size_t v = 0; v < votes.size() && !held; ++v) {
            if (!votes[v].unheard.contains(word)) continue;
            if (++refusing > maxDecodes) break;
            if (!measured) {
                nuclei = syllableNuclei(voicedBandDb(samples.data(), samples.size()), kSyllableNucleusDipDb);
                measured = true;
            }
            const QString& rival = heard[v].value(k);
            const DecodedSegment* segment =
                isRivalWord(rival) ? rivalSegment(votes[v].segments, rival, *said[size_t(k)]) : nullptr;
            const QList<QByteArray> phones = checkPronunciation(check, rival.toLatin1());
            held = !segment || phones.isEmpty() ||
                   separateVowels(phones.join(' ')) <= nucleiIn(nuclei, *segment);
        }
        if (!held && refusing > 0 && refusing <= maxDecodes) given << word;
    }
    return given;
}

}  // namespace tamsel
