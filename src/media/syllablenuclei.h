#pragma once
// A measure of each decoded word that does not come from the acoustic model:
// how many syllable nuclei the signal shows over the word's frames, against
// the syllables the word's pronunciation promises. The model may score a word
// said in the place of the phrase's word as well as the right one (espeak's
// "Ben" said for "Anna"), but "Anna" has two vowels and "Ben" one.
//
// A nucleus is a peak of the voiced band's energy (300 to 3000 Hz, per 10 ms
// frame, smoothed over 50 ms) that the contour falls from by at least a dip,
// within a reach of the utterance's loudest frame (syllableNuclei). Only what is
// sure counts against a word: two vowels joined by nothing or by a glide
// ("zero": IH R OW) may sound as one, a person swallows the weak syllables
// of a longer word ("prudently", "respectable"), and a word of one syllable
// can show none only where its peak lies past the alignment's border. So a
// word is judged only as showing at least two nuclei where it promises two
// or more.
#include <QByteArray>
#include <QList>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "media/pocketsphinxdecoder.h"
#include "platform/recognizer.h"

namespace tamsel {

struct WordCheck;

// The voiced band's energy of each 10 ms frame of 16 kHz audio (dB), smoothed
// over that many frames, frame f where the decoders' frame f is.
std::vector<double> voicedBandDb(const int16_t* samples, size_t count, int smoothFrames = 5);
// The frames of the contour's peaks: each the highest point since the last
// nucleus's fall, counted once the contour falls minDipDb below it, when it
// stands minDipDb above the lowest point of that stretch (which may lie after
// it: a small bump before a deep dip counts, so a word shows a nucleus too
// many rather than too few) and no further than reachDb below the loudest frame.
std::vector<int> syllableNuclei(const std::vector<double>& bandDb, double minDipDb, double reachDb = 25.0);
// The dip between two nuclei the syllable count judges a word by (dB).
inline constexpr double kSyllableNucleusDipDb = 1.5;
// How many of `nuclei` belong to segment s: the voiced band's smoothing spreads
// a frame's energy over its neighbours, so a peak up to half its reach past
// the segment's borders is still the segment's.
int nucleiIn(const std::vector<int>& nuclei, const DecodedSegment& s);
// The vowels of a pronunciation ("AY D IY AH": 3), and those apart by a
// consonant other than a glide or liquid (R, L, W, Y, HH): "AY D IY AH" 2,
// "Z IH R OW" 1, "AE N AH" 2.
int vowelCount(const QByteArray& phones);
int separateVowels(const QByteArray& phones);

// Each word of a decoded phrase path (fillers left out) with its syllables and
// the nuclei inside its frames; empty when the path's words are not the check's.
QList<WordSyllables> wordSyllables(const std::vector<DecodedSegment>& path, const WordCheck& words,
                                   const QStringList& spelling, const std::vector<int16_t>& samples);

// The words (as the phrase writes them) of at least minFrames frames that
// promise two syllables or more and show fewer than two nuclei: said with
// fewer syllables than the word has.
QStringList wordsShortOfSyllables(const QList<WordSyllables>& words, int minFrames);

}  // namespace tamsel
