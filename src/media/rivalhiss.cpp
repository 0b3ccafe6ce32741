#include "media/rivalhiss.h"

#include <algorithm>
#include <optional>

#include "media/recognizerdecoders.h"
#include "media/wordhiss.h"

namespace tamsel {

namespace {

bool isOneOf(const QByteArray& phone, std::initializer_list<const char*> phones) {
    return std::any_of(phones.begin(), phones.end(), [&](const char* p) { return phone == p; });
}

bool isVoicelessSibilant(const QByteArray& phone) {
    return isOneOf(phone, {"S", "SH", "CH"});
}

// A sound made by air through a narrowing, or breathed (HH).
bool rustles(const QByteArray& phone) {
    return isOneOf(phone, {"S", "Z", "SH", "ZH", "CH", "JH", "F", "V", "TH", "DH", "HH"});
}

// Whether some pronunciation of the check's word k starts (or ends) with a sound that hisses.
bool bordersHissing(const WordCheck& check, qsizetype k, bool atEnd) {
    const QList<QList<QByteArray>> spelled = checkWordPronunciations(check, k);
    return std::any_of(spelled.begin(), spelled.end(), [&](const QList<QByteArray>& phones) {
        return !phones.isEmpty() && rustles(atEnd ? phones.back() : phones.front());
    });
}

std::vector<bool> hissingFrames(const std::vector<int16_t>& samples, int first, int last) {
    std::vector<bool> hissing;
    for (int f = std::max(first, 0); f <= last; ++f) {
        const std::optional<FrameBands> b = frameBandsDb(samples.data(), samples.size(), f);
        if (!b) break;
        hissing.push_back(b->high > b->voiced);
    }
    return hissing;
}

// The longest run of hissing frames in [from, end): its first frame and length.
std::pair<size_t, int> longestRun(const std::vector<bool>& hissing, size_t from, size_t end) {
    int run = 0, longest = 0;
    size_t start = from;
    for (size_t f = from; f < end; ++f) {
        run = hissing[f] ? run + 1 : 0;
        if (run > longest) longest = run, start = f + 1 - size_t(run);
    }
    return {start, longest};
}

// Whether a segment of a check's decoded path is a word, a rival or a free
// phone with a sound that hisses or rustles.
bool segmentRustles(const WordCheck& check, const DecodedSegment& segment) {
    if (segment.filler()) return false;
    if (isPhoneLoopWord(segment.word)) {
        const QByteArray phone = segment.word.toLatin1().mid(phoneLoopWord("").size()).toUpper();
        return rustles(phone);
    }
    QList<QByteArray> phones = checkPronunciation(check, segment.word.toLatin1());
    if (phones.isEmpty())
        phones = checkPronunciation(check, segment.word.section(QLatin1String("__"), 0, 0).toLatin1());
    return std::any_of(phones.begin(), phones.end(), rustles);
}

}  // namespace

QStringList wordsHissingUnlikeTheirRivals(const std::vector<CheckVote>& votes, const WordCheck& check,
                                          const QStringList& words, const QStringList& spelling,
                                          const std::vector<DecodedSegment>& path,
                                          const std::vector<int16_t>& samples, int minFrames) {
    QStringList given;
    const std::vector<const DecodedSegment*> said = saidSegments(path);
    if (minFrames <= 0 || said.size() != size_t(words.size()) || check.words.size() != words.size())
        return given;
    for (const RefusedWord& r : refusedWordsSaidOnce(votes, words, spelling)) {
        const qsizetype k = r.place;
        const QString& word = r.word;
        // Every refusing decode heard a rival that cannot hiss.
        const bool unlike = std::all_of(r.heard.begin(), r.heard.end(), [&](const QString& rival) {
            const QList<QByteArray> phones =
                isRivalWord(rival) ? checkPronunciation(check, rival.toLatin1()) : QList<QByteArray>();
            return !phones.isEmpty() && std::none_of(phones.begin(), phones.end(), rustles);
        });
        if (!unlike) continue;
        const QList<QList<QByteArray>> spelled = checkWordPronunciations(check, k);
        if (spelled.isEmpty() || !std::all_of(spelled.begin(), spelled.end(), [](const QList<QByteArray>& p) {
                return std::any_of(p.begin(), p.end(), isVoicelessSibilant) &&
                       std::none_of(p.begin(), p.end(), [](const QByteArray& phone) { return phone == "Z"; });
            }))
            continue;
        const DecodedSegment& s = *said[size_t(k)];
        const std::vector<bool> hissing = hissingFrames(samples, s.firstFrame, s.lastFrame);
        // A neighbour's hiss over the border is the neighbour's.
        size_t first = 0, end = hissing.size();
        if (k > 0 && bordersHissing(check, k - 1, true))
            while (first < end && hissing[first]) ++first;
        if (k + 1 < words.size() && bordersHissing(check, k + 1, false))
            while (end > first && hissing[end - 1]) --end;
        const auto [start, frames] = longestRun(hissing, first, end);
        if (frames < minFrames) continue;
        // A sound of the decodes' paths that hisses over the run (a neighbour's S heard as such) has it.
        const int runFirst = std::max(s.firstFrame, 0) + int(start), runLast = runFirst + frames - 1;
        const bool hasIt = std::any_of(votes.begin(), votes.end(), [&](const CheckVote& vote) {
            return vote.unheard.contains(word) &&
                   std::any_of(vote.segments.begin(), vote.segments.end(), [&](const DecodedSegment& seg) {
                       return seg.lastFrame >= runFirst && seg.firstFrame <= runLast && segmentRustles(check, seg);
                   });
        });
        if (!hasIt) given << word;
    }
    return given;
}

}  // namespace tamsel
