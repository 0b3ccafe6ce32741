#pragma once
// In loud noise, a rival the word check heard in a word's place against the
// syllables the signal shows over the rival's own frames. In noise 10 dB
// below the voice the committee's decodes (checkcommittee.h) hear many rivals,
// and one decode of five is enough to refuse the line: so it refuses the
// changes that only one decode catches ("young man" said for "young woman").
// But a rival of two syllables laid over one syllable said was not said: en-029's
// right "has" in "Almost the report still has to be printed." was heard as
// "coffee" (K AA F IY) by two of the five decodes, each laying it over the
// word and a few frames of the quiet after it, where the signal shows one
// nucleus. A rival the signal does not hold is given back only where few
// decodes heard it: where most decodes hear a rival over one nucleus (en-us's
// "tired" said for "fine", heard as "idea" by four), the word said is not the
// line's either, and the signal's count errs towards too few in that noise.
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "media/pocketsphinxdecoder.h"

namespace tamsel {

struct WordCheck;

// What one decode of a phrase's word check heard: the phrase's words it heard
// as something else (as `spelling` writes them) and its path.
struct CheckVote {
    QStringList unheard;
    QString path;
    std::vector<DecodedSegment> segments;
};

// One of the phrase's words that some of the check's decodes heard as
// something else: its place in the phrase, its spelling, those decodes (their
// places in the votes) and what each heard in the word's place (a rival, or
// nothing for free phones). A word said twice is never one: the votes name a
// word by its spelling.
struct RefusedWord {
    qsizetype place = 0;
    QString word;
    std::vector<size_t> votes;
    QStringList heard;
};
std::vector<RefusedWord> refusedWordsSaidOnce(const std::vector<CheckVote>& votes, const QStringList& words,
                                              const QStringList& spelling);

// The segment of the rival `name` in a decode's path (`segments`) reaching
// furthest into the word's frames; null when the path has none over them.
const DecodedSegment* rivalSegmentOver(const std::vector<DecodedSegment>& segments, const QString& name,
                                       const DecodedSegment& word);

// The words (as `spelling` writes them) that at most maxDecodes of the votes
// heard as something else, each of those heard as a rival (never as free
// phones) whose segment in that vote's path, the one of its name reaching
// furthest into the word's frames in the grammar's `path`, holds fewer
// syllable nuclei of `samples` (syllableNuclei, at the syllable rule's dip)
// than the rival has vowels apart. words: the phrase's dictionary words.
QStringList wordsWhoseRivalsTheSignalDoesNotHold(const std::vector<CheckVote>& votes,
                                                 const std::vector<DecodedSegment>& path, const WordCheck& check,
                                                 const QStringList& words, const QStringList& spelling,
                                                 const std::vector<int16_t>& samples, int maxDecodes);

}  // namespace tamsel
