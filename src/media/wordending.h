#pragma once
// The sound a word ends in, read from the signal over its last frames, against
// the rival the word check heard in its place. The check weighs the model's
// scores only, and a rival with the word's onset and vowel can win the word
// where the two part only at their ends: espeak's Caribbean "ten" fits the
// model's "two" a little better than "ten" over the whole word. But "ten"
// ends in a nasal and "two" in its vowel, and the signal shows which: a
// nasal's murmur is voiced and steady, 10 to 20 dB below the vowel before it,
// its low band far above the upper formants, which the closed mouth damps;
// a vowel holds its formants to the end. A word said in the target's place
// ends as the word said, so a change whose said word ends in a vowel keeps
// its rival.
#include <QList>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "media/pocketsphinxdecoder.h"
#include "media/rivalsyllables.h"
#include "platform/recognizer.h"

namespace tamsel {

struct WordCheck;

// The frames of a word's last few (its frames of the path) that hold a
// nasal's murmur.
int murmurFramesAtEnd(const DecodedSegment& word, const std::vector<int16_t>& samples);

// The words (as `spelling` writes them) the check heard as a rival ending in a
// vowel (`heard`: heardInPlace() of the check's path) whose every
// pronunciation ends in a nasal and whose last frames of the grammar's `path`
// hold its murmur in at least minFrames of them.
QStringList wordsEndingInTheirNasal(const QStringList& heard, const WordCheck& check,
                                    const QStringList& spelling, const std::vector<DecodedSegment>& path,
                                    const std::vector<int16_t>& samples, int minFrames);

// The same in loud noise, from the check's decodes (`votes`, each with the
// words it refused): the words that at most maxDecodes of them refused, each
// of those having heard a rival ending in a vowel in the word's place, where
// the word's last frames of `path` hold its murmur in at least minFrames.
// words: the phrase's dictionary words.
QStringList wordsFewDecodesHeardEndingInAVowel(const std::vector<CheckVote>& votes, const WordCheck& check,
                                               const QStringList& words, const QStringList& spelling,
                                               const std::vector<DecodedSegment>& path,
                                               const std::vector<int16_t>& samples, int minFrames,
                                               int maxDecodes);

}  // namespace tamsel
