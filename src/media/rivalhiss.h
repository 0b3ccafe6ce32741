#pragma once
// In loud noise, a word with an S (or an SH, a CH) against the rival the word
// check heard in its place, where that rival has no sound that hisses or
// rustles at all. A voiceless sibilant holds the 4 to 8 kHz band above the
// voiced band for as long as it lasts, ten frames and more; a stop's burst
// for one or two, and nothing else of stops, nasals and vowels does. So a
// rival made of those alone ("good", "don't") laid over a word whose frames
// hiss on for a run was not what was said there: the word's own S was.
// espeak's right "first" and "thanks" in noise 15 dB below the voice were
// heard so by every decode of the loud check (en-gb's "first" as "good",
// en-gb-scotland's and en-029's "thanks" as "don't"), their frames hissing
// 15 to 20 on end; the words said in another's place that the check heard as
// such a rival hiss 9 at most ("Let's" in en-029's "Let's eat", heard as
// "idea"). A word with a Z is left out: its voicing holds the voiced band up,
// so a long hiss over it is some other word's S (a person's "hearts" judged
// against "diamonds", heard as "hearted"). Nor is a run that a sound of a
// refusing decode's path with a hiss covers the word's own: the grammar may
// lay a word over its neighbour's S (a person's "Rear center" judged against
// "Side left", "Side" reaching into the S of "center", which the check heard).
#include <QStringList>

#include <cstdint>
#include <vector>

#include "media/pocketsphinxdecoder.h"
#include "media/rivalsyllables.h"

namespace tamsel {

struct WordCheck;

// The words (as `spelling` writes them) that some of the check's decodes
// (`votes`) heard as something else, where every one of those decodes heard a
// rival with no fricative (nor HH), the word's every pronunciation has a
// voiceless sibilant, and its frames in the grammar's `path` hiss for at
// least minFrames on end (a hiss at its border beside a word that hisses
// there being that word's), where no word, rival or free phone of those
// decodes' paths with such a sound lies over that run. words: the phrase's
// dictionary words.
QStringList wordsHissingUnlikeTheirRivals(const std::vector<CheckVote>& votes, const WordCheck& check,
                                          const QStringList& words, const QStringList& spelling,
                                          const std::vector<DecodedSegment>& path,
                                          const std::vector<int16_t>& samples, int minFrames);

}  // namespace tamsel
