#pragma once
// What lies between two syllable nuclei inside one word (syllablenuclei.h).
// A word said with a syllable too many is not judged by the count alone: a
// person's one-vowel word often shows two peaks of the voiced band ("Front",
// "Side"), where the frication or a release of its consonants stands out of
// the contour, or a diphthong's glide dips. Two vowels apart by a consonant
// show it between them: a nasal's murmur (low band up, the formants gone) or
// a closure (everything down), and two vowels' spectra differ where a glide
// moves smoothly. Each gap is measured on the samples of the frames at its
// two peaks and at the lowest point between them.
#include <QList>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "media/pocketsphinxdecoder.h"
#include "platform/recognizer.h"

namespace tamsel {

struct WordCheck;

// How periodic the 25 ms window of frame f is: the highest normalised
// autocorrelation over the lags of a voice's pitch (65 to 400 Hz), 0 to 1.
double frameVoicing(const int16_t* samples, size_t count, int frame);

// The gaps between the adjacent nuclei (1.5 dB dip) of each word of the
// phrase's path (fillers left out) that shows more nuclei than its most
// vowels, filled into the words wordSyllables() made. A nucleus just past a
// word's border counts where no other word's frames hold it.
void measureSyllableGaps(QList<WordSyllables>* words, const std::vector<DecodedSegment>& path,
                         const std::vector<int16_t>& samples);

// A gap that parts two vowels: both peaks voiced, and the voice going on
// through a fall of the formants' band of at least minDipDb that the low band
// does not share (a nasal's murmur, a voiced consonant). A glide or a
// diphthong dips less; frication or a release is not voiced.
bool partsTwoVowels(const NucleusGap& gap, double minDipDb);

// The words (as the phrase writes them) of at least minFrames frames whose
// vowels parted that way outnumber the vowels of every pronunciation: said
// with more syllables than the word has ("Anna" for "Ben").
QStringList wordsWithSyllablesTooMany(const QList<WordSyllables>& words, int minFrames, double minDipDb);

}  // namespace tamsel
